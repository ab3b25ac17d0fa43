#pragma once
// What the toolkit's ways share: the raiser seen as a control, where the mouse goes to reach it
// or to stay clear of it, the focus put where a way starts from, and each family's ways.

#include "Scene.h"
#include "Sweep.h"

#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/WinControl.h"

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace tk::sweep {

Control& raiserControl(Scene& scene);
WinControl& raiserWindow(Scene& scene);
// The screen point where a click meant for the raiser lands: its middle, or for a control
// whose middle belongs to a window of the system's inside it (a combo box's edit field), a
// part of its own.
POINT raiserPoint(Scene& scene);
// The screen point of a page's tab.
POINT tabPoint(PageControl& pages, int index);
// Screen points that no control covers: in the scene's panel, and in the form's client area
// beside the panel.
POINT panelSpot(Scene& scene);
POINT formSpot(Scene& scene);
// A screen point that no window of the program covers: left of and below the case's form, left
// of the main form.
POINT offProgramSpot();

// Handles the messages that the input or call just queued.
void settleInput();
// Moves the mouse to a screen point and handles what that causes.
void moveAndSettle(POINT screen);
// Focuses the raiser, or the sibling, and handles what that causes.
void focusRaiser(Scene& scene);
void focusSibling(Scene& scene);
// Aligns the raiser and each control it lies in to fill its parent, so that a new size of the
// form reaches it.
void alignToForm(Scene& scene);
// A bigger form, as a program or the system sizes it.
void growForm(Scene& scene);
// The raiser's window sized by the system rather than through the control's bounds: OnResize
// runs from within the window's own size message, which the control goes on handling after it.
Way sizeWindow();
// The raiser's window moved and sized by the system at once: the move's message comes first
// and already finds the new size, so OnResize runs from within it.
Way moveAndSizeWindow();
// A program takes a picture of the control: it paints itself and its children into a bitmap.
void paintIntoBitmap(WinControl& control);
// Activates the program's main form, which deactivates the case's form.
void activateHost(Scene& scene);
// Shows another form of the program modal, as a program does from a handler, and ends it a
// while later: the case's form is disabled and deactivated as it shows (the focus leaves the
// form's controls), and activated again as it goes.
void showOtherFormModal(Scene& scene);

// The ways the focus enters and leaves a windowed control, and those of the key events (OnKeyDown,
// OnKeyUp, OnKeyPress): for classes that take some of them or add a step of their own.
std::vector<Way> focusEnteringWays();
// The ways a control is sized.
std::vector<Way> resizeWays();
std::vector<Way> focusLeavingWays();
std::vector<Way> keyWays(const std::string& event);
// Adds the scene's sibling (an edit in the raiser's panel, after the raiser) as a target of
// the name: a later sibling that a walk over the panel's children reaches after the raiser, or
// the control that has the focus.
std::function<void(Scene&)> siblingTarget(const std::string& name);
// Adds the deletion of the scene's panel by a handler that first moves the sibling onto the form
// and makes its window there: a child that outlives the panel it left, which a walk over the
// panel's children begun before must not reach.
std::function<void(Scene&)> panelKeepingSiblingTarget();
// The same with a label after the raiser in the panel that the handler moves onto the form: a
// later windowless child, which the panel paints after the raiser.
std::function<void(Scene&)> panelKeepingLabelTarget();
// Adds the deletion of the form by a handler that first moves the sibling into a form of the
// program's own with its window: a later child of the form that outlives it, which a walk over
// the form's children begun before must not reach.
std::function<void(Scene&)> formKeepingSiblingTarget();
// The ways a label sizes itself to its text (its parent's font, its caption, its wrapping),
// then the ways any control is sized.
std::vector<Way> labelResizeWays();
// The ways with `first` run before each one's own preparation.
std::vector<Way> preparedFirst(std::vector<Way> ways, std::function<void(Scene&)> first);
// The ways but the one named.
std::vector<Way> without(std::vector<Way> ways, const std::string& name);

// The families of the toolkit's ways, which addToolkitWays adds.
void addMouseWays(Sweep& sweep);
void addFocusWays(Sweep& sweep);
void addKeyWays(Sweep& sweep);
void addFormWays(Sweep& sweep);
void addMenuWays(Sweep& sweep);
void addListWays(Sweep& sweep);
void addEditWays(Sweep& sweep);
void addComponentWays(Sweep& sweep);

} // namespace tk::sweep
