#pragma once
// The typed face of a BaseList: items of one trivially copyable type, stored packed. `Base`
// is BaseList or a descendant that adds operations for a family of item types.

#include "engine/core/objects/BaseList.h"
#include "toolkit/base/Exception.h"

#include <cstring>
#include <initializer_list>
#include <span>
#include <type_traits>

namespace engine {

template <typename Item, typename Base = BaseList>
class TypedList : public Base {
    static_assert(std::is_trivially_copyable_v<Item>);

public:
    // The items as an array, valid until the capacity changes.
    Item* list() { return reinterpret_cast<Item*>(this->itemAddress(0)); }
    const Item* list() const { return reinterpret_cast<const Item*>(this->itemAddress(0)); }

    // No range checks: the caller keeps indexes inside the list.
    Item get(int index) const
    {
        Item item;
        std::memcpy(&item, this->itemAddress(index), sizeof(Item));
        return item;
    }
    void put(int index, const Item& item)
    {
        std::memcpy(this->itemAddress(index), &item, sizeof(Item));
        this->changed();
    }

    int add(const Item& item)
    {
        const int index = this->appendSlot();
        std::memcpy(this->itemAddress(index), &item, sizeof(Item));
        return index;
    }
    // Appends into capacity the caller has reserved (adjustCapacityToAtLeast()); never grows.
    int addNC(const Item& item)
    {
        const int index = this->appendReservedSlot();
        std::memcpy(this->itemAddress(index), &item, sizeof(Item));
        return index;
    }
    int push(const Item& item) { return add(item); }
    void insert(int index, const Item& item)
    {
        this->insertSlot(index);
        std::memcpy(this->itemAddress(index), &item, sizeof(Item));
    }
    // The last item, removed; `whenEmpty` for an empty list.
    Item pop(const Item& whenEmpty = Item {})
    {
        if (this->count() == 0)
            return whenEmpty;
        const Item item = get(this->count() - 1);
        this->removeAt(this->count() - 1);
        return item;
    }
    // The first item equal to `item`, -1 when there is none.
    int indexOf(const Item& item) const
    {
        for (int i = 0; i < this->count(); ++i)
            if (get(i) == item)
                return i;
        return -1;
    }
    int findOrAdd(const Item& item)
    {
        const int index = indexOf(item);
        return index >= 0 ? index : add(item);
    }
    // Removes the first item equal to `item`; nothing when there is none.
    void remove(const Item& item)
    {
        const int index = indexOf(item);
        if (index >= 0)
            this->removeAt(index);
    }

    void addValues(std::span<const Item> items)
    {
        if (items.empty())
            return;
        this->reserveMore(static_cast<int>(items.size()));
        const int first = this->count();
        this->setCount(first + static_cast<int>(items.size()));
        std::memcpy(this->itemAddress(first), items.data(), items.size_bytes());
    }
    void addValues(std::initializer_list<Item> items) { addValues(std::span<const Item>(items.begin(), items.size())); }
    // Appends all items of another list, growing the capacity to exactly what is needed.
    void addList(const TypedList& other)
    {
        if (other.count() == 0)
            return;
        this->adjustCapacityToAtLeast(this->count() + other.count());
        addValues(std::span<const Item>(other.list(), static_cast<std::size_t>(other.count())));
    }

protected:
    TypedList()
        : Base(sizeof(Item))
    {
    }

    // Takes list1's count and sets each item to blend(list1 item, list2 item); the two lists
    // must be of this item type (else nothing happens) and of equal count.
    template <typename Blend>
    void blendItems(const BaseList& list1, const BaseList& list2, Blend blend)
    {
        const auto* from = dynamic_cast<const TypedList*>(&list1);
        const auto* to = dynamic_cast<const TypedList*>(&list2);
        if (!from || !to)
            return;
        TK_ASSERT(from->count() == to->count(), "Assertion failure");
        this->setCapacity(from->count());
        this->setCount(from->count());
        for (int i = 0; i < this->count(); ++i)
            put(i, blend(from->get(i), to->get(i)));
    }
};

} // namespace engine
