/*
 * Ties an item's removal to a component's destruction, and keeps one class description per name
 * for such components.
 */
#include "ItemStandIn.h"

#include <map>
#include <memory>
#include <utility>

namespace skin::sweep {

ItemStandIn::ItemStandIn(const tk::ClassInfo& info, tk::Component& keeper, tk::CollectionItem& item,
    std::function<void()> removeItem)
    : tk::Component(nullptr)
    , m_info(info)
    , m_keeper(&keeper)
    , m_item(item)
    , m_removeItem(std::move(removeItem))
{
}

ItemStandIn::~ItemStandIn()
{
    // The removal works on the keeper, so it is skipped once that is gone or being destroyed.
    if (m_keeper && !m_keeper->hasState(tk::ComponentState::Destroying))
        m_removeItem();
}

const tk::ClassInfo& ItemStandIn::classNamed(const std::string& name)
{
    static std::map<std::string, std::unique_ptr<tk::ClassInfo>> classes;
    auto& info = classes[name];
    if (!info)
        info = std::make_unique<tk::ClassInfo>(name, &tk::Component::staticClassInfo(),
            std::vector<std::shared_ptr<const tk::PropertyInfo>> {});
    return *info;
}

} // namespace skin::sweep
