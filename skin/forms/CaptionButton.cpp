/*
 * Turns mouse events into the look and the command of one caption button. The mouse methods change
 * three flags and ask the controller to redraw the button, and draw() picks its colours from the
 * same flags. A left press sets the button down, and a release while it is still hot runs the
 * command, which acts through the controller. The controller is held by reference and must outlive
 * the button.
 */
#include "skin/forms/CaptionButton.h"

#include "skin/forms/FormController.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

namespace skin {

namespace {

// The hot and pressed looks: a frame with a light or a deeper tint inside.
constexpr tk::Color hotFrameColor = 0xB76B3B;
constexpr tk::Color hotFillColor = 0xF3D4C1;
constexpr tk::Color downFillColor = 0xE4BCA2;

} // namespace

CaptionButton::CaptionButton(FormController& controller, FrameButton button)
    : m_controller(controller)
    , m_frame(std::move(button))
{
}

// Asks the controller each time and keeps no copy, so glyph and command follow a state changed by
// other means, too.
bool CaptionButton::inRestoreState() const
{
    switch (m_frame.command) {
    case StdCommand::Maximize:
        return m_controller.windowState() == FormWindowState::Maximized;
    case StdCommand::Minimize:
        return m_controller.windowState() == FormWindowState::Minimized;
    case StdCommand::RollUp:
        return m_controller.rolledUp();
    default:
        return false;
    }
}

void CaptionButton::draw(tk::Canvas& canvas, int dx, int dy) const
{
    const tk::Rect target { m_frame.rect.left + dx, m_frame.rect.top + dy, m_frame.rect.right + dx,
        m_frame.rect.bottom + dy };
    // An empty rectangle ends here, before a bitmap without pixels is made.
    if (target.isEmpty())
        return;
    // The form's icon replaces the whole look: it shows no hot or pressed state.
    if (m_frame.command == StdCommand::SysMenu && m_controller.showIcon()) {
        m_controller.drawSmallIcon(canvas, target.left, target.top);
        return;
    }
    // The look is put together in a bitmap with its origin at the button's corner and copied in
    // one step, so no half-drawn state appears on the canvas.
    tk::Bitmap bitmap;
    bitmap.setSize(target.width(), target.height());
    tk::Canvas& look = bitmap.canvas();
    const tk::Rect whole { 0, 0, target.width(), target.height() };
    if (m_hot || (m_down && m_mouseIn)) {
        look.brush().setColor(hotFrameColor);
        look.fillRect(whole);
        // Pressed wins over hot. A button held down with the pointer moved off it is drawn flat,
        // and gets its pressed look back when the pointer returns.
        look.brush().setColor(m_down && m_mouseIn ? downFillColor : hotFillColor);
        // One pixel less on each side leaves the frame colour showing as a border.
        look.fillRect({ 1, 1, whole.right - 1, whole.bottom - 1 });
    } else {
        look.brush().setColor(tk::colors::BtnFace);
        look.fillRect(whole);
    }
    const tk::Color glyph = m_frame.enabled ? tk::colors::BtnText : tk::colors::BtnShadow;
    // The glyph's corner lies 5 left of and 4 above the middle, in whole pixels: a 21 x 21 button
    // gives x = 10 - 5 = 5 and y = 10 - 4 = 6.
    const int x = whole.right / 2 - 5;
    const int y = whole.bottom / 2 - 4;
    switch (m_frame.command) {
    case StdCommand::Close:
        drawCloseGlyph(look, x, y, glyph);
        break;
    case StdCommand::Maximize:
        (inRestoreState() ? drawRestoreGlyph : drawMaximizeGlyph)(look, x, y, glyph);
        break;
    case StdCommand::Minimize:
        (inRestoreState() ? drawRestoreGlyph : drawMinimizeGlyph)(look, x, y, glyph);
        break;
    case StdCommand::SysMenu:
        drawSysMenuGlyph(look, x, y, glyph);
        break;
    case StdCommand::RollUp:
        (inRestoreState() ? drawRollDownGlyph : drawRollUpGlyph)(look, x, y, glyph);
        break;
    case StdCommand::MinimizeToTray:
        drawTrayGlyph(look, x, y, glyph);
        break;
    case StdCommand::Default:
        break;
    }
    canvas.draw(target.left, target.top, bitmap);
}

void CaptionButton::setDown(bool down)
{
    // No change, no redraw.
    if (m_down == down)
        return;
    m_down = down;
    m_controller.redrawButton(*this);
}

void CaptionButton::mouseEnter()
{
    m_mouseIn = true;
    m_hot = true;
    m_controller.redrawButton(*this);
}

void CaptionButton::mouseLeave()
{
    m_mouseIn = false;
    m_hot = false;
    m_controller.redrawButton(*this);
}

void CaptionButton::mouseDown(bool leftButton)
{
    if (!m_frame.enabled || !leftButton || m_down)
        return;
    setDown(true);
}

void CaptionButton::mouseUp(bool leftButton)
{
    if (!m_frame.enabled)
        return;
    // Worked out first, because setDown(false) clears m_down. Moving off the button clears m_hot,
    // so a release elsewhere cancels the press.
    const bool run = leftButton && m_down && m_hot;
    // The button is released before its command runs, which may close the form.
    if (leftButton)
        setDown(false);
    // Stays the last step: once the command has run, no member may be used.
    if (run)
        runCommand();
}

// Unlike the mouse methods this asks for no redraw; the caller has to repaint.
void CaptionButton::reset()
{
    m_hot = m_mouseIn = m_down = false;
}

void CaptionButton::runCommand()
{
    switch (m_frame.command) {
    case StdCommand::Close:
        // The controller stops tracking a button before the form closes. The commands that change
        // the window state, hide the form or open the menu do the same first; rolling up does not.
        m_controller.trackActiveButton(nullptr);
        m_controller.closeForm();
        break;
    case StdCommand::Maximize:
        m_controller.trackActiveButton(nullptr);
        // A toggle: the command that maximizes also restores, matching the glyph chosen by
        // inRestoreState.
        m_controller.setWindowState(m_controller.windowState() == FormWindowState::Maximized
                ? FormWindowState::Normal
                : FormWindowState::Maximized);
        break;
    case StdCommand::Minimize:
        m_controller.trackActiveButton(nullptr);
        m_controller.setWindowState(m_controller.windowState() == FormWindowState::Minimized
                ? FormWindowState::Normal
                : FormWindowState::Minimized);
        break;
    case StdCommand::RollUp:
        m_controller.setRolledUp(!m_controller.rolledUp());
        break;
    case StdCommand::MinimizeToTray:
        m_controller.trackActiveButton(nullptr);
        m_controller.windowStates().minimizeToTray();
        break;
    case StdCommand::SysMenu:
        // The system menu opens below the button.
        m_controller.trackActiveButton(nullptr);
        m_controller.popupSystemMenuBelow(m_frame.rect);
        break;
    case StdCommand::Default:
        // A button without a standard command raises only the object events.
        break;
    }
}

} // namespace skin
