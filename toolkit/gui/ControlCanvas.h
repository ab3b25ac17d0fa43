#pragma once
// The canvas a control paints itself with. For one paint it draws on the given device
// context with the control's font, caption colour and background colour, and lets go of
// the context afterwards, also when painting throws.

#include "toolkit/graphics/Canvas.h"

#include <functional>
#include <string>

#include <windows.h>

namespace tk {

class Control;

class ControlCanvas : public Canvas {
public:
    explicit ControlCanvas(const Control& control) : m_control(control) {}

    // Runs paint with the canvas on dc; the context's own state is restored afterwards.
    void paintOn(HDC dc, const std::function<void()>& paint);
    // Runs measure with the canvas on a screen context, for sizes outside painting.
    void measureOnScreen(const std::function<void()>& measure);

    // Draws text transparently into rect with DrawText flags; with DT_CALCRECT it only
    // measures, and rect becomes the bounds the text needs (an empty text those of one line).
    void drawText(const std::wstring& text, RECT& rect, UINT flags);

private:
    const Control& m_control;
};

} // namespace tk
