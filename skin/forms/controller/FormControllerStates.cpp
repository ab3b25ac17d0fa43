// The controller's window states: normal, maximized, minimized and rolled up, carried out by
// its state machine part.

#include "skin/forms/controller/FormController.h"

#include "skin/forms/controller/FrameStateMachine.h"

namespace skin {

FormWindowState FormController::windowState() const
{
    return m_states->windowState();
}

void FormController::setWindowState(FormWindowState state)
{
    m_states->setWindowState(state);
}

void FormController::changeWindowState(FormWindowState state)
{
    m_states->changeWindowState(state);
}

// doMinimize, doMaximize and doRestore differ only in the state they pass. They go through
// changeWindowState, not through setWindowState, which is a separate entry into the state machine.
void FormController::doMinimize()
{
    m_states->changeWindowState(FormWindowState::Minimized);
}

void FormController::doMaximize()
{
    m_states->changeWindowState(FormWindowState::Maximized);
}

void FormController::doRestore()
{
    m_states->changeWindowState(FormWindowState::Normal);
}

bool FormController::rolledUp() const
{
    return m_states->rolledUp();
}

void FormController::setRolledUp(bool rolledUp)
{
    // Setting the property and calling applyRollUp are the same operation; neither compares with
    // the current state here, so that is left to the state machine.
    m_states->applyRollUp(rolledUp);
}

void FormController::applyRollUp(bool rollUp)
{
    m_states->applyRollUp(rollUp);
}

int FormController::rollUpRealHeight() const
{
    return m_states->rollUpRealHeight();
}

tk::Point FormController::minimizedPosition() const
{
    // The state machine is asked only when there is a form; without one the answer is a default
    // point. The other calls here pass straight on without that test.
    return m_form ? m_states->minimizedPosition() : tk::Point {};
}

void FormController::arrangeMinimizedMdiChildren()
{
    m_states->arrangeMinimizedMdiChildren();
}

tk::Rect FormController::normalBoundsRect() const
{
    return m_states->normalBounds();
}

void FormController::moveForm(int left, int top)
{
    m_states->moveForm(left, top);
}

void FormController::setFormBounds(const tk::Rect& bounds)
{
    m_states->setFormBounds(bounds);
}

void FormController::checkAppLayeredBorders()
{
    m_states->checkAppLayeredBorders();
}

} // namespace skin
