// The clicks of the ribbon's quick buttons and MDI buttons and of the application menu's items.
// The items are no components, so the sweep raises their clicks as events that code assigns,
// through a stand-in for the item (ItemStandIn) with the item's keeper as what it belongs to.

#include "RibbonWays.h"

#include "ItemStandIn.h"
#include "WaySteps.h"

#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuItem.h"
#include "skin/ribbon/RibbonButton.h"
#include "skin/ribbon/RibbonNames.h"

#include <string>

namespace skin::sweep {

using tk::sweep::Way;

namespace {

template <typename Item>
void bindClick(tk::Component& raiser, std::function<void()> call)
{
    static_cast<Item&>(static_cast<ItemStandIn&>(raiser).item()).onClick = [call = std::move(call)](tk::Persistent*) { call(); };
}

} // namespace

void addItemWays(Sweep& sweep)
{
    const tk::ClassInfo& button = ItemStandIn::classNamed(std::string(ribbonNames::ribbonButtonClass));
    const tk::ClassInfo& item = ItemStandIn::classNamed(std::string(ribbonNames::appMenuItemClass));
    sweep.addCodeEvent(button, "OnClick", bindClick<RibbonButton>);
    sweep.addCodeEvent(item, "OnClick", bindClick<AppMenuItem>);

    sweep.addWays(button.name(), "OnClick", {
        { "Click", clicking(quickButtonSpot(plainButton)) },
        // An MDI button's click goes on to the quick buttons only while the ribbon is there.
        { "ClickMdiButton", clicking(mdiButtonSpot(0)), {}, {}, placeMdiCloseButton },
    });
    sweep.addWays(item.name(), "OnClick", {
        { "ClickCommand", clicking(menuItemSpot(commandItem)), showMenu },
        { "ReturnOnCommand", pressing(VK_RETURN), showMenuAndSelectCommand },
        { "SpaceOnCommand", pressing(VK_SPACE), showMenuAndSelectCommand },
    });
}

} // namespace skin::sweep
