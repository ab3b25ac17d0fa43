#pragma once
// A caption button of a form controller's frame: close, maximize, minimize, system menu,
// roll-up or minimize-to-tray. Without a skin it draws its own look: flat in the caption's
// colour, framed and tinted while hot or pressed, with the command's glyph. A press holds
// the button down; the release over it runs the command.

#include "skin/forms/DefaultFrame.h"

#include <string>

namespace tk {
class Canvas;
}

namespace skin {

class FormController;

class CaptionButton {
public:
    CaptionButton(FormController& controller, FrameButton button);

    const FrameButton& frame() const { return m_frame; }
    FrameButton& frame() { return m_frame; }
    StdCommand command() const { return m_frame.command; }
    const tk::Rect& rect() const { return m_frame.rect; }
    bool isEnabled() const { return m_frame.enabled; }
    bool isVisible() const { return m_frame.visible; }
    bool isHot() const { return m_hot; }
    bool isDown() const { return m_down; }

    // Paints the button at its rectangle moved by (dx, dy).
    void draw(tk::Canvas& canvas, int dx = 0, int dy = 0) const;

    void mouseEnter();
    void mouseLeave();
    void mouseDown(bool leftButton);
    void mouseUp(bool leftButton);
    // Clears the hot and pressed state (the frame lost the pointer or its activity).
    void reset();

private:
    // The restore look: a maximized form's maximize button, a minimized form's minimize
    // button, a rolled-up form's roll-up button.
    bool inRestoreState() const;
    void setDown(bool down);
    void runCommand();

    FormController& m_controller;
    FrameButton m_frame;
    bool m_hot { false };
    bool m_mouseIn { false };
    bool m_down { false };
};

} // namespace skin
