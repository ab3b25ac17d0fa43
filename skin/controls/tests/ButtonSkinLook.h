#pragma once
// The skin look of a button as the push button and the speed button draw it, for the screen
// tests to compare with: the "button" section's nine-part image of one part stretched to the
// button's size, and the caption in Tahoma 13 in the section's client rectangle.

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/ControlData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/SkinData.h"
#include "toolkit/graphics/Canvas.h"

#include <memory>

#include <windows.h>

namespace skintest {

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
    canvas.font().setColor(text);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    skin::ButtonFace face;
    face.spacing = button.spacing();
    skin::drawGlyphAndText(canvas, client, face, button.text(), &button.glyph(), 1, 1);
    GdiFlush();
    return picture;
}

} // namespace skintest
