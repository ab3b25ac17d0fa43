/*
 * Stores items of a fixed byte size in one raw memory block, as the base for typed lists. The
 * count of items in use never exceeds the capacity, and the capacity never exceeds m_room, the
 * number of items the block can hold. Growth goes through setCapacity, which calls reallocate when
 * the block must change. Items are moved and copied as plain bytes, so no constructor or
 * destructor runs for them. For storage, writeToFiler and readFromFiler handle a binary image,
 * which the "Items" property carries as hexadecimal text.
 */
#include "engine/core/objects/BaseList.h"

#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Conversions.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <typeinfo>
#include <vector>

namespace engine {

const tk::ClassInfo& BaseList::staticClassInfo()
{
    static const tk::ClassInfo info("TBaseList", &PersistentObject::staticClassInfo(), {});
    return info;
}

BaseList::BaseList(int itemSize)
    : m_itemSize(itemSize)
{
}

BaseList::~BaseList()
{
    releaseBuffer();
}

const std::string& BaseList::tagString() const
{
    // Gives the returned reference something lasting to point to when no tag is set.
    static const std::string none;
    return m_tagString ? *m_tagString : none;
}

void BaseList::setTagString(const std::string& text)
{
    if (text.empty())
        m_tagString.reset();
    else if (m_tagString)
        *m_tagString = text;
    else
        m_tagString = std::make_unique<std::string>(text);
}

void BaseList::releaseBuffer()
{
    // Memory taken over by useMemory belongs to the caller and must not be freed here. Capacity
    // and room are left for the calling method to update.
    if (!m_externalMemory)
        std::free(m_buffer);
    m_buffer = nullptr;
    m_externalMemory = false;
}

void BaseList::setCount(int count)
{
    TK_ASSERT(count >= 0, "Assertion failure");
    if (count > m_capacity)
        setCapacity(count);
    // Slots past the old count may still hold bytes of removed items, for instance after flush, so
    // they are cleared even when no new memory is needed.
    if (count > m_count && m_setCountResetsMemory)
        std::memset(itemAddress(m_count), 0, static_cast<std::size_t>(count - m_count) * m_itemSize);
    m_count = count;
    changed();
}

void BaseList::setCapacity(int capacity)
{
    TK_ASSERT(capacity >= 0, "Assertion failure");
    if (capacity == m_capacity)
        return;
    // Shrinking below the count drops the last items.
    const int kept = std::min(m_count, capacity);
    if (capacity == 0) {
        releaseBuffer();
        m_room = 0;
    } else if (capacity > m_room || capacity < m_capacity || m_externalMemory) {
        // Growing past the room takes half as much again, so that a list grown to exactly what
        // it needs, an item at a time, is moved a few times and not at every step; shrinking
        // gives the memory back.
        const std::int64_t grown = std::max<std::int64_t>(capacity, m_room + std::int64_t { m_room } / 2);
        // With a room of 100, a request for 101 takes 150 and one for 400 takes 400. The 64-bit
        // sum cannot overflow and is then capped at the largest int.
        const std::int64_t room =
            capacity > m_room ? std::min<std::int64_t>(grown, std::numeric_limits<int>::max()) : capacity;
        reallocate(static_cast<int>(room), kept);
    }
    // New room starts zeroed so that nothing ever reads stale memory, unless the owner writes
    // every item it adds (then zeroing would only double the writes).
    if (capacity > m_capacity && m_setCountResetsMemory)
        std::memset(itemAddress(m_capacity), 0, static_cast<std::size_t>(capacity - m_capacity) * m_itemSize);
    // The capacity is what was asked for, not the larger room; later requests up to m_room then
    // need no move.
    m_capacity = capacity;
    m_count = kept;
    changed();
}

void BaseList::reallocate(int room, int kept)
{
    const std::size_t bytes = static_cast<std::size_t>(room) * m_itemSize;
    unsigned char* buffer = nullptr;
    // Borrowed memory cannot be handed to realloc, so the kept items are copied into a new block
    // that the list owns.
    if (m_externalMemory) {
        buffer = static_cast<unsigned char*>(std::malloc(bytes));
        if (buffer)
            std::memcpy(buffer, m_buffer, static_cast<std::size_t>(kept) * m_itemSize);
    } else {
        buffer = static_cast<unsigned char*>(std::realloc(m_buffer, bytes));
    }
    // Throws before any field changes; a failed realloc leaves the old block valid, so the list
    // keeps its items.
    if (!buffer)
        throw std::bad_alloc();
    m_externalMemory = false;
    m_buffer = buffer;
    m_room = room;
}

void BaseList::addNulls(int count)
{
    if (count <= 0)
        return;
    if (m_count + count > m_capacity)
        setCapacity(m_count + count);
    // Clears the slots whatever m_setCountResetsMemory says, since the caller asked for zeroed
    // items.
    std::memset(itemAddress(m_count), 0, static_cast<std::size_t>(count) * m_itemSize);
    m_count += count;
    changed();
}

void BaseList::insertNulls(int index, int count)
{
    if (count <= 0)
        return;
    if (m_count + count > m_capacity)
        setCapacity(m_count + count);
    // Inserting 2 items at index 1 of 5 moves items 1 to 4 up to 3 to 6, then clears slots 1 and
    // 2. The ranges overlap, hence memmove.
    if (index < m_count)
        std::memmove(itemAddress(index + count), itemAddress(index), static_cast<std::size_t>(m_count - index) * m_itemSize);
    std::memset(itemAddress(index), 0, static_cast<std::size_t>(count) * m_itemSize);
    m_count += count;
    changed();
}

void BaseList::adjustCapacityToAtLeast(int capacity)
{
    if (m_capacity < capacity)
        setCapacity(capacity);
}

void BaseList::useMemory(void* memory, int bytes)
{
    // Rounds down to whole items. If the current items do not fit, the call returns and the list
    // stays on its old memory.
    const int capacity = bytes / m_itemSize;
    if (capacity < m_count)
        return;
    auto* buffer = static_cast<unsigned char*>(memory);
    // The items must be copied before releaseBuffer frees their block. The caller has to keep the
    // new memory alive for as long as the list uses it.
    if (m_count > 0)
        std::memmove(buffer, m_buffer, static_cast<std::size_t>(dataSize()));
    releaseBuffer();
    m_buffer = buffer;
    m_externalMemory = true;
    m_capacity = capacity;
    m_room = capacity;
    changed();
}

void BaseList::flush()
{
    // Keeps the block for refilling, whereas clear gives it up.
    m_count = 0;
    changed();
}

void BaseList::clear()
{
    m_count = 0;
    setCapacity(0);
    changed();
}

void BaseList::removeAt(int index)
{
    removeItems(index, 1);
}

void BaseList::removeItems(int index, int count)
{
    if (count <= 0)
        return;
    // Needs index + count <= m_count, as the number of items behind the gap is cast to an unsigned
    // size. Removing 2 at index 1 of 6 moves items 3 to 5 down to 1; the capacity stays.
    std::memmove(itemAddress(index), itemAddress(index + count),
        static_cast<std::size_t>(m_count - index - count) * m_itemSize);
    m_count -= count;
    changed();
}

void BaseList::exchange(int index1, int index2)
{
    std::swap_ranges(itemAddress(index1), itemAddress(index1) + m_itemSize, itemAddress(index2));
    changed();
}

void BaseList::move(int currentIndex, int newIndex)
{
    if (currentIndex == newIndex)
        return;
    // The item is set aside because the shift overwrites its slot. Moving index 0 to 2 in A B C D
    // gives B C A D.
    std::vector<unsigned char> moved(itemAddress(currentIndex), itemAddress(currentIndex) + m_itemSize);
    if (currentIndex < newIndex)
        std::memmove(itemAddress(currentIndex), itemAddress(currentIndex + 1),
            static_cast<std::size_t>(newIndex - currentIndex) * m_itemSize);
    else
        std::memmove(itemAddress(newIndex + 1), itemAddress(newIndex),
            static_cast<std::size_t>(currentIndex - newIndex) * m_itemSize);
    std::memcpy(itemAddress(newIndex), moved.data(), moved.size());
    changed();
}

void BaseList::reverse()
{
    for (int low = 0, high = m_count - 1; low < high; ++low, --high)
        exchange(low, high);
    changed();
}

void BaseList::growFor(int needed)
{
    if (needed <= m_capacity)
        return;
    // Grows by the largest of the growth step, 1 and half the capacity: with a step of 16, a
    // capacity of 10 becomes 26 and one of 100 becomes 150.
    const std::int64_t step = std::max({ m_growthDelta, 1, m_capacity / 2 });
    const std::int64_t grown = std::max<std::int64_t>(needed, m_capacity + step);
    setCapacity(static_cast<int>(std::min<std::int64_t>(grown, std::numeric_limits<int>::max())));
}

int BaseList::appendSlot()
{
    // May move the block, so pointers to items taken earlier become invalid. The caller must fill
    // the slot whose index is returned.
    growFor(m_count + 1);
    changed();
    return m_count++;
}

int BaseList::appendReservedSlot()
{
    // Never grows: the capacity must have been reserved beforehand, for example with reserveMore.
    TK_ASSERT(m_count < m_capacity, "Assertion failure");
    changed();
    return m_count++;
}

void BaseList::insertSlot(int index)
{
    growFor(m_count + 1);
    // The opened slot still holds old bytes until the caller writes it.
    if (index < m_count)
        std::memmove(itemAddress(index + 1), itemAddress(index), static_cast<std::size_t>(m_count - index) * m_itemSize);
    ++m_count;
    changed();
}

void BaseList::reserveMore(int count)
{
    growFor(m_count + count);
}

void BaseList::assign(const tk::Persistent& source)
{
    const auto* list = dynamic_cast<const BaseList*>(&source);
    if (!list) {
        PersistentObject::assign(source);
        return;
    }
    if (list == this)
        return;
    setCapacity(list->m_count);
    m_growthDelta = list->m_growthDelta;
    setCount(m_capacity);
    setTagString(list->tagString());
    // Bytes are copied only between lists of exactly the same class, as another class may lay out
    // its items differently. Otherwise just the count, growth step and tag carry over here.
    if (typeid(*list) == typeid(*this) && m_count > 0)
        std::memcpy(m_buffer, list->m_buffer, static_cast<std::size_t>(dataSize()));
    changed();
}

void BaseList::defineProperties(tk::Filer& filer)
{
    PersistentObject::defineProperties(filer);
    filer.defineProperty(
        "Items",
        [this](tk::Reader& reader) {
            // The text is read whole before it is parsed, so a parsing error is reported with the
            // reader already past the value.
            const std::string text = reader.readString();
            try {
                setItemsText(text);
            } catch (const tk::Exception& e) {
                reader.error(std::string("Items: ") + e.what());
            }
        },
        [this](tk::Writer& writer) { writer.writeString(itemsText()); }, true);
}

void BaseList::writeToFiler(VirtualWriter& writer) const
{
    // The order is version, count, item size, raw items and an optional second version;
    // readFromFiler must read the same sequence.
    writer.writeInteger(0);
    writer.writeInteger(m_count);
    writer.writeInteger(m_itemSize);
    if (m_count > 0)
        writer.write(m_buffer, static_cast<std::size_t>(dataSize()));
    if (hasTrailingVersion())
        writer.writeInteger(0);
}

void BaseList::readFromFiler(VirtualReader& reader)
{
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    const int count = reader.readInteger();
    const int itemSize = reader.readInteger();
    if (itemSize != m_itemSize)
        reader.error(className() + ": item size " + std::to_string(itemSize) + " instead of " + std::to_string(m_itemSize));
    // Items go into a temporary first, so a read that throws leaves the list as it was.
    std::vector<unsigned char> items(reader.checkedCount(count, static_cast<std::size_t>(itemSize)) * m_itemSize);
    reader.read(items.data(), items.size());
    if (hasTrailingVersion()) {
        const int listVersion = reader.readInteger();
        if (listVersion != 0)
            raiseUnknownArchiveVersion(reader, listVersion);
    }
    setCapacity(count);
    if (count > 0)
        std::memcpy(m_buffer, items.data(), items.size());
    m_count = count;
    changed();
}

std::string BaseList::itemsText() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::string image = saveToString();
    std::string text;
    text.reserve(image.size() * 2);
    for (const char byte : image) {
        // A plain char may be negative, which would give a negative index into digits.
        const auto value = static_cast<unsigned char>(byte);
        text.push_back(digits[value >> 4]);
        text.push_back(digits[value & 0x0F]);
    }
    return text;
}

void BaseList::setItemsText(std::string_view text)
{
    if (text.size() % 2 != 0)
        throw tk::ReadError("Items text has an odd number of digits");
    std::string image(text.size() / 2, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) {
        const int high = tk::hexDigitValue(text[2 * i]);
        const int low = tk::hexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            throw tk::ReadError("Items text holds a character that is not a hexadecimal digit");
        // The high digit comes first: "3F" gives 3 * 16 + 15 = 63.
        image[i] = static_cast<char>(high * 16 + low);
    }
    // Loading starts only after the whole text has been decoded, so a bad digit leaves the list
    // untouched.
    loadFromString(image);
}

} // namespace engine
