#pragma once
// Watches the component that owns an object over calls that run handlers: a handler may
// delete the owner, and with it the object (a viewer and its buffer, a material library and
// its textures). The owner is the nearest component up the chain of owners; an object that
// no component owns is never deleted that way. A handler may also delete an item of a
// collection on the way up (a library's material, with its texture and picture) while the
// component stays: the watch notes each such item, by its collection and its id, which no
// later item of that collection takes.

#include "toolkit/base/Collection.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"

#include <array>
#include <cstddef>

namespace engine {

class OwnerWatch {
public:
    explicit OwnerWatch(tk::Persistent* object)
    {
        for (; object && !dynamic_cast<tk::Component*>(object); object = object->owner()) {
            const auto* item = dynamic_cast<const tk::CollectionItem*>(object);
            if (item && item->collection()) {
                TK_ASSERT(m_itemCount < m_items.size(), "An owner watch follows at most four items of collections");
                m_items[m_itemCount++] = { item->collection(), item->id() };
            }
        }
        m_watched = object != nullptr;
        m_owner.reset(dynamic_cast<tk::Component*>(object));
    }

    // The owner, or an item between it and the object, was deleted since the watch began.
    bool gone() const
    {
        if (!m_watched)
            return false;
        if (!m_owner)
            return true;
        // From the outermost item in: a collection lives as long as what holds it, the owner
        // or the item further out.
        for (std::size_t i = m_itemCount; i > 0; --i) {
            if (!m_items[i - 1].collection->findItemId(m_items[i - 1].id))
                return true;
        }
        return false;
    }

private:
    struct Item {
        const tk::Collection* collection { nullptr };
        int id { 0 };
    };

    bool m_watched { false };
    tk::ComponentWatch<tk::Component> m_owner;
    // Nearest first. No owner chain in the engine has more than two.
    std::array<Item, 4> m_items {};
    std::size_t m_itemCount { 0 };
};

} // namespace engine
