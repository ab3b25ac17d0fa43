// The MDI tabs bar's list buttons: the one at the left drops down a radio item per tab, the
// one at the right (while some tab does not fit) an item per hidden tab; an item shows its
// child.

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"

#include <algorithm>

namespace skin {
void MdiTabsBar::bringChildUp(tk::Form& child)
{
    // The restore's handlers may delete the child.
    const tk::ComponentWatch<tk::Form> alive(&child);
    if (FormController* controller = FormController::ofForm(&child);
        controller && controller->windowState() == FormWindowState::Minimized)
        controller->setWindowState(FormWindowState::Normal);
    if (alive)
        child.show();
}

SkinMenuSpeedButton* MdiTabsBar::createListButton(tk::Align align, int arrow, SkinPopupMenu& menu, bool hiddenOnly)
{
    auto* button = new SkinMenuSpeedButton(this);
    button->setSkinDataName(std::string(controlNames::sections::resizeToolButton));
    button->setSkinData(skinData());
    button->drawStandardArrow = true;
    button->arrowType = arrow;
    button->setSkinPopupMenu(&menu);
    button->onShowTrackMenu = [this, &menu, hiddenOnly](tk::Persistent*) { fillListMenu(menu, hiddenOnly); };
    button->setWidth(mdiListButtonWidth);
    button->setAlign(align);
    button->setParent(this);
    return button;
}

void MdiTabsBar::deleteListButton(SkinMenuSpeedButton*& button)
{
    if (!button)
        return;
    SkinMenuSpeedButton* going = button;
    button = nullptr;
    going->hide();
    delete going;
}

void MdiTabsBar::fillListMenu(SkinPopupMenu& menu, bool hiddenOnly)
{
    menu.setComponentForm(parentForm());
    tk::MenuItem& items = menu.items();
    while (items.count() > 0)
        delete items.item(items.count() - 1);
    const std::string_view suffix = hiddenOnly ? mdiTabsHiddenListItemSuffix : mdiTabsListItemSuffix;
    for (const auto& tab : m_tabs) {
        if (!tab->child || (hiddenOnly && tab->visible))
            continue;
        // Unowned, so that children of the same name never clash; the menu frees them.
        auto* item = new tk::MenuItem(nullptr);
        item->setName(tab->child->name() + std::string(suffix));
        item->setCaption(tab->child->text());
        item->setRadioItem(true);
        item->setGroupIndex(0);
        item->setChecked(tab->active);
        tk::Form* child = tab->child;
        item->onClick = [this, child](tk::Persistent*) { listItemClick(child); };
        items.add(item);
    }
}

void MdiTabsBar::listItemClick(tk::Form* child)
{
    // The item stands for its own child, which is still one of the main form's if it still
    // has a tab (a destroyed child loses its tab).
    if (!m_skinForm || !m_skinForm->form() || tabIndex(child) < 0)
        return;
    const std::vector<tk::Form*> children = m_skinForm->form()->mdiChildren();
    if (std::find(children.begin(), children.end(), child) != children.end())
        bringChildUp(*child);
}

} // namespace skin
