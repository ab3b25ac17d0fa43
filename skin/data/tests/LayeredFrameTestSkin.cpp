/*
 * Builds the frame test skin with a layer frame added: an ini section with its picture numbers,
 * corner points and rectangles, and a picture and mask computed pixel by pixel. The base skin is
 * made first, since the layer frame then replaces its section and the picture list. The result
 * stays in memory, and loadLayeredFrameTestSkin hands it to a store.
 */
#include "LayeredFrameTestSkin.h"

#include "skin/data/IniValues.h"
#include "skin/data/SkinNames.h"
#include "toolkit/base/StringList.h"

#include <algorithm>

namespace skin::test::layerskin {

namespace {

const std::string layerPicture = "layer.bmp";
const std::string layerMask = "layermask.bmp";

void writeLayerFrame(tk::MemIniFile& ini, bool fullBorder)
{
    // The base names come first in the rewritten list, so the picture numbers used by the other
    // sections still hold.
    tk::StringList pictures;
    for (const std::string& name : testSkinPictureNames)
        pictures.add(name);
    // Taken before the two names are added: this is the number the layer picture gets, and the
    // mask gets the next one.
    const int pictureIndex = pictures.count();
    pictures.add(layerPicture);
    pictures.add(layerMask);
    writeIniStrings(ini, names::picturesSection, names::activePicturesList, pictures);

    const std::string_view f = names::layerFrameSection;
    // Clears whatever the base skin wrote here, so that the section holds the keys below and no
    // others.
    ini.eraseSection(f);
    ini.writeInteger(f, "pictureindex", pictureIndex);
    ini.writeInteger(f, "maskpictureindex", pictureIndex + 1);
    ini.writeInteger(f, "inactivepictureindex", -1);
    ini.writeInteger(f, "inactivemaskpictureindex", -1);
    writeIniPoint(ini, f, "lefttoppoint", leftTop);
    writeIniPoint(ini, f, "righttoppoint", rightTop);
    writeIniPoint(ini, f, "leftbottompoint", leftBottom);
    writeIniPoint(ini, f, "rightbottompoint", rightBottom);
    writeIniRect(ini, f, "clientrect", client);
    ini.writeInteger(f, "alphablendvalue", 255);
    ini.writeInteger(f, "inactivealphablendvalue", inactiveAlpha);
    writeIniRect(ini, f, "borderrect", borderRect);
    writeIniBoolean(ini, f, "hittestenable", true);
    writeIniBoolean(ini, f, "fullborder", fullBorder);
    ini.writeInteger(f, "hittestsize", hitTestSize);
    writeIniRect(ini, f, "captionrect", { 10, 22, 90, 30 });
    writeIniPoint(ini, f, "hittestlefttoppoint", { 12, 32 });
    writeIniPoint(ini, f, "hittestrighttoppoint", { 88, 32 });
    writeIniPoint(ini, f, "hittestleftbottompoint", { 12, 68 });
    writeIniPoint(ini, f, "hittestrightbottompoint", { 88, 68 });
    ini.writeInteger(f, "rollupformheight", 24);
    ini.writeInteger(f, "blurmaskpictureindex", -1);
}

} // namespace

Color layerPixel(int x, int y)
{
    // The factors keep each channel within a byte on the 100 x 80 picture: at most 2 * 99 = 198
    // and 3 * 79 = 237. Blue tells the columns of the client rectangle from those beside it.
    return 0xFF000000 | Color(2 * x) << 16 | Color(3 * y) << 8 | Color(x < client.left || x >= client.right ? 90 : 160);
}

int layerAlpha(int x, int y)
{
    // Opaque at the form's edge, fading towards the picture's edge.
    const int outside = std::max({ client.left - x, x + 1 - client.right, client.top - y, y + 1 - client.bottom, 0 });
    // One pixel outside gives 235, and from twelve pixels on it stays at 15, so even the corner at
    // (0, 0), 30 pixels away, is not fully transparent.
    return 255 - 20 * std::min(outside, 12);
}

void makeLayeredFrameTestSkin(tk::MemIniFile& ini, MemorySkinFiles& files, bool fullBorder)
{
    frameskin::makeFrameTestSkin(ini, files);
    writeLayerFrame(ini, fullBorder);
    files.files[layerPicture] = pictureBytesOf(picture.width, picture.height, layerPixel);
    files.files[layerMask] = pictureBytesOf(picture.width, picture.height, [](int x, int y) {
        const Color grey = Color(layerAlpha(x, y));
        // The mask carries the alpha as a grey, the same value in all three channels.
        return 0xFF000000 | grey << 16 | grey << 8 | grey;
    });
}

void loadLayeredFrameTestSkin(SkinData& store, bool fullBorder, Telling telling)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    makeLayeredFrameTestSkin(ini, files, fullBorder);
    loadSkin(store, ini, files, "the layered frame test skin", telling);
}

} // namespace skin::test::layerskin
