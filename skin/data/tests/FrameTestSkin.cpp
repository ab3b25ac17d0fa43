/*
 * Builds a complete skin in memory, settings in an ini object and pictures as bytes in a file map,
 * and loads it into a store. The project's test skin is laid down first; the form section, the
 * object list and the pictures are then replaced on top of it. Rectangles written to the ini and
 * pixels drawn by the lambdas rest on the same constants, so a test can work out which colour
 * belongs at a given place.
 */
#include "FrameTestSkin.h"

#include "skin/data/IniValues.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinNames.h"
#include "toolkit/base/StringList.h"

#include <utility>

namespace skin::test::frameskin {

namespace {

// Block n of the buttons picture: block(2) is { 28, 0, 42, 14 }, right and bottom exclusive.
tk::Rect block(int n)
{
    return { n * buttonSize, 0, (n + 1) * buttonSize, buttonSize };
}

// The last three arguments are block numbers. A negative down leaves downRect as the constructor
// set it, for a button without a pressed look of its own.
std::unique_ptr<ObjectData> button(const std::string& idName, StdCommand command, int normal, int hot, int down)
{
    auto data = std::make_unique<StdButtonObjectData>(idName);
    data->command = command;
    data->activePictureIndex = 0;
    data->skinRectInAPicture = true;
    data->skinRect = block(normal);
    data->activeSkinRect = block(hot);
    if (down >= 0)
        data->downRect = block(down);
    return data;
}

// The section is erased first, so no key of the underlying test skin survives beside those written
// here.
void writeFormInfo(tk::MemIniFile& ini)
{
    const std::string_view f = names::formInfoSection;
    ini.eraseSection(f);
    // Rows 28 and 40 of the left corner points equal notchTop and notchBottom, which puts the
    // whole notch between the corners. Move them together.
    writeIniPoint(ini, f, "lefttoppoint", { 12, 28 });
    writeIniPoint(ini, f, "righttoppoint", { 52, 28 });
    writeIniPoint(ini, f, "leftbottompoint", { 12, 40 });
    writeIniPoint(ini, f, "rightbottompoint", { 52, 40 });
    writeIniRect(ini, f, "clientrect", client);
    writeIniRect(ini, f, "maskrectarea", maskRectArea);
    writeIniPoint(ini, f, "hittestlefttoppoint", { 6, 6 });
    writeIniPoint(ini, f, "hittestrighttoppoint", { 57, 6 });
    writeIniPoint(ini, f, "hittestleftbottompoint", { 6, 41 });
    writeIniPoint(ini, f, "hittestrightbottompoint", { 57, 41 });
    writeIniRect(ini, f, "captionrect", caption);
    ini.writeInteger(f, "buttonsoffset", buttonsOffset);
    ini.writeInteger(f, "borderwidth", borderWidth);
    writeIniBoolean(ini, f, "topstretch", true);
    writeIniBoolean(ini, f, "autorenderinginactiveimage", true);
    writeIniInactiveEffect(ini, f, "inactiveeffect", InactiveEffect::GrayScale);
}

void writeObjects(tk::MemIniFile& ini)
{
    std::vector<std::unique_ptr<ObjectData>> objects;
    // These block numbers index the looks array in makeFrameTestSkin; reordering either one gives
    // buttons the wrong colours.
    objects.push_back(button("closebutton", StdCommand::Close, 0, 1, 2));
    objects.push_back(button("maxbutton", StdCommand::Maximize, 3, 4, -1));
    objects.push_back(button("minbutton", StdCommand::Minimize, 5, 6, -1));

    auto title = std::make_unique<CaptionObjectData>("caption");
    title->skinRect = caption;
    title->activePictureIndex = 1;
    title->activeSkinRect = hotCaptionLook;
    title->textRect = { 4, 0, 40, 16 };
    title->font.name = "Tahoma";
    title->font.height = 13;
    title->font.color = inactiveTextColor;
    title->activeFontColor = activeTextColor;
    title->alignment = tk::Alignment::Left;
    objects.push_back(std::move(title));

    auto lamp = std::make_unique<AnimateObjectData>("lamp");
    lamp->skinRect = animation;
    lamp->activePictureIndex = 2;
    lamp->countFrames = animationFrames;
    lamp->timerInterval = 25;
    objects.push_back(std::move(lamp));

    tk::StringList list;
    for (const auto& object : objects) {
        // The list entry joins name and kind, while the object's own values are written by
        // saveToFile.
        list.add(object->idName + names::skinEntrySeparator + std::string(objectKindOf(*object)));
        object->saveToFile(ini);
    }
    ini.eraseSection(names::skinObjectsSection);
    writeIniStrings(ini, names::skinObjectsSection, names::skinEntryList, list);
}

} // namespace

Color framePixel(int x, int y)
{
    int band = 255;
    // Rows are tested before columns, so the corners belong to the top or bottom band: (0, 0) gets
    // 200, not 60.
    if (y < client.top)
        band = 200;
    else if (y >= client.bottom)
        band = 150;
    else if (x < client.left)
        band = 60;
    else if (x >= client.right)
        band = 100;
    // Within the 64 x 48 picture red peaks at 229 and green at 218, so neither spills into the
    // next channel. Pixel (10, 30) has red 70, green 150, blue 255.
    return 0xFF000000 | Color(40 + 3 * x) << 16 | Color(30 + 4 * y) << 8 | Color(band);
}

bool maskKeeps(int x, int y)
{
    const int fromRight = picture.width - 1 - x;
    const int fromBottom = picture.height - 1 - y;
    const bool notch = x < 2 && y >= notchTop && y < notchBottom;
    // Each corner loses six pixels: at the top left, three in row 0, two in row 1 and one in row
    // 2.
    return !notch && x + y >= 3 && fromRight + y >= 3 && x + fromBottom >= 3 && fromRight + fromBottom >= 3;
}

void makeFrameTestSkin(tk::MemIniFile& ini, MemorySkinFiles& files)
{
    // Must come first, since everything after it overwrites parts of what it made.
    makeTestSkin(ini, files);
    writeFormInfo(ini);
    writeObjects(ini);
    // The project's test skin fills its layer frame with arbitrary values, which would put a
    // layered border of arbitrary shape around every form, over its frame: this one has none.
    ini.writeInteger(names::layerFrameSection, "pictureindex", -1);
    const Color looks[] = { closeColor, closeHotColor, closeDownColor, maxColor, maxHotColor, minColor, minHotColor };
    files.files[testSkinPictureNames[0]] = pictureBytesOf(7 * buttonSize, buttonSize, [&](int x, int) { return looks[x / buttonSize]; });
    files.files[testSkinPictureNames[1]] = pictureBytesOf(hotCaptionLook.width(), hotCaptionLook.height(),
        [](int x, int) { return x < 8 || x >= 48 ? hotCaptionEdgeColor : hotCaptionColor; });
    // Four filler columns, then three frames of 6, make 22 columns. At full frame height the
    // picture contains the animation rectangle, whose rows are 44 to 46.
    files.files[testSkinPictureNames[2]] = pictureBytesOf(animation.left + animationFrames * animation.width(), picture.height,
        [](int x, int) {
            // Columns 4 to 9 give frame 0 and 16 to 21 frame 2.
            const int frame = (x - animation.left) / animation.width();
            return x < animation.left ? 0xFF000000 : animationColors[frame];
        });
    files.files[testSkinFormPicture] = pictureBytesOf(picture.width, picture.height, framePixel);
    // Kept pixels are black, cut ones white.
    files.files[testSkinMask]
        = pictureBytesOf(picture.width, picture.height, [](int x, int y) { return maskKeeps(x, y) ? 0xFF000000 : 0xFFFFFFFF; });
}

void loadFrameTestSkin(SkinData& store, Telling telling)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    makeFrameTestSkin(ini, files);
    loadSkin(store, ini, files, "the frame test skin", telling);
}

} // namespace skin::test::frameskin
