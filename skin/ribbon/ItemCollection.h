#pragma once
// A collection of one item class that a ribbon or an application menu keeps and stores: its
// items by index as that class and walked in order, and every change of an item or of the list
// reported to the keeper.

#include "toolkit/base/Collection.h"

#include <functional>
#include <utility>

namespace skin {

template <typename Item>
class ItemCollection : public tk::Collection {
public:
    ItemCollection(tk::Persistent* owner, std::function<void()> onChange)
        : tk::Collection(factoryOf<Item>(), owner)
        , m_onChange(std::move(onChange))
    {
    }

    Item& at(int index) const { return *static_cast<Item*>(item(index)); }
    bool empty() const { return count() == 0; }
    Item& append() { return *static_cast<Item*>(add()); }

    // Walks the items as they stand when the walk begins.
    class Iterator {
    public:
        Iterator(const ItemCollection& items, int index)
            : m_items(&items)
            , m_index(index)
        {
        }
        Item* operator*() const { return &m_items->at(m_index); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const ItemCollection* m_items;
        int m_index;
    };
    Iterator begin() const { return { *this, 0 }; }
    Iterator end() const { return { *this, count() }; }

protected:
    void update(tk::CollectionItem*) override
    {
        if (m_onChange)
            m_onChange();
    }

private:
    std::function<void()> m_onChange;
};

} // namespace skin
