/*
 * Keeps raw pointers in a vector whose size is the capacity, with m_count marking the leading
 * slots in use. Slots past the count may still hold old pointers. Writing names a class once and
 * then refers to it by index; reading rebuilds that table in the same order, creates each object,
 * passes it to a callback and lets it read itself before adding it. A nested list keeps its own
 * table.
 */
#include "engine/core/objects/PersistentObjectList.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/QuickSort.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Exception.h"

#include <algorithm>

namespace engine {

const tk::ClassInfo& PersistentObjectList::staticClassInfo()
{
    static const tk::ClassInfo info("TPersistentObjectList", &PersistentObject::staticClassInfo(), {},
        factoryOf<PersistentObjectList>());
    return info;
}

using tk::ValueType;

PersistentObjectList::~PersistentObjectList()
{
    // A virtual call from a destructor stays in this class, so a descendant that owns its items
    // must free them in its own destructor.
    clear();
}

void PersistentObjectList::setCount(int count)
{
    TK_ASSERT(count >= 0, "Assertion failure");
    if (count > capacity())
        setCapacity(count);
    // Slots past the count can hold pointers of removed items: with 5 entries cut to 3 and set to
    // 5 again, slots 3 and 4 must come back null.
    if (count > m_count)
        std::fill(m_items.begin() + m_count, m_items.begin() + count, nullptr);
    m_count = count;
}

void PersistentObjectList::setCapacity(int capacity)
{
    TK_ASSERT(capacity >= 0, "Assertion failure");
    // Growing keeps the vector's own spare room, so a list grown a step at a time while it is
    // filled (as a reader does) is not copied at every step; shrinking gives the memory back.
    const bool shrinking = static_cast<std::size_t>(capacity) < m_items.size();
    m_items.resize(static_cast<std::size_t>(capacity), nullptr);
    if (shrinking)
        m_items.shrink_to_fit();
    // Entries cut off by a smaller capacity are dropped, not freed.
    m_count = std::min(m_count, capacity);
}

void PersistentObjectList::growIfFull()
{
    // A growth delta of zero or less still adds one slot, so slot m_count exists afterwards. The
    // default takes the capacity from 0 to 64, then 128.
    if (m_count == capacity())
        setCapacity(capacity() + std::max(m_growthDelta, 1));
}

int PersistentObjectList::add(tk::Persistent* item)
{
    growIfFull();
    m_items[static_cast<std::size_t>(m_count)] = item;
    return m_count++;
}

void PersistentObjectList::addNils(int count)
{
    if (count > 0)
        setCount(m_count + count);
}

int PersistentObjectList::addObjects(const PersistentObjectList& other)
{
    const int first = m_count;
    const int added = other.m_count;
    if (added == 0)
        return 0;
    // Iterators are taken only after this call, since growing may move the storage. With both
    // counts read beforehand, a list can also append itself.
    setCount(m_count + added);
    std::copy_n(other.m_items.begin(), added, m_items.begin() + first);
    return first;
}

void PersistentObjectList::removeObjects(const PersistentObjectList& other)
{
    for (int i = 0; i < other.m_count; ++i)
        remove(other.item(i));
}

void PersistentObjectList::insert(int index, tk::Persistent* item)
{
    growIfFull();
    // Shifts from the end backwards, so no entry is overwritten before it has moved. An index
    // equal to the count moves nothing and appends.
    std::move_backward(m_items.begin() + index, m_items.begin() + m_count, m_items.begin() + m_count + 1);
    m_items[static_cast<std::size_t>(index)] = item;
    ++m_count;
}

void PersistentObjectList::insertNils(int index, int count)
{
    if (count <= 0)
        return;
    const int oldCount = m_count;
    setCount(m_count + count);
    // With 5 entries, index 2 and count 3, old entries 2 to 4 move to 5 to 7 and slots 2 to 4
    // become null.
    std::move_backward(m_items.begin() + index, m_items.begin() + oldCount, m_items.begin() + m_count);
    std::fill_n(m_items.begin() + index, count, nullptr);
}

void PersistentObjectList::removeAt(int index)
{
    removeItems(index, 1);
}

void PersistentObjectList::removeItems(int index, int count)
{
    if (count <= 0)
        return;
    // The range must lie within the count, as nothing clamps it here. The vacated tail slots keep
    // their old pointers.
    std::move(m_items.begin() + index + count, m_items.begin() + m_count, m_items.begin() + index);
    m_count -= count;
}

void PersistentObjectList::exchange(int index1, int index2)
{
    std::swap(m_items[static_cast<std::size_t>(index1)], m_items[static_cast<std::size_t>(index2)]);
}

void PersistentObjectList::move(int currentIndex, int newIndex)
{
    if (currentIndex == newIndex)
        return;
    // The new index counts after the removal: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    tk::Persistent* moved = item(currentIndex);
    removeAt(currentIndex);
    insert(newIndex, moved);
}

PersistentObjectList& PersistentObjectList::expand()
{
    growIfFull();
    return *this;
}

int PersistentObjectList::indexOf(const tk::Persistent* item) const
{
    const auto end = m_items.begin() + m_count;
    const auto found = std::find(m_items.begin(), end, item);
    return found == end ? -1 : static_cast<int>(found - m_items.begin());
}

int PersistentObjectList::remove(const tk::Persistent* item)
{
    const int index = indexOf(item);
    if (index >= 0)
        removeAt(index);
    return index;
}

void PersistentObjectList::pack()
{
    const auto end = std::remove(m_items.begin(), m_items.begin() + m_count, nullptr);
    m_count = static_cast<int>(end - m_items.begin());
}

void PersistentObjectList::requiredCapacity(int capacity)
{
    if (this->capacity() < capacity)
        setCapacity(capacity);
}

tk::Persistent* PersistentObjectList::pop()
{
    if (m_count == 0)
        return nullptr;
    return m_items[static_cast<std::size_t>(--m_count)];
}

void PersistentObjectList::popAndFree()
{
    delete pop();
}

void PersistentObjectList::deleteAndFree(int index)
{
    tk::Persistent* freed = item(index);
    // Taken out before it is freed, so the object's destructor cannot meet itself in this slot.
    removeAt(index);
    delete freed;
}

void PersistentObjectList::deleteAndFreeItems(int index, int count)
{
    // Index 3 and count 10 in a list of 5 free entries 3 and 4. Each slot is nulled after its
    // delete, so later destructors that look at the list find no freed pointer there.
    const int end = std::min(index + count, m_count);
    for (int i = index; i < end; ++i) {
        delete m_items[static_cast<std::size_t>(i)];
        m_items[static_cast<std::size_t>(i)] = nullptr;
    }
    removeItems(index, end - index);
}

int PersistentObjectList::removeAndFree(tk::Persistent* item)
{
    const int index = remove(item);
    if (index >= 0)
        delete item;
    return index;
}

void PersistentObjectList::clear()
{
    m_items.clear();
    m_items.shrink_to_fit();
    m_count = 0;
}

void PersistentObjectList::clean()
{
    // The count drops before each delete, so the entry is already outside the list when its
    // destructor runs. Entries must be distinct objects or null.
    while (m_count > 0)
        delete m_items[static_cast<std::size_t>(--m_count)];
    clear();
}

void PersistentObjectList::sort(const Compare& compare)
{
    if (m_count > 1)
        quickSort(0, m_count - 1, compare);
}

void PersistentObjectList::quickSort(int left, int right, const Compare& compare)
{
    // partitionSort() calls back here for the left part and loops over the right one itself. Its
    // scans rely on the pivot to stop them, so compare must give a consistent order.
    partitionSort(
        left, right, [this](int i) { return item(i); }, compare, [this](int i, int j) { exchange(i, j); },
        [this, &compare](int low, int high) { quickSort(low, high, compare); });
}

void PersistentObjectList::raiseInvalidIndex() const
{
    throw tk::ListError("Invalid list index");
}

void PersistentObjectList::writeToFiler(VirtualWriter& writer) const
{
    writer.writeInteger(0);
    writer.writeListBegin();
    std::vector<const tk::ClassInfo*> classes;
    for (int i = 0; i < m_count; ++i) {
        const auto* object = dynamic_cast<const PersistentObject*>(item(i));
        if (!object) {
            // Null entries, and objects that cannot stream themselves, are stored as null:
            // an object reference means nothing outside this program.
            writer.writeBoolean(false);
            writer.writeInteger(0);
            continue;
        }
        const tk::ClassInfo* info = &object->classInfo();
        // Class infos match by address. Items of classes A, B, A are stored under name A, name B,
        // then index 0.
        const auto known = std::find(classes.begin(), classes.end(), info);
        if (known == classes.end()) {
            writer.writeString(info->name());
            classes.push_back(info);
        } else {
            writer.writeInteger(static_cast<int>(known - classes.begin()));
        }
        object->writeToFiler(writer);
    }
    writer.writeListEnd();
}

void PersistentObjectList::readFromFiler(VirtualReader& reader)
{
    readFromFilerWithEvent(reader, [this](PersistentObject* object) { afterObjectCreatedByReader(object); });
}

void PersistentObjectList::readCompleteItems(VirtualReader& reader, const std::string& itemKind)
{
    try {
        // The qualified call keeps a descendant whose readFromFiler() calls this method from
        // recursing; the afterObjectCreatedByReader() hook still reaches the descendant.
        PersistentObjectList::readFromFiler(reader);
        for (int i = 0; i < count(); ++i)
            if (!item(i))
                reader.error("A " + itemKind + " list holds an empty entry");
    } catch (...) {
        clean();
        throw;
    }
}

std::unique_ptr<PersistentObject> PersistentObjectList::readObjectOfClass(VirtualReader& reader,
    const tk::ClassInfo& info, const CreatedEvent& afterCreated)
{
    // A plain object list never frees its items, so one read as an item would leak what it
    // reads; lists that hold lists are descendants that free their children themselves.
    if (&info == &PersistentObjectList::staticClassInfo())
        reader.error("Class " + info.name() + " cannot be a list item");
    auto object = createPersistentObject(info);
    if (!object)
        reader.error("Class " + info.name() + " is not a persistent object");
    // Runs before reading, so the object can already be attached to its owner. If reading throws,
    // the unique_ptr frees the object, which has not yet entered the list.
    if (afterCreated)
        afterCreated(object.get());
    object->readFromFiler(reader);
    return object;
}

void PersistentObjectList::readFromFilerWithEvent(VirtualReader& reader, const CreatedEvent& afterCreated)
{
    const VirtualReader::NestingScope nesting(reader);
    // Old items are freed before even the version is read, so a failed read does not bring them
    // back.
    clean();
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    reader.readListBegin();
    std::vector<const tk::ClassInfo*> classes;
    while (!reader.endOfList()) {
        switch (reader.nextValue()) {
        case ValueType::Int8:
        case ValueType::Int16:
        case ValueType::Int32: {
            const int index = reader.readInteger();
            // Only classes already named in this list can be referred to: after two names, 0 and 1
            // are valid.
            if (index < 0 || index >= static_cast<int>(classes.size()))
                reader.error("Broken ObjectList archive: class index " + std::to_string(index));
            add(readObjectOfClass(reader, *classes[static_cast<std::size_t>(index)], afterCreated).release());
            break;
        }
        case ValueType::String:
        case ValueType::LString:
        case ValueType::WString:
        case ValueType::Utf8String: {
            const tk::ClassInfo& info = tk::findClass(reader.readString());
            // Recorded before the item is read, in the writer's order, so later indexes mean the
            // same class.
            classes.push_back(&info);
            add(readObjectOfClass(reader, info, afterCreated).release());
            break;
        }
        case ValueType::False:
        case ValueType::True:
            reader.readBoolean();
            // Whatever reference the writer stored cannot point at anything here.
            reader.readInteger();
            add(nullptr);
            break;
        default:
            reader.error("Broken ObjectList archive");
        }
    }
    reader.readListEnd();
}

} // namespace engine
