/*
 * Owns its items through raw pointers and keeps two records in step: the pointer in m_items and
 * the item's back pointer m_collection. Items enter through append once their class has been
 * checked, and leave either through detach, which the item's destructor also calls, or through
 * deletions here that clear the back pointer first. Streaming numbers the classes by first
 * appearance, and reading rebuilds the same numbering as it goes. Loading and copying both create
 * an item inside the collection before filling it.
 */
#include "engine/core/objects/XCollection.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/ItemClass.h"
#include "engine/core/objects/ItemClassRegistry.h"
#include "engine/core/objects/XCollectionItem.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/Writer.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine {

const tk::ClassInfo& XCollection::staticClassInfo()
{
    static const tk::ClassInfo info("TXCollection", &tk::Persistent::staticClassInfo(), {});
    return info;
}

namespace {

// "XCOL" read as a little-endian integer.
constexpr std::int32_t signature = 0x4C4F4358;
constexpr int currentArchiveVersion = 1;

bool isInteger(tk::ValueType type)
{
    return type == tk::ValueType::Int8 || type == tk::ValueType::Int16 || type == tk::ValueType::Int32;
}

bool isText(tk::ValueType type)
{
    return type == tk::ValueType::String || type == tk::ValueType::LString || type == tk::ValueType::WString
        || type == tk::ValueType::Utf8String;
}

// The first value of a stream: the signature or, in older streams, the count. An integer
// is read as one, anything else as four raw bytes; a stream too short for either gives 0.
std::int32_t readLeadingValue(tk::Reader& reader)
{
    // The 0 of a failed read then serves as the item count, so readFromFiler takes an empty stream
    // for an empty collection.
    try {
        if (isInteger(reader.nextValue()))
            return reader.readInteger();
        unsigned char bytes[4];
        reader.stream().readBuffer(bytes, sizeof bytes);
        // The raw bytes 58 43 4F 4C combine to 0x4C4F4358, the signature.
        return static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8
            | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
    } catch (const tk::StreamError&) {
        return 0;
    }
}

} // namespace

XCollection::~XCollection()
{
    // The vector holds plain pointers, so its own destructor would free no item.
    clear();
}

XCollectionItem* XCollection::item(int index) const
{
    if (index < 0 || index >= count())
        throw tk::listIndexError(index);
    return m_items[static_cast<std::size_t>(index)];
}

const ItemClass& XCollection::itemsClass() const
{
    return XCollectionItem::staticItemClass();
}

bool XCollection::canAdd(const ItemClass& itemClass) const
{
    if (!itemClass.canAddTo(*this))
        return false;
    // Uniqueness is tested in both directions along the line of descent. Two different classes
    // derived from the same unique class do not block each other, as neither descends from the
    // other.
    return std::none_of(m_items.begin(), m_items.end(), [&itemClass](const XCollectionItem* item) {
        const ItemClass& present = item->itemClass();
        return (itemClass.uniqueItem() && present.inheritsFrom(itemClass))
            || (present.uniqueItem() && itemClass.inheritsFrom(present));
    });
}

// canAdd does not look at itemsClass(), so both conditions are joined here for create and
// readFromFiler.
bool XCollection::fits(const ItemClass& itemClass) const
{
    return itemClass.inheritsFrom(itemsClass()) && canAdd(itemClass);
}

// Checks nothing itself: the caller has tested the class and taken the item out of any former
// collection. An item left in two lists would be deleted twice.
void XCollection::append(XCollectionItem* item)
{
    item->m_collection = this;
    m_items.push_back(item);
}

void XCollection::detach(XCollectionItem* item)
{
    std::erase(m_items, item);
    item->m_collection = nullptr;
}

// Does no range check; moveUp and moveDown test the positions before they call it.
void XCollection::exchange(int index1, int index2)
{
    std::swap(m_items[static_cast<std::size_t>(index1)], m_items[static_cast<std::size_t>(index2)]);
}

int XCollection::add(XCollectionItem* item)
{
    // Both checks run before the item leaves its former collection, so a refused item stays where
    // it was.
    TK_ASSERT(item->itemClass().inheritsFrom(itemsClass()), "Assertion failure");
    TK_ASSERT(canAdd(item->itemClass()), "Assertion failure");
    // This can be the same collection: an item that passes the checks is then moved to the end.
    // Adding the first of three again returns index 2.
    if (item->m_collection)
        item->m_collection->detach(item);
    append(item);
    return count() - 1;
}

XCollectionItem& XCollection::create(const ItemClass& itemClass)
{
    TK_ASSERT(fits(itemClass), "Addition of " + itemClass.name() + " to " + className() + " rejected.");
    // Ownership passes from the factory's result to the list, which deletes the item later.
    XCollectionItem* item = itemClass.newItem().release();
    append(item);
    return *item;
}

XCollectionItem& XCollection::getOrCreate(const ItemClass& itemClass)
{
    TK_ASSERT(itemClass.inheritsFrom(itemsClass()), "Assertion failure");
    // A descendant counts as found, so the result may be of a more derived class than the one
    // asked for. Whether the class may join matters just when nothing is found, and create checks
    // that.
    XCollectionItem* found = getByClass(itemClass);
    return found ? *found : create(itemClass);
}

void XCollection::deleteItem(int index)
{
    TK_ASSERT(index >= 0 && index < count(), "Assertion failure");
    XCollectionItem* item = m_items[static_cast<std::size_t>(index)];
    // With the back pointer cleared, the item's destructor does not call detach, and the list
    // entry is gone before the item is.
    item->m_collection = nullptr;
    m_items.erase(m_items.begin() + index);
    delete item;
}

