#pragma once
// The form controller's part that paints: the frame (the default frame now: a 3-pixel border
// and a caption band with the caption text and buttons), one frame object at a time, the
// frame into another device context, the client background with its logo, and the window's
// region, the shape the frame gives the window.

#include "toolkit/base/Rect.h"
#include "toolkit/gui/Control.h"

#include <string>

#include <windows.h>

namespace tk {
class Canvas;
}

namespace skin {

class FormController;
class SkinObject;

class FramePainter {
public:
    explicit FramePainter(FormController& controller);
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Paints the frame into dc, a DC of the whole window.
    void paint(HDC dc);
    // Repaints the frame of a visible form now.
    void update();
    // Repaints one object on the frame now.
    void drawObject(SkinObject& object);
    // Paints the frame into a DC of the whole window (or of its picture); false when the
    // frame is the system's or there is none.
    bool paintInto(HDC dc);
    // The client background: the face colour (an MDI form's workspace colour) and the logo.
    void paintBackground(HDC dc);

    // Gives the window a rectangular region of its size (the default frame's shape), or takes
    // the region away when the frame is the system's or there is none.
    void setRegion();
    void removeRegion();
    // The window is gone, and its region with it.
    void forgetRegion() { m_region = nullptr; }

    // The background, which the controller paints whatever the frame.
    bool handleBackgroundMessage(tk::Message& message);
    // The frame's painting, into the window or into a given DC.
    bool handleFrameMessage(tk::Message& message);

private:
    // The form's caption, with a maximized MDI child's caption behind it.
    std::wstring captionText() const;
    void paintCaptionText(tk::Canvas& canvas, const tk::Rect& caption, int captionHeight);

    FormController& m_controller;
    // The region given to the window; the system owns it once it took it.
    HRGN m_region { nullptr };
};

} // namespace skin
