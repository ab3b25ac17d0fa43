#pragma once
// One of the four layered top-level windows of a layered border. Besides showing its part of
// the frame it turns the mouse into window management for the form it surrounds: the sizing
// cursor over a sizing area, sizing from any edge or corner, moving by the caption (with the
// controller's magnet), maximizing when the frame is dropped above the work area, restoring
// a maximized form dragged down by its caption, caption double clicks, and clicks passed to
// the full border's objects. It never takes the activation: a click activates the form.

#include "skin/forms/border/LayeredBorderGeometry.h"
#include "toolkit/gui/Form.h"

#include <memory>

namespace skin {

class Bitmap;
class LayeredBorder;
class RetiredWindows;
class SkinObject;

class LayeredBorderWindow : public tk::Form {
public:
    // Its handlers run under a scope of retired, so that the border may let the window go
    // from inside one of them.
    LayeredBorderWindow(LayeredBorder& border, tk::Form* form, LayeredBorderSide side,
        std::shared_ptr<RetiredWindows> retired);
    ~LayeredBorderWindow() override;

    LayeredBorderSide side() const { return m_side; }
    LayeredBorder& border() const { return m_border; }
    // What the cursor was over at the last hit test outside a drag.
    LayeredBorderHit hitMode() const { return m_hitMode; }
    // A sizing or moving drag is under way.
    bool dragging() const { return m_down; }
    // What a point of the window's client area is over now.
    LayeredBorderHit hitTest(int x, int y);

    // Fills the window with a picture at its place, scaled by a constant opacity; whether
    // the window took it.
    bool showPicture(const Bitmap& picture, int alpha);
    // The opacity the window last took (a window filled by UpdateLayeredWindow does not report
    // it); -1 before it took any.
    int shownAlpha() const { return m_shownAlpha; }

    // The border lets the window go: it serves the border no more.
    void retire() { m_alive.reset(); }

    void wndProc(tk::Message& message) override;

protected:
    void createParams(tk::CreateParams& params) override;
    void createHandle() override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;

private:
    bool canSizeFrame() const;
    bool hitTestEnabled() const;
    SkinObject* activeObject() const;
    // A sizing or moving step; false when the border went while messages were processed.
    bool sizeStep(tk::Point delta);
    bool moveStep(tk::Point delta);
    bool afterStep();
    void restoreFromMaximized(tk::Point cursor);
    bool doubleClick();
    // A click on the border shows and activates the form, never the border.
    void activateForm();

    LayeredBorder& m_border;
    tk::Form* m_form;
    LayeredBorderSide m_side;
    bool m_down = false;
    bool m_inProcessMessages = false;
    tk::Point m_mousePos1;
    tk::Point m_mousePos2;
    LayeredBorderHit m_hitMode = LayeredBorderHit::None;
    int m_shownAlpha = -1;
    std::shared_ptr<RetiredWindows> m_retired;
    // Expires when the border lets the window go: a step that processes messages checks it
    // afterwards.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace skin
