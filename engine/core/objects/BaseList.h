#pragma once
// A growable, contiguous buffer of fixed-size items that the engine hands to OpenGL as an
// array. Items are raw bytes here; typed lists (TypedList) give them their type. A change
// counter, revision(), moves with every change so owners can test for changes cheaply.
//
// Stream form: archive version 0, count, item size, the items' raw bytes, and for vector
// lists one more version 0. In forms the same image is the "Items" property, written as
// upper-case hexadecimal text.

#include "engine/core/objects/PersistentObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class BaseList : public PersistentObject {
public:
    ~BaseList() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int count() const { return m_count; }
    // Grows the capacity when needed; new items are zeroed when setCountResetsMemory(). Off,
    // the owner writes every item it adds, and neither this nor a larger capacity zeroes.
    void setCount(int count);
    int capacity() const { return m_capacity; }
    // Makes the capacity exactly `capacity` items, keeping those that fit. The buffer may hold
    // more: growing past it takes half as much again, so that growing by small exact steps
    // moves the items a few times only; shrinking gives the memory back. A list on external
    // memory moves its items into a buffer of its own.
    void setCapacity(int capacity);
    // The smallest step by which adding items grows the capacity; a larger list grows by half
    // its capacity, so that adding items one at a time costs a bounded number of copies each.
    int growthDelta() const { return m_growthDelta; }
    void setGrowthDelta(int delta) { m_growthDelta = delta; }
    bool setCountResetsMemory() const { return m_setCountResetsMemory; }
    void setSetCountResetsMemory(bool on) { m_setCountResetsMemory = on; }
    bool usesExternalMemory() const { return m_externalMemory; }
    const std::string& tagString() const;
    void setTagString(const std::string& text);
    std::uint32_t revision() const { return m_revision; }
    int itemSize() const { return m_itemSize; }
    int dataSize() const { return m_itemSize * m_count; }

    // Appends `count` zeroed items, growing the capacity to exactly what is needed.
    void addNulls(int count);
    void insertNulls(int index, int count);
    void adjustCapacityToAtLeast(int capacity);
    // Moves the items into caller-owned memory of `bytes` bytes, which the list then uses
    // until its capacity changes. Nothing happens when the memory is too small for the items.
    void useMemory(void* memory, int bytes);
    // Count 0, buffer kept.
    void flush();
    // Count 0, buffer released.
    void clear();
    // No range checks: the caller keeps indexes inside the list.
    void removeAt(int index);
    void removeItems(int index, int count);
    void exchange(int index1, int index2);
    void move(int currentIndex, int newIndex);
    void reverse();

    // From another list: capacity, count, growth delta and tag; the items themselves when
    // the source is of the same class.
    void assign(const tk::Persistent& source) override;
    void defineProperties(tk::Filer& filer) override;
    void writeToFiler(VirtualWriter& writer) const override;
    // Checks the whole image (version, item size, count against the data) before it
    // changes anything.
    void readFromFiler(VirtualReader& reader) override;

    // The "Items" text: the stream image in upper-case hexadecimal, two digits a byte.
    std::string itemsText() const;
    // Throws tk::ReadError for an odd length or a non-hexadecimal digit; the list is then
    // unchanged.
    void setItemsText(std::string_view text);

protected:
    explicit BaseList(int itemSize);

    unsigned char* itemAddress(int index) { return m_buffer + static_cast<std::size_t>(index) * m_itemSize; }
    const unsigned char* itemAddress(int index) const { return m_buffer + static_cast<std::size_t>(index) * m_itemSize; }
    // Makes room for one more item at the end (growing when full) and returns its index.
    int appendSlot();
    // Takes the next item of capacity the caller has reserved, without growing. A full list is
    // the caller's error: it raises rather than write past the buffer.
    int appendReservedSlot();
    // Makes room for one item at `index`, shifting the tail up.
    void insertSlot(int index);
    // Makes room for `count` more items.
    void reserveMore(int count);
    // Grows the capacity, when it is below `needed` items, to `needed` or by the larger of
    // growthDelta() and half the capacity, whichever is more.
    void growFor(int needed);
    void changed() { ++m_revision; }
    // Vector lists end their stream image with a version of their own.
    virtual bool hasTrailingVersion() const { return false; }

private:
    void releaseBuffer();
    // A buffer of its own for `room` items holding the first `kept` items.
    void reallocate(int room, int kept);

    unsigned char* m_buffer { nullptr };
    int m_count { 0 };
    int m_capacity { 0 };
    // The items the buffer holds, at least the capacity.
    int m_room { 0 };
    int m_growthDelta { 16 };
    int m_itemSize { 0 };
    bool m_setCountResetsMemory { true };
    bool m_externalMemory { false };
    std::uint32_t m_revision { 0 };
    // Null while the tag is empty: few lists carry one, and lists are made by the million.
    std::unique_ptr<std::string> m_tagString;
};

} // namespace engine
