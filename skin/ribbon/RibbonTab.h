#pragma once
// A tab of the ribbon: the page it shows (whose caption is the tab's text) and whether it is
// shown, stored in the ribbon's tab collection; and what the last layout and the mouse made of
// it.

#include "toolkit/base/Collection.h"
#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

class Ribbon;
class RibbonPage;

class RibbonTab : public tk::CollectionItem {
public:
    explicit RibbonTab(tk::Collection* collection);
    ~RibbonTab() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The ribbon whose tab this is, null while it is in none.
    Ribbon* ribbon() const;
    // Copies the page of another tab.
    void assign(const tk::Persistent& source) override;

    // Forgotten when it goes. Set through the ribbon (Ribbon::setTabPage) to select the tab
    // with a page already on the ribbon.
    tk::ComponentWatch<RibbonPage> page;
    // Set through the ribbon (Ribbon::setTabVisible) to move the selection off a hidden tab.
    bool visible { true };
    // The mouse is over the tab.
    bool active { false };
    // In ribbon coordinates, from the last layout.
    tk::Rect itemRect {};

private:
    void setPage(RibbonPage* page);
    void setVisible(bool visible);
};

} // namespace skin
