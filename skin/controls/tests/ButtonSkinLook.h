#pragma once
// The looks of a button as the push button and the speed button draw them, for the screen
// tests to compare with: the default look, and the skin look (the "button" section's
// nine-part image of one part stretched to the button's size, and the caption in Tahoma 13 in
// the section's client rectangle); and the two nine-part geometries that the screen tests cut
// their sections of the test skin to.

#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/graphics/Canvas.h"

#include <memory>

#include <windows.h>

namespace skin::test {

// The colours of the default look of a hot (active) and of a down button: the frame and the fills.
inline const tk::Color hotFrame = tk::rgb(59, 107, 183);
inline const tk::Color activeFill = tk::rgb(193, 212, 243);
inline const tk::Color downFill = tk::rgb(162, 188, 228);

// Nine-part geometry over picture 0 of the test skin: a 16 x 8 look with a 3-pixel border.
inline void setTestGeometry(skin::CustomControlData& section)
{
    section.pictureIndex = 0;
    section.skinRect = { 0, 0, 16, 8 };
    section.leftTopPoint = { 3, 3 };
    section.rightTopPoint = { 13, 3 };
    section.leftBottomPoint = { 3, 5 };
    section.rightBottomPoint = { 13, 5 };
    section.clientRect = { 3, 3, 13, 5 };
}

// Nine-part geometry over picture 1 of the test skin: a 16 x 16 look with 4-pixel borders
// round an 8 x 8 client part, without a mask.
inline void setSquareGeometry(skin::CustomControlData& section)
{
    section.pictureIndex = 1;
    section.maskPictureIndex = -1;
    section.skinRect = { 0, 0, 16, 16 };
    section.leftTopPoint = { 4, 4 };
    section.rightTopPoint = { 12, 4 };
    section.leftBottomPoint = { 4, 12 };
    section.rightBottomPoint = { 12, 12 };
    section.clientRect = { 4, 4, 12, 12 };
}

// The test skin's button section with the test geometry, its active look lower in the same
// picture, no mask, disabled look, frames, morph or glow, and its text in Tahoma 13,
// near-white and yellow when active.
inline skin::ButtonControlData& testButtonSection(skin::SkinData& store)
{
    auto* section = dynamic_cast<skin::ButtonControlData*>(store.control("button"));
    setTestGeometry(*section);
    section->maskPictureIndex = -1;
    section->leftStretch = section->rightStretch = section->topStretch = section->bottomStretch = true;
    section->stretchEffect = true;
    section->activeSkinRect = { 0, 8, 16, 16 };
    section->disabledSkinRect = {};
    section->animateSkinRect = {};
    section->morphing = false;
    section->glowLayerPictureIndex = -1;
    section->font.color = tk::rgb(250, 250, 250);
    section->activeFontColor = tk::rgb(255, 255, 0);
    section->font.name = "Tahoma";
    section->font.height = 13;
    section->font.style = {};
    return *section;
}

// A button's caption (its glyph strip empty) in rect, in the canvas's font and colour text.
template <typename Button>
void drawButtonCaption(tk::Canvas& canvas, Button& button, const tk::Rect& rect, tk::Color text)
{
    canvas.font().setColor(text);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    skin::ButtonFace face;
    face.spacing = button.spacing();
    face.enabled = button.enabled();
    skin::drawGlyphAndText(canvas, rect, face, button.text(), &button.glyph(), 1, 1);
    GdiFlush();
}

template <typename Button>
std::unique_ptr<skin::Bitmap> buttonSkinLook(Button& button, skin::SkinData& store, const tk::Rect& part, tk::Color text)
{
    const auto& section = *dynamic_cast<skin::ButtonControlData*>(store.control("button"));
    auto picture = std::make_unique<skin::Bitmap>();
    picture->setSize(button.width(), button.height());
    const skin::SkinCut cut { section.leftTopPoint, section.rightTopPoint, section.leftBottomPoint,
        section.rightBottomPoint, section.clientRect };
    const int dx = button.width() - section.skinRect.width();
    const int dy = button.height() - section.skinRect.height();
    const tk::Rect client = button.realClientRect();
    const skin::SkinCut sized { section.leftTopPoint, { section.rightTopPoint.x + dx, section.rightTopPoint.y },
        { section.leftBottomPoint.x, section.leftBottomPoint.y + dy },
        { section.rightBottomPoint.x + dx, section.rightBottomPoint.y + dy }, client };
    const skin::SkinStretch stretch { true, true, true, true, section.stretchEffect, section.stretchType };
    skin::createSkinImage(*picture, *store.pictures()[0], part, cut, sized, button.width(), button.height(), true, stretch);
    tk::Canvas canvas(picture->dc());
    canvas.font().setName(L"Tahoma");
    canvas.font().setHeight(13);
    drawButtonCaption(canvas, button, client, text);
    return picture;
}

// The default look of a button as both buttons draw it: a one-pixel frame, the fill inside it,
// the caption centred in the button's default font.
template <typename Button>
std::unique_ptr<skin::Bitmap> defaultLook(Button& button, tk::Color frame, tk::Color fill, tk::Color text)
{
    auto picture = std::make_unique<skin::Bitmap>();
    picture->setSize(button.width(), button.height());
    tk::Canvas canvas(picture->dc());
    const tk::Rect r { 0, 0, button.width(), button.height() };
    canvas.brush().setColor(fill);
    canvas.fillRect(r);
    canvas.brush().setColor(frame);
    canvas.frameRect(r);
    canvas.font().assign(button.defaultFont());
    drawButtonCaption(canvas, button, r, text);
    return picture;
}

} // namespace skin::test
