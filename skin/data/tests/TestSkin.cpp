/*
 * Builds a complete small skin by code and hands it to a SkinData store. The skin has two halves:
 * writeTestSkinIni fills an ini with sections of numbered values, and testSkinPictures makes the
 * bitmaps those sections refer to by position in testSkinPictureNames. Both halves reach the disk
 * through writeTestSkin or stay in memory through makeTestSkin, from where loadSkin feeds them to
 * a store. All values are derived from counters, so each run gives the same skin.
 */
#include "TestSkin.h"

#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinNames.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/StringList.h"
#include "toolkit/graphics/Bitmap.h"

#include <fstream>
#include <stdexcept>

namespace skin::test {

using namespace skin;

namespace {

// Red grows with x, green with y, and blue carries the picture number. The largest number used
// here is 5, whose last pixel has blue 40 * 5 + 15 + 15 = 230; number 6 would reach 270 and wrap
// around in the byte.
std::vector<std::uint8_t> pictureBytes(int number)
{
    tk::Bitmap bitmap(16, 16, tk::PixelFormat::Bit24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap.setPixel(x, y, tk::rgb(static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(16 * y),
                                          static_cast<std::uint8_t>(40 * number + x + y)));
    return bitmap.saveToBytes();
}

std::vector<std::uint8_t> controlMaskBytes()
{
    tk::Bitmap bitmap(16, 16, tk::PixelFormat::Bit24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap.setPixel(x, y, (x == 0 || x == 15) && (y == 0 || y == 15) ? tk::rgb(255, 255, 255) : tk::rgb(0, 0, 0));
    return bitmap.saveToBytes();
}

} // namespace

std::vector<std::uint8_t> pictureBytesOf(int width, int height, const std::function<Color(int x, int y)>& color)
{
    tk::Bitmap bitmap(width, height, tk::PixelFormat::Bit24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = color(x, y);
            bitmap.setPixel(x, y, tk::rgb(redOf(c), greenOf(c), blueOf(c)));
        }
    return bitmap.saveToBytes();
}

// Walks the section's own field table, so a field added there is filled without a change here. The
// counter goes up before its first use: with seed 100 the first field gets number 101.
void fillFields(SectionData& data, FieldValues values, int seed)
{
    const bool spread = values == FieldValues::Spread;
    int i = seed;
    for (const SectionField& field : data.fields()) {
        // The address comes untyped; field.kind alone decides which type it is cast to, so each
        // case below must name the exact type behind its kind.
        void* at = field.field(data);
        ++i;
        switch (field.kind) {
        case ValueKind::Integer:
            // Number 101 gives -1000 - 707 = -1707 when spread. Within the pictures it gives 2 +
            // 101 % 50 = 3, or 101 % 3 = 2 for a picture index, which stays in 0 to 2 and so never
            // picks the control mask, number 3.
            if (spread)
                *static_cast<int*>(at) = -1000 - 7 * i;
            else
                *static_cast<int*>(at) = field.key.find("pictureindex") != std::string_view::npos ? i % 3 : 2 + i % 50;
            break;
        case ValueKind::Flag:
            *static_cast<bool*>(at) = spread || i % 2 == 0;
            break;
        case ValueKind::String:
            *static_cast<std::string*>(at) = "text " + std::to_string(i);
            break;
        case ValueKind::Point:
            *static_cast<tk::Point*>(at) = spread ? tk::Point { -i, i + 100 } : tk::Point { 1 + i % 4, 2 + i % 5 };
            break;
        // Within the pictures left is at most 3, top at most 2, right 8 to 15 and bottom 9 to 15,
        // so the rectangle is never empty. Number 101 gives { 1, 2, 13, 12 }. The remainders hold
        // these ranges only for numbers that are not negative.
        case ValueKind::Rect:
            *static_cast<tk::Rect*>(at) = spread ? tk::Rect { -i, -2 * i, i + 100, i + 200 }
                                                 : tk::Rect { i % 4, i % 3, 8 + i % 8, 9 + i % 7 };
            break;
        // The bits run from 1 to 15, so at least one style bit is set.
        case ValueKind::FontStyles:
            *static_cast<tk::FontStyles*>(at) = tk::FontStyles::fromBits(1 + i % 15);
            break;
        case ValueKind::Alignment:
            *static_cast<tk::Alignment*>(at) = i % 2 ? tk::Alignment::Left : tk::Alignment::Right;
            break;
        case ValueKind::StretchType:
            *static_cast<StretchType*>(at) = i % 2 ? StretchType::Horz : StretchType::Vert;
            break;
        // Cycles through the values 1 to 6 and leaves out 0.
        case ValueKind::MorphKind:
            *static_cast<MorphKind*>(at) = static_cast<MorphKind>(1 + i % 6);
            break;
        case ValueKind::Command:
            *static_cast<StdCommand*>(at) = i % 2 ? StdCommand::RollUp : StdCommand::MinimizeToTray;
            break;
        }
    }
}

void MemorySkinFiles::readPicture(const std::string& path, tk::Bitmap& bitmap) const
{
    // Looks the path up exactly as written. find() is used because this method is const and
    // because operator[] would add an empty picture for an unknown path.
    const auto found = files.find(path);
    if (found == files.end())
        throw tk::FileOpenError("Cannot open file \"" + path + "\"");
    bitmap.loadFromBytes(found->second, path);
}

void MemorySkinFiles::writePicture(const std::string& path, const tk::Bitmap& bitmap)
{
    // Adds the picture or replaces the one already kept under this path.
    files[path] = bitmap.saveToBytes();
}

void writeTestSkinIni(tk::MemIniFile& ini)
{
    ini.writeString(names::versionSection, names::versionKey, "1");
    ini.writeString(names::versionSection, "skinname", "Test skin");
    ini.writeString(names::versionSection, "skinauthor", "The project");
    ini.writeString(names::picturesSection, names::pictureKey, testSkinFormPicture);
    ini.writeString(names::picturesSection, names::maskKey, testSkinMask);
    // The order of this list gives the pictures their numbers: the index fields written further
    // down count from 0 in testSkinPictureNames.
    tk::StringList pictures;
    for (const std::string& name : testSkinPictureNames)
        pictures.add(name);
    writeIniStrings(ini, names::picturesSection, names::activePicturesList, pictures);

    const std::string_view f = names::formInfoSection;
    // The frame geometry fits a 16 x 16 picture with a border of 3: the client rectangle starts at
    // 3 and ends at 13 = 16 - 3, in step with borderwidth. The caption and the buttons share the
    // top 3 rows and meet at x = 10.
    writeIniPoint(ini, f, "lefttoppoint", { 3, 3 });
    writeIniPoint(ini, f, "righttoppoint", { 12, 3 });
    writeIniPoint(ini, f, "leftbottompoint", { 3, 12 });
    writeIniPoint(ini, f, "rightbottompoint", { 12, 12 });
    writeIniRect(ini, f, "clientrect", { 3, 3, 13, 13 });
    writeIniRect(ini, f, "maskrectarea", { 1, 1, 15, 15 });
    writeIniPoint(ini, f, "hittestlefttoppoint", { 2, 2 });
    writeIniPoint(ini, f, "hittestrighttoppoint", { 13, 2 });
    writeIniPoint(ini, f, "hittestleftbottompoint", { 2, 13 });
    writeIniPoint(ini, f, "hittestrightbottompoint", { 13, 13 });
    writeIniRect(ini, f, "buttonsrect", { 10, 0, 16, 3 });
    writeIniRect(ini, f, "captionrect", { 0, 0, 10, 3 });
    ini.writeInteger(f, "bgpictureindex", 0);
    ini.writeInteger(f, "borderwidth", 3);
    ini.writeInteger(f, "formminwidth", 40);
    ini.writeInteger(f, "formminheight", 30);
    writeIniBoolean(ini, f, "topstretch", true);
    writeIniInactiveEffect(ini, f, "inactiveeffect", InactiveEffect::GrayScale);

    // Each section starts 100 further on: popup gets 100, layerFrame 200, and so on through the
    // objects and controls. Up to 100 fields per section, no two sections share a number, so a
    // value read into the wrong section shows up in its strings.
    int seed = 0;
    PopupWindowData popup;
    LayerFrameData layerFrame;
    HintWindowData hint;
    SkinColorsData colors;
    // The list type is spelled out because a braced list of four different pointer types has no
    // common type to deduce.
    for (SectionData* window : std::initializer_list<SectionData*> { &popup, &layerFrame, &hint, &colors }) {
        fillFields(*window, FieldValues::WithinPictures, seed += 100);
        window->saveToFile(ini);
    }

    tk::StringList objects;
    for (const ObjectKind& kind : objectKinds()) {
        const std::string idName = "object" + std::string(kind.keyword);
        // The entry pairs the id name, which the object is created with, with the keyword of its
        // kind.
        objects.add(idName + names::skinEntrySeparator + std::string(kind.keyword));
        std::unique_ptr<ObjectData> object = kind.create(idName);
        fillFields(*object, FieldValues::WithinPictures, seed += 100);
        object->saveToFile(ini);
    }
    writeIniStrings(ini, names::skinObjectsSection, names::skinEntryList, objects);

    tk::StringList controls;
    for (const ControlKind& kind : controlKinds()) {
        const std::string idName(kind.keyword);
        controls.add(idName + names::skinEntrySeparator + idName);
        std::unique_ptr<ControlData> control = kind.create(idName);
        fillFields(*control, FieldValues::WithinPictures, seed += 100);
        control->saveToFile(ini);
    }
    writeIniStrings(ini, names::skinControlsSection, names::skinEntryList, controls);

    ini.writeString("TOOLS", "editor", "made by code");
}

std::map<std::string, std::vector<std::uint8_t>> testSkinPictures()
{
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    int number = 0;
    for (const std::string& name : testSkinPictureNames)
        pictures[name] = pictureBytes(number++);
    // Replaces the coloured picture the loop made for this slot. The loop has counted it all the
    // same, so the form picture gets number 4 and the mask number 5.
    pictures[testSkinPictureNames[testSkinControlMask]] = controlMaskBytes();
    pictures[testSkinFormPicture] = pictureBytes(number++);
    pictures[testSkinMask] = pictureBytes(number++);
    return pictures;
}

// The folder must exist already, since opening an output file does not create directories.
std::string writeTestSkin(const std::filesystem::path& folder)
{
    const std::string iniPath = (folder / "skin.ini").string();
    tk::MemIniFile ini(iniPath);
    writeTestSkinIni(ini);
    ini.updateFile();
    for (const auto& [name, bytes] : testSkinPictures()) {
        // Binary mode keeps bytes that look like line ends from being translated on Windows.
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return iniPath;
}

void makeTestSkin(tk::MemIniFile& ini, MemorySkinFiles& files)
{
    writeTestSkinIni(ini);
    // Replaces the whole map, so pictures kept in files before are gone.
    files.files = testSkinPictures();
}

void loadSkin(SkinData& store, const tk::MemIniFile& ini, const MemorySkinFiles& files, const std::string& name,
    Telling telling)
{
    // The sink is set before loading so that it covers the load itself, and it stays in the store
    // afterwards. The empty function swallows every message; the other branch passes an empty
    // sink, which clears one left by an earlier call.
    if (telling == Telling::NoForm)
        store.setMessageSink([](unsigned) {});
    else
        store.setMessageSink({});
    // The empty folder makes the store ask for pictures by bare name, as the map holds them. A
    // false result becomes an exception, so a test cannot go on with a store that is not loaded.
    if (!store.loadFromIni(ini, "", files))
        throw std::runtime_error(name + " does not load");
}

void loadTestSkin(SkinData& store)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    makeTestSkin(ini, files);
    loadSkin(store, ini, files, "the test skin");
}

} // namespace skin::test
