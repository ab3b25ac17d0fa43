#pragma once
// The form controller's part that paints: the frame (the default frame, a 3-pixel border and
// a caption band with the caption text and buttons, or the skinned frame, the skin's frame
// picture stretched to the form with the skin's objects on it), one frame object at a time,
// the frame into another device context, the client background (ClientBackground.h), and the
// window's region, the shape the frame gives the window (for a skin with a mask, the mask's
// black pixels stretched to the form).

#include "skin/forms/controller/SkinFramePicture.h"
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

    // Paints the frame into dc, a DC of the whole window. The paint handlers (the caption's,
    // the user objects') may delete the objects, or the form with the controller: the painting
    // stops there.
    void paint(HDC dc);
    // Repaints the frame of a visible form now; false when its handlers deleted the form with
    // the controller.
    bool update();
    // Repaints one object on the frame now.
    void drawObject(SkinObject& object);
    // Paints the frame into a DC of the whole window (or of its picture); false when the
    // frame is the system's or there is none.
    bool paintInto(HDC dc);

    // Gives the window its region: the mask's shape at the window's size for a skin with a
    // mask that can be cut for that size, else a rectangle of its size (a full layered
    // border's collapsed one as high as the frame's roll-up height); takes the region away
    // when the frame is the system's or there is none.
    void setRegion();
    // The same for the size the window is about to take.
    void setRegion(tk::Size size);
    // The mask's border strips at the window's size (empty without a mask), for hit tests.
    MaskStrips maskStrips() const;
    bool hasMask() const { return !m_maskStrips.top.empty() || !m_maskStrips.left.empty()
        || !m_maskStrips.right.empty() || !m_maskStrips.bottom.empty(); }
    // The form's caption, with a maximized MDI child's caption behind it.
    std::wstring captionText() const;
    void removeRegion();
    // The window is gone, and its region with it.
    void forgetRegion() { m_region = nullptr; }

    // The background, which the controller paints whatever the frame.
    bool handleBackgroundMessage(tk::Message& message);
    // The frame's painting, into the window or into a given DC.
    bool handleFrameMessage(tk::Message& message);

private:
    void paintDefault(HDC dc);
    void paintSkin(HDC dc);
    // Draws the caption's text, or has the caption paint handler draw it; false when the
    // handler deleted the form with the controller.
    bool paintCaptionText(tk::Canvas& canvas, const tk::Rect& caption, int captionHeight);
    // The region of the window's shape at its size, or null.
    HRGN frameRegion(tk::Size size);
    // The form's rectangle while a full layered border draws its frame.
    HRGN fullBorderRegion(tk::Size size) const;

    FormController& m_controller;
    // The region given to the window; the system owns it once it took it.
    HRGN m_region { nullptr };
    SkinFrameImages m_maskStrips;
};

} // namespace skin
