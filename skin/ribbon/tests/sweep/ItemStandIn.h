#pragma once
// A component that stands for an item of a collection (a ribbon's quick button, an application
// menu's item) as the raiser of a sweep's case: the sweep's raisers are components, and an item
// is none. It has a class of its own named after the item's class, so that its cases are named
// after the item; deleting it removes the item from what holds it, when that is still there.

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Collection.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/ComponentWatch.h"

#include <functional>
#include <string>

namespace skin::sweep {

class ItemStandIn : public tk::Component {
public:
    // `removeItem` removes the item from `keeper`, which holds it.
    ItemStandIn(const tk::ClassInfo& info, tk::Component& keeper, tk::CollectionItem& item, std::function<void()> removeItem);
    ~ItemStandIn() override;

    // A class derived from the component's, named `name`, with nothing published.
    static const tk::ClassInfo& classNamed(const std::string& name);
    const tk::ClassInfo& classInfo() const override { return m_info; }

    tk::CollectionItem& item() const { return m_item; }

private:
    const tk::ClassInfo& m_info;
    tk::ComponentWatch<tk::Component> m_keeper;
    tk::CollectionItem& m_item;
    std::function<void()> m_removeItem;
};

} // namespace skin::sweep
