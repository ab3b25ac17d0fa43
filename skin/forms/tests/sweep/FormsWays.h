#pragma once
// The ways the forms' sweep knows to raise the events of the skinned forms' classes, each group
// in a file of its own, and the placements of those classes in a case's skinned form.

#include "Input.h"
#include "Sweep.h"
#include "WayHelpers.h"

#include <string>
#include <vector>

namespace skin::sweep {

using tk::sweep::Scene;
using tk::sweep::Sweep;
using tk::sweep::Way;
// The toolkit's input and steps.
using tk::sweep::clickAt;
using tk::sweep::clickControl;
using tk::sweep::deletingOnCall;
using tk::sweep::inSuite;
using tk::sweep::moveAndSettle;
using tk::sweep::pressAt;
using tk::sweep::rightClickAt;
using tk::sweep::screenCentre;
using tk::sweep::settleInput;
using tk::sweep::withTargets;

// The form controller: its frame's objects and painting; activation and skin changes; its
// menus and short cuts; its window states, the tray and the MDI tabs bar.
void addControllerFrameWays(Sweep& sweep);
// The frame's own objects under the pointer, pressed and released, and the skin's animation
// playing.
void addControllerObjectWays(Sweep& sweep);
void addControllerActivationWays(Sweep& sweep);
void addControllerMenuWays(Sweep& sweep);
void addControllerStateWays(Sweep& sweep);
// The form's own events where its controller leads to them, and the ways a control aligned to
// fill a skinned form is resized.
void addSkinnedFormWays(Sweep& sweep);
std::vector<Way> alignedControlResizeWays();
// Presses on the caption's quick buttons and on a frame button with a menu, heard by the
// controller's events of the frame and of its menus.
void addQuickButtonWays(Sweep& sweep);
// The tray icon, the MDI tabs bar, the hint and the message dialog.
void addTrayWays(Sweep& sweep);
void addMdiTabsBarWays(Sweep& sweep);
void addHintAndDialogWays(Sweep& sweep);
// The menus the controller shows: a skinned popup menu and the main menu bar; the images menu,
// whose grid the skinned forms show.
void addSkinMenuWays(Sweep& sweep);
void addImagesMenuWays(Sweep& sweep);
// The ways a skinned popup menu closes. It opens as the way prepares, for the controller's
// handler, or as it raises, after the handler is bound, for the menu's own, which the menu takes
// as it opens.
enum class MenuOpens { InPreparation, InRaising };
std::vector<Way> menuCloseWays(MenuOpens opens);

} // namespace skin::sweep
