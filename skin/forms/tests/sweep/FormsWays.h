#pragma once
// The ways the forms' sweep knows to raise the events of the skinned forms' classes, each group
// in a file of its own, and the placements of those classes in a case's skinned form.

#include "Sweep.h"

#include <string>
#include <vector>

namespace skin::sweep {

using tk::sweep::Scene;
using tk::sweep::Sweep;
using tk::sweep::Way;

// The form controller: its frame's objects and painting; activation and skin changes; its
// menus and short cuts; its window states, the tray and the MDI tabs bar.
void addControllerFrameWays(Sweep& sweep);
void addControllerActivationWays(Sweep& sweep);
void addControllerMenuWays(Sweep& sweep);
void addControllerStateWays(Sweep& sweep);
// The tray icon, the MDI tabs bar, the hint and the message dialog.
void addTrayWays(Sweep& sweep);
void addMdiTabsBarWays(Sweep& sweep);
void addHintAndDialogWays(Sweep& sweep);
// The menus the controller shows: a skinned popup menu and the main menu bar.
void addMenuWays(Sweep& sweep);
// The toolkit's events of the skinned controls here, where the toolkit's ways do not reach them.
void addControlWaysWhereMissing(Sweep& sweep, const tk::ClassInfo& info);

// The ways of a skinned popup menu's closing, which its own handler and the controller's hear.
std::vector<Way> menuCloseWays();

} // namespace skin::sweep
