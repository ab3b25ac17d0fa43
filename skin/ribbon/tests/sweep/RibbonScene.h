#pragma once
// What every case of the ribbon's sweep stands in: the case's form with a form controller and a
// skin data store (the targets Controller and Store, furnished to every form), and on the form a
// ribbon linked to both, with three tabs, two quick buttons (the second with a popup menu) and an
// application menu of two page items and a command. The scene's panel lies below the ribbon. The
// parts are found by their names on the form, so that a way and a check reach only what the
// handler left.

#include "Sweep.h"

namespace skin {
class AppMenu;
class FormController;
class Ribbon;
class SkinData;
class SkinPopupMenu;
} // namespace skin

namespace skin::sweep {

using tk::sweep::Scene;
using tk::sweep::Sweep;

// The tabs, quick buttons and menu items the scene's ribbon holds. Tab 0 is selected, and the
// menu's first page item shows its page.
constexpr int firstTab = 0, lastTab = 2;
constexpr int plainButton = 0, menuButton = 1;
constexpr int firstPageItem = 0, secondPageItem = 1, commandItem = 2;

// The parts of the case's form; null once they (or the form) went.
FormController* controllerOf(const Scene& scene);
SkinData* storeOf(const Scene& scene);
Ribbon* ribbonOf(const Scene& scene);
AppMenu* menuOf(const Scene& scene);
// The quick button's popup menu, and the application button's (set by a way that drops it down).
SkinPopupMenu* quickMenuOf(const Scene& scene);
SkinPopupMenu* appButtonMenuOf(const Scene& scene);

// The form controller and the store every case's form gets, and the placements of the ribbon's
// classes on the ribbon that the scene's form holds.
void addRibbonScenes(Sweep& sweep);

// The ribbon's MDI close button as the raiser, through its stand-in, with the ribbon as what it
// belongs to: the ribbon shows its MDI buttons as for a maximized child, and deleting the
// stand-in takes them away.
void placeMdiCloseButton(Scene& scene, const tk::ClassInfo& info);

// A ribbon page that a program put inside the ribbon's first tab page, aligned to fill it, as
// the raiser, with the tab page as what it belongs to: the tab page's new size aligns it.
void placeInTabPage(Scene& scene, const tk::ClassInfo& info);

// What is left after a case: a controller, ribbon or menu whose store went holds no skin data,
// and a ribbon left hides its menu and draws from the store, or in its default look once the
// store went.
void addRibbonChecks(Sweep& sweep);

} // namespace skin::sweep
