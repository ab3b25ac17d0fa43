/*
 * Sends a tab's page and visibility changes through the ribbon that holds it, which moves the
 * selection and hides pages to match; a tab outside a ribbon just stores the value.
 */
#include "skin/ribbon/RibbonTab.h"

#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"
#include "skin/ribbon/RibbonPage.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace skin {

RibbonTab::RibbonTab(tk::Collection* collection)
    : tk::CollectionItem(nullptr)
{
    // It joins the collection only once it is whole: joining repaints the ribbon.
    setCollection(collection);
}

RibbonTab::~RibbonTab() = default;

const tk::ClassInfo& RibbonTab::staticClassInfo()
{
    using T = RibbonTab;
    static const tk::ClassInfo info(std::string(ribbonNames::ribbonTabClass), &tk::CollectionItem::staticClassInfo(),
        {
            tk::componentProperty<T>("Page", [](const T& tab) { return tab.page.get(); }, &T::setPage),
            tk::property<T>("Visible", [](const T& tab) { return tab.visible; }, &T::setVisible).defaultValue(true),
        });
    return info;
}

// Null also when the collection's owner is something other than a ribbon.
Ribbon* RibbonTab::ribbon() const { return collection() ? dynamic_cast<Ribbon*>(collection()->owner()) : nullptr; }

void RibbonTab::setPage(RibbonPage* value)
{
    if (Ribbon* owner = ribbon())
        owner->setTabPage(index(), value);
    else
        page.reset(value);
}

void RibbonTab::setVisible(bool value)
{
    // The ribbon finds the tab by its index; hiding the selected one passes the selection to
    // another visible tab, if there is one.
    if (Ribbon* owner = ribbon())
        owner->setTabVisible(index(), value);
    else
        visible = value;
}

void RibbonTab::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const RibbonTab*>(&source)) {
        // Goes through the setter, so a new page already on this tab's ribbon selects the tab;
        // visible is not copied.
        setPage(other->page.get());
        return;
    }
    tk::CollectionItem::assign(source);
}

} // namespace skin