void XCollection::remove(XCollectionItem* item)
{
    // The search compares addresses without following them, so null or an item from elsewhere is
    // ignored.
    const int index = indexOf(item);
    if (index >= 0)
        deleteItem(index);
}

void XCollection::clear()
{
    // The list is emptied before the first delete, so code run by an item's destructor finds an
    // empty collection and not pointers to deleted items.
    std::vector<XCollectionItem*> items;
    items.swap(m_items);
    for (XCollectionItem* item : items) {
        item->m_collection = nullptr;
        delete item;
    }
}

int XCollection::indexOf(const XCollectionItem* item) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

int XCollection::indexOfClass(const ItemClass& itemClass) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
        [&itemClass](const XCollectionItem* item) { return item->itemClass().inheritsFrom(itemClass); });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

XCollectionItem* XCollection::getByClass(const ItemClass& itemClass) const
{
    const int index = indexOfClass(itemClass);
    return index < 0 ? nullptr : m_items[static_cast<std::size_t>(index)];
}

int XCollection::indexOfName(std::string_view name) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
        [name](const XCollectionItem* item) { return item->name() == name; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void XCollection::loaded()
{
    // An index is used because an item's loaded() may add to the collection, which could
    // invalidate an iterator. Items appended that way are told too, as the size is read again on
    // each pass.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->loaded();
}

void XCollection::writeToFiler(tk::Writer& writer) const
{
    // The member is mutable so that this const method can record the version it writes.
    m_archiveVersion = currentArchiveVersion;
    writer.writeInteger(signature);
    writer.writeInteger(currentArchiveVersion);
    writer.writeInteger(count());
    std::vector<const ItemClass*> classes;
    for (const XCollectionItem* item : m_items) {
        const ItemClass& itemClass = item->itemClass();
        // Classes are compared by address. Items of the classes Fire, Sound, Fire give the names
        // Fire and Sound, then the index 0.
        const auto named = std::find(classes.begin(), classes.end(), &itemClass);
        if (named == classes.end()) {
            writer.writeString(itemClass.name());
            classes.push_back(&itemClass);
        } else {
            writer.writeInteger(named - classes.begin());
        }
        item->writeToFiler(writer);
    }
}

const ItemClass& XCollection::readItemClass(tk::Reader& reader, std::vector<const ItemClass*>& classes) const
{
    // The type of the next value tells the two forms apart: text is a class named for the first
    // time, anything else is read as an index.
    if (isText(reader.nextValue())) {
        const std::string name = reader.readString();
        const ItemClass* itemClass = findItemClassByName(name);
        if (!itemClass)
            reader.error("Class " + name + " unknown. Add the relevant unit to your \"uses\".");
        // Names are appended in the order they are met, as in writeToFiler, so the indexes agree
        // on both sides.
        classes.push_back(itemClass);
        return *itemClass;
    }
    const int index = reader.readInteger();
    // An index can refer just to names already read: after two of them 0 and 1 are valid and 2 is
    // refused.
    if (index < 0 || index >= static_cast<int>(classes.size()))
        reader.error("Invalid classlistIndex: " + std::to_string(index));
    return *classes[static_cast<std::size_t>(index)];
}

void XCollection::readFromFiler(tk::Reader& reader)
{
    // The old items go before anything is read, so a bad header leaves the collection empty.
    clear();
    int itemCount = readLeadingValue(reader);
    // Version 0 marks a stream without the signature, where the leading value already was the
    // count.
    m_archiveVersion = 0;
    if (itemCount == signature) {
        m_archiveVersion = reader.readInteger();
        itemCount = reader.readInteger();
    }
    // Every item takes at least a byte, so a count beyond the stream's end is damage.
    if (itemCount < 0 || itemCount > reader.stream().remaining())
        reader.error("Invalid item count: " + std::to_string(itemCount));
    std::vector<const ItemClass*> classes;
    for (int i = 0; i < itemCount; ++i) {
        const ItemClass& itemClass = readItemClass(reader, classes);
        // create would refuse the class too, but as an assertion failure; testing here reports it
        // as a read error.
        if (!fits(itemClass))
            reader.error("Addition of " + itemClass.name() + " to " + className() + " rejected.");
        // An item cut short does not stay half read.
        XCollectionItem& item = create(itemClass);
        try {
            item.readFromFiler(reader);
        } catch (...) {
            // The item's destructor detaches it, so the list needs no separate repair before the
            // exception travels on.
            delete &item;
            throw;
        }
    }
}

void XCollection::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const XCollection*>(&source);
    // The classes must be identical: even a descendant of this collection's class is left to the
    // base version.
    if (!other || &other->classInfo() != &classInfo()) {
        tk::Persistent::assign(source);
        return;
    }
    // Without this return, clear() would delete the very items about to be copied.
    if (other == this)
        return;
    clear();
    // create applies the usual checks, so a refused class ends the copying and the copies made
    // until then stay.
    for (const XCollectionItem* item : other->m_items)
        create(item->itemClass()).assign(*item);
}

std::string XCollection::namePath() const
{
    if (m_owner) {
        const std::string ownerPath = m_owner->namePath();
        if (!ownerPath.empty())
            return ownerPath + ".XCollection";
    }
    return className();
}

} // namespace engine
