#pragma once
// A growable list of object pointers that streams its items by class name. The list does not
// own its items implicitly: clear(), removeAt(), remove(), pop() and the destructor leave
// them alone; only the "...AndFree" operations, clean() and reading free them.
//
// Stream form: archive version 0, list begin, then per entry either the class name (its
// first occurrence in this list) or the index of the class among those already named,
// followed by the object's own data; a null entry is False and 0. A list end closes it.

#include "engine/core/objects/PersistentObject.h"
#include "toolkit/base/Exception.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class PersistentObjectList : public PersistentObject {
public:
    using Compare = std::function<int(tk::Persistent*, tk::Persistent*)>;
    using CreatedEvent = std::function<void(PersistentObject*)>;

    PersistentObjectList() = default;
    ~PersistentObjectList() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int count() const { return m_count; }
    // New entries are null; shrinking only lowers the count.
    void setCount(int count);
    int capacity() const { return static_cast<int>(m_items.size()); }
    // Exactly `capacity` entries; the count drops to it when larger.
    void setCapacity(int capacity);
    int growthDelta() const { return m_growthDelta; }
    void setGrowthDelta(int delta) { m_growthDelta = delta; }

    // No range checks: the caller keeps indexes inside the list.
    tk::Persistent* item(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    void setItem(int index, tk::Persistent* item) { m_items[static_cast<std::size_t>(index)] = item; }
    tk::Persistent* first() const { return item(0); }
    tk::Persistent* last() const { return item(m_count - 1); }
    tk::Persistent* const* list() const { return m_items.data(); }

    int add(tk::Persistent* item);
    void addNils(int count);
    // Appends the other list's entries; returns the index of the first (0 for an empty one).
    int addObjects(const PersistentObjectList& other);
    void removeObjects(const PersistentObjectList& other);
    void insert(int index, tk::Persistent* item);
    void insertNils(int index, int count);
    void removeAt(int index);
    void removeItems(int index, int count);
    void exchange(int index1, int index2);
    void move(int currentIndex, int newIndex);
    PersistentObjectList& expand();
    int indexOf(const tk::Persistent* item) const;
    // Removes the first occurrence; returns its former index or -1.
    int remove(const tk::Persistent* item);
    // Removes every null entry, keeping the order of the rest.
    void pack();
    void requiredCapacity(int capacity);
    void push(tk::Persistent* item) { add(item); }
    // The last entry, removed; null when empty.
    tk::Persistent* pop();
    void popAndFree();
    void deleteAndFree(int index);
    // Frees the objects of index .. min(index + count, count()) - 1 and removes them.
    void deleteAndFreeItems(int index, int count);
    int removeAndFree(tk::Persistent* item);
    // Count and capacity 0; the items are not freed.
    virtual void clear();
    // Frees every item, last first, then clear().
    virtual void clean();
    // Unstable quicksort by `compare` (negative: first before second).
    void sort(const Compare& compare);

    // Raises tk::ListError "Invalid list index".
    [[noreturn]] void raiseInvalidIndex() const;

    void writeToFiler(VirtualWriter& writer) const override;
    // Frees the current items, then reads new ones, calling afterObjectCreatedByReader() for
    // each before it reads itself. On failure the items read so far stay in the list.
    void readFromFiler(VirtualReader& reader) override;
    void readFromFilerWithEvent(VirtualReader& reader, const CreatedEvent& afterCreated);

protected:
    // Lets descendants attach each new item to its owner before it reads itself.
    virtual void afterObjectCreatedByReader(PersistentObject*) {}
    // For lists whose items must all be there: the list's reading, where an empty entry is
    // a read error ("A <itemKind> list holds an empty entry"), and after any failure the
    // list frees what it read, so that no half-read item stays.
    void readCompleteItems(VirtualReader& reader, const std::string& itemKind);
    // The item the reader created, when it is an Item; else a read error naming its class.
    template <class Item>
    static Item& createdItem(PersistentObject* object, const std::string& itemKind)
    {
        auto* item = dynamic_cast<Item*>(object);
        if (!item)
            throw tk::ReadError("Class " + object->className() + " is not a " + itemKind);
        return *item;
    }

private:
    void growIfFull();
    void quickSort(int left, int right, const Compare& compare);
    std::unique_ptr<PersistentObject> readObjectOfClass(VirtualReader& reader, const tk::ClassInfo& info,
        const CreatedEvent& afterCreated);

    std::vector<tk::Persistent*> m_items; // size() is the capacity
    int m_count { 0 };
    int m_growthDelta { 64 };
};

} // namespace engine
