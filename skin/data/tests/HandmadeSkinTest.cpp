// The skin in handmade-skin/: an ini file written by hand with pictures and a compressed form
// made outside the library (make-pictures.py packs the BMP files byte by byte and deflates
// with Python's zlib). The values below are those typed into skin.ini and the pixels those
// the script draws, so a wrong key name, default or picture reader shows here.

#include "SkinExpectations.h"
#include "TestSkin.h"

#include "skin/graphics/Color.h"
#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace skin {
namespace {

using skintest::expectSameSkin;
using skintest::freshFolder;

const std::filesystem::path folder = HANDMADE_SKIN;

std::string iniPath() { return (folder / "skin.ini").string(); }

// A pixel as red, green, blue and alpha.
struct Rgba {
    int red, green, blue, alpha;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& p)
{
    return out << "(" << p.red << ", " << p.green << ", " << p.blue << ", " << p.alpha << ")";
}

Rgba at(const Bitmap& bitmap, int x, int y)
{
    const Color c = bitmap.pixel(x, y);
    return { redOf(c), greenOf(c), blueOf(c), alphaOf(c) };
}

Rgba at(const Bitmap* bitmap, int x, int y)
{
    return bitmap ? at(*bitmap, x, y) : Rgba { -1, -1, -1, -1 };
}

void expectHandmadeValues(const SkinData& store)
{
    EXPECT_EQ(store.version.skinName, "Handmade");
    EXPECT_EQ(store.version.skinAuthor, "A. Tester");
    EXPECT_EQ(store.version.authorEmail, "");
    EXPECT_EQ(store.pictureName, "form.bmp");
    EXPECT_EQ(store.inactivePictureName, "inactive.bmp");
    EXPECT_EQ(store.maskName, "mask.bmp");
    EXPECT_EQ(store.pictureNames(), (std::vector<std::string> { "buttons.bmp", "glow.bmp", "shades.bmp" }));

    // The corners are pulled into the client rectangle; the mask makes the client rectangle
    // the mask area, and hit-test corners at 0 the corners as written.
    const FormFrame& f = store.frame;
    EXPECT_EQ(f.leftTopPoint, (tk::Point { 6, 6 }));
    EXPECT_EQ(f.rightTopPoint, (tk::Point { 26, 6 }));
    EXPECT_EQ(f.leftBottomPoint, (tk::Point { 6, 18 }));
    EXPECT_EQ(f.rightBottomPoint, (tk::Point { 26, 18 }));
    EXPECT_EQ(f.clientRect, (tk::Rect { 6, 6, 26, 18 }));
    EXPECT_EQ(f.maskRectArea, (tk::Rect { 6, 6, 26, 18 }));
    EXPECT_EQ(f.hitTestLeftTopPoint, (tk::Point { 4, 4 }));
    EXPECT_EQ(f.hitTestRightTopPoint, (tk::Point { 28, 4 }));
    EXPECT_EQ(f.hitTestRightBottomPoint, (tk::Point { 28, 20 }));
    EXPECT_EQ(f.bgPictureIndex, 0);
    EXPECT_EQ(f.mdiBgPictureIndex, -1);
    EXPECT_EQ(f.borderWidth, 10);
    EXPECT_EQ(f.formMinWidth, -5);
    EXPECT_EQ(f.formMinHeight, 0);
    EXPECT_TRUE(f.buttonsInLeft);
    EXPECT_FALSE(f.mainMenuPopupUp);
    EXPECT_EQ(f.stretchType, StretchType::Vert);
    EXPECT_EQ(f.mdiBgStretchType, StretchType::Full);
    EXPECT_EQ(f.inactiveEffect, InactiveEffect::Noise);

    EXPECT_EQ(store.popupWindow.windowPictureIndex, 0);
    EXPECT_EQ(store.popupWindow.maskPictureIndex, -1);
    EXPECT_EQ(store.popupWindow.itemsRect, (tk::Rect { 2, 3, 14, 13 }));
    EXPECT_EQ(store.popupWindow.scrollMarkerColor, 255);
    EXPECT_TRUE(store.popupWindow.leftStretch);
    EXPECT_FALSE(store.popupWindow.rightStretch);
    EXPECT_EQ(store.popupWindow.stretchType, StretchType::Horz);
    EXPECT_EQ(store.layerFrame.pictureIndex, 0);
    EXPECT_EQ(store.layerFrame.alphaBlendValue, 200);
    EXPECT_EQ(store.layerFrame.inactiveAlphaBlendValue, 255);
    EXPECT_TRUE(store.layerFrame.fullBorder);
    EXPECT_EQ(store.layerFrame.clientRect, (tk::Rect { 1, 1, 15, 15 }));
    EXPECT_EQ(store.hintWindow.font.name, "Verdana");
    EXPECT_EQ(store.hintWindow.font.height, 16);
    // Font-style keywords count only in lower case.
    EXPECT_EQ(store.hintWindow.font.style, tk::FontStyles { tk::FontStyle::Italic });
    EXPECT_EQ(store.hintWindow.font.color, -16777208);
    EXPECT_EQ(store.skinColors.btnFace, 12632256);
    EXPECT_EQ(store.skinColors.window, 0x00FF00);
    EXPECT_EQ(store.skinColors.highlight, 255);
    EXPECT_EQ(store.skinColors.btnText, static_cast<tk::Color>(0xFF000012));
    EXPECT_EQ(store.skinColors.btnShadow, static_cast<tk::Color>(0xFF000010));

    // The object list has a gap before its second entry; the control list has a gap, an
    // entry without a kind and one of an unknown kind.
    ASSERT_EQ(store.objects().size(), 2u);
    const auto* close = dynamic_cast<const StdButtonObjectData*>(store.object("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->hint, "Close");
    EXPECT_EQ(close->command, StdCommand::Close);
    EXPECT_EQ(close->restoreHint, "");
    EXPECT_EQ(close->activePictureIndex, 0);
    EXPECT_EQ(close->skinRect, (tk::Rect { 0, 0, 8, 8 }));
    EXPECT_EQ(close->activeSkinRect, (tk::Rect { 8, 0, 16, 8 }));
    EXPECT_EQ(close->downRect, (tk::Rect { 0, 8, 8, 16 }));
    EXPECT_EQ(close->inactiveSkinRect, (tk::Rect { 8, 8, 16, 16 }));
    EXPECT_EQ(close->alphaMaskPictureIndex, 2);
    EXPECT_EQ(close->alphaMaskActivePictureIndex, -1);
    EXPECT_TRUE(close->morphing);
    EXPECT_EQ(close->morphKind, MorphKind::Push);
    EXPECT_EQ(close->glowLayerAlphaBlendValue, 255);
    const auto* caption = dynamic_cast<const CaptionObjectData*>(store.object("caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->textRect, (tk::Rect { 2, 2, 30, 14 }));
    EXPECT_EQ(caption->font.name, "Arial");
    EXPECT_EQ(caption->font.height, 13);
    EXPECT_EQ(caption->alignment, tk::Alignment::Left);
    EXPECT_TRUE(caption->shadow);
    EXPECT_FALSE(caption->light);
    EXPECT_EQ(caption->glowSize, 5);
    EXPECT_EQ(caption->reflectionColor, -1);
    EXPECT_EQ(caption->animateInterval, 25);

    ASSERT_EQ(store.controls().size(), 3u);
    const auto* button = dynamic_cast<const ButtonControlData*>(store.control("close"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->pictureIndex, 0);
    EXPECT_EQ(button->maskPictureIndex, -1);
    EXPECT_EQ(button->skinRect, (tk::Rect { 0, 0, 8, 8 }));
    EXPECT_EQ(button->activeSkinRect, (tk::Rect { 8, 0, 16, 8 }));
    EXPECT_EQ(button->downSkinRect, (tk::Rect { 0, 8, 16, 16 }));
    EXPECT_EQ(button->font.color, 255);
    EXPECT_EQ(button->font.name, "Tahoma");
    EXPECT_TRUE(button->morphing);
    EXPECT_EQ(button->morphKind, MorphKind::Push);
    EXPECT_EQ(button->glowLayerAlphaBlendValue, 255);
    // Section names compare case-insensitively, description names exactly.
    EXPECT_EQ(store.control("panel"), nullptr);
    const auto* panel = dynamic_cast<const PanelControlData*>(store.control("Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->maskPictureIndex, 2);
    EXPECT_EQ(panel->rightBottomPoint, (tk::Point { 13, 13 }));
    EXPECT_EQ(panel->alignment, tk::Alignment::Right);
    EXPECT_EQ(panel->captionRect, (tk::Rect { 3, 0, 13, 3 }));
    EXPECT_EQ(panel->font.style, (tk::FontStyles { tk::FontStyle::Bold, tk::FontStyle::Underline }));
    EXPECT_EQ(panel->stretchType, StretchType::Full);
    const auto* slider = dynamic_cast<const SliderControlData*>(store.control("slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->pictureIndex, 1);
    EXPECT_EQ(slider->bgColor, 255);
    EXPECT_EQ(slider->hThumbRect, (tk::Rect { 0, 4, 8, 14 }));
    EXPECT_EQ(slider->vRulerRect, tk::Rect {});
    EXPECT_EQ(slider->edgeSize, 3);
    EXPECT_EQ(slider->pointsColor, -16777208);
}

void expectHandmadePixels(const SkinData& store)
{
    // 24 bits: red 8x, green 10y, blue 200.
    EXPECT_EQ(at(store.picture(), 0, 0), (Rgba { 0, 0, 200, 255 }));
    EXPECT_EQ(at(store.picture(), 5, 3), (Rgba { 40, 30, 200, 255 }));
    EXPECT_EQ(at(store.picture(), 31, 23), (Rgba { 248, 230, 200, 255 }));
    // 8 bits run-length coded, with a stretch of single pixels in its top row.
    EXPECT_EQ(at(store.inactivePicture(), 0, 0), (Rgba { 255, 255, 255, 255 }));
    EXPECT_EQ(at(store.inactivePicture(), 2, 0), (Rgba { 200, 100, 50, 255 }));
    EXPECT_EQ(at(store.inactivePicture(), 5, 0), (Rgba { 10, 20, 30, 255 }));
    EXPECT_EQ(at(store.inactivePicture(), 8, 0), (Rgba { 200, 100, 50, 255 }));
    EXPECT_EQ(at(store.inactivePicture(), 31, 23), (Rgba { 0, 0, 0, 255 }));
    EXPECT_EQ(at(store.mask(), 0, 23), (Rgba { 255, 255, 255, 255 }));
    EXPECT_EQ(at(store.mask(), 1, 23), (Rgba { 0, 0, 0, 255 }));
    ASSERT_EQ(store.pictures().size(), 3u);
    const Bitmap& buttons = *store.pictures()[0];
    EXPECT_EQ(at(buttons, 3, 7), (Rgba { 48, 112, 103, 255 }));
    // 32 bits keep their alpha.
    const Bitmap& glow = *store.pictures()[1];
    EXPECT_EQ(at(glow, 0, 2), (Rgba { 255, 0, 16, 0 }));
    EXPECT_EQ(at(glow, 15, 2), (Rgba { 255, 120, 16, 255 }));
    EXPECT_EQ(at(glow, 6, 9), (Rgba { 255, 48, 72, 102 }));
    EXPECT_EQ(at(*store.pictures()[2], 4, 10), (Rgba { 175, 175, 175, 255 }));

    // The object's normal image: its rectangle of picture 0 with the grey of picture 2 as
    // alpha, premultiplied; the active image has no mask and is opaque.
    const auto* close = dynamic_cast<const StdButtonObjectData*>(store.object("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(at(close->alphaImage(ButtonState::Normal), 2, 3), (Rgba { 8, 12, 25, 63 }));
    EXPECT_EQ(at(close->alphaImage(ButtonState::Normal), 7, 7), (Rgba { 56, 56, 53, 127 }));
    EXPECT_EQ(at(close->alphaImage(ButtonState::Active), 0, 0), (Rgba { 128, 0, 108, 255 }));
    EXPECT_EQ(at(close->alphaImage(ButtonState::Down), 1, 1), (Rgba { 16, 144, 101, 255 }));
    EXPECT_EQ(close->restoreAlphaImage(ButtonState::Normal), nullptr);
    // The layer frame's pictures with the grey of picture 2 as alpha, not premultiplied.
    EXPECT_EQ(at(store.layerFrame.sourceBitmap(), 5, 10), (Rgba { 80, 160, 105, 175 }));
    EXPECT_EQ(at(store.layerFrame.sourceInactiveBitmap(), 5, 10), (Rgba { 255, 40, 80, 175 }));
}

TEST(HandmadeSkinTest, TheFolderLoadsWithTheValuesAndPixelsWrittenByHand)
{
    SkinData store;
    ASSERT_TRUE(store.loadFromFile(iniPath()));
    expectHandmadeValues(store);
    expectHandmadePixels(store);
}

TEST(HandmadeSkinTest, TheCompressedSkinMadeWithZlibLoadsTheSameSkin)
{
    SkinData fromFolder;
    ASSERT_TRUE(fromFolder.loadFromFile(iniPath()));
    SkinData compressed;
    compressed.loadFromCompressedFile((folder / "skin.skn").string());
    ASSERT_FALSE(compressed.empty());
    expectHandmadeValues(compressed);
    expectHandmadePixels(compressed);
    expectSameSkin(fromFolder, compressed);
}

// Stored and compressed by the library, the skin loads again with every field of every
// description, the object and the control that share a section included.
TEST(HandmadeSkinTest, StoredAndCompressedAgainItKeepsEveryField)
{
    SkinData original;
    ASSERT_TRUE(original.loadFromFile(iniPath()));

    const std::filesystem::path stored = freshFolder("handmadeStored");
    original.storeToDisk((stored / "skin.ini").string());
    SkinData reloaded;
    ASSERT_TRUE(reloaded.loadFromFile((stored / "skin.ini").string()));
    expectHandmadeValues(reloaded);
    expectSameSkin(original, reloaded);

    const std::string compressedFile = (freshFolder("handmadeCompressed") / "skin.skn").string();
    original.saveToCompressedFile(compressedFile);
    SkinData decompressed;
    decompressed.loadFromCompressedFile(compressedFile);
    expectSameSkin(original, decompressed);
}

} // namespace
} // namespace skin
