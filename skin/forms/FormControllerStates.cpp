// The controller's window states: normal, maximized, minimized and rolled up, carried out by
// its placement part.

#include "skin/forms/FormController.h"

#include "skin/forms/FramePlacement.h"
#include "skin/forms/FrameWindow.h"

namespace skin {

FormWindowState FormController::windowState() const
{
    // The placement part is dereferenced here and in the other state methods without a test, so it
    // must exist before any of them is called.
    return m_placement->windowState();
}

void FormController::setWindowState(FormWindowState state)
{
    m_placement->setWindowState(state);
}

void FormController::changeWindowState(FormWindowState state)
{
    m_placement->setWindowState(state);
}

void FormController::doMinimize()
{
    m_placement->setWindowState(FormWindowState::Minimized);
}

void FormController::doMaximize()
{
    m_placement->setWindowState(FormWindowState::Maximized);
}

void FormController::doRestore()
{
    m_placement->setWindowState(FormWindowState::Normal);
}

bool FormController::rolledUp() const
{
    return m_placement->rolledUp();
}

void FormController::setRolledUp(bool rolledUp)
{
    applyRollUp(rolledUp);
}

void FormController::applyRollUp(bool rollUp)
{
    m_placement->setRolledUp(rollUp);
}

int FormController::rollUpRealHeight() const
{
    // Reads the height the window has at the moment of the call, so the answer changes with each
    // resize; without a form it is 0.
    return m_form ? windowSize(m_form).height : 0;
}

bool FormController::minimizeDefault() const
{
    return m_minimizeDefault;
}

void FormController::setMinimizeDefault(bool minimizeDefault)
{
    m_minimizeDefault = minimizeDefault;
}

tk::Point FormController::minimizedPosition() const
{
    // The window sits in the bottom-left corner of the monitor area, raised by its minimum height:
    // a bottom of 1040 and a minimum height of 30 give a top of 1010.
    const tk::Rect work = m_placement->monitorArea(false);
    return { work.left, work.bottom - m_placement->minimumSize().height };
}

void FormController::arrangeMinimizedMdiChildren()
{
}

tk::Rect FormController::normalBoundsRect() const
{
    return m_form ? windowBounds(m_form) : tk::Rect {};
}

void FormController::moveForm(int left, int top)
{
    // SWP_NOSIZE makes the two zeros after the position ignored, and SWP_NOZORDER does the same
    // for the null window before it. Without SWP_NOACTIVATE the move would also activate the form.
    if (m_form)
        SetWindowPos(m_form->handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormController::setFormBounds(const tk::Rect& bounds)
{
    // SetWindowPos takes a width and height, not a right and bottom edge, hence the conversion
    // from the rectangle.
    if (m_form)
        SetWindowPos(m_form->handle(), nullptr, bounds.left, bounds.top, bounds.width(), bounds.height(),
            SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormController::checkAppLayeredBorders()
{
}

} // namespace skin
