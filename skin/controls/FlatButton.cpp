/*
 * Paints the flat face in one pass per state: drawFlatButtonFace picks a pair of colours and
 * frameAndFill lays them down. Nothing is kept between calls, but the canvas brush is left solid
 * and in the frame colour.
 */
#include "skin/controls/FlatButton.h"

#include "toolkit/graphics/Canvas.h"

namespace skin {

void buttonLook::frameAndFill(tk::Canvas& canvas, const tk::Rect& r, tk::Color frame, tk::Color fill)
{
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(fill);
    // The fill covers the edge pixels too, so the frame has to be drawn after it.
    canvas.fillRect(r);
    canvas.brush().setColor(frame);
    canvas.frameRect(r);
}

void drawFlatButtonFace(tk::Canvas& canvas, const tk::Rect& rect, FlatButtonState state)
{
    switch (state) {
    case FlatButtonState::Normal:
        buttonLook::frameAndFill(canvas, rect, tk::colors::BtnShadow, tk::colors::BtnFace);
        break;
    case FlatButtonState::Hot:
        buttonLook::frameAndFill(canvas, rect, buttonLook::hotFrame, buttonLook::activeFill);
        break;
    case FlatButtonState::Pressed:
        buttonLook::frameAndFill(canvas, rect, buttonLook::hotFrame, buttonLook::downFill);
        break;
    }
}

} // namespace skin
