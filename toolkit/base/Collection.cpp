/*
 * Keeps an ordered list of owned items and the two-way link between each item and its collection.
 * Joining and leaving go through CollectionItem::setCollection, which calls the collection's
 * insertItem and removeItem; an item's destructor takes the same way, so deleting an item is
 * enough to remove it from the list. Changes end in update() unless m_updateCount is above zero.
 */
#include "toolkit/base/Collection.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Writer.h"

#include <algorithm>

namespace tk {

CollectionItem::CollectionItem(Collection* collection)
{
    setCollection(collection);
}

CollectionItem::~CollectionItem()
{
    setCollection(nullptr);
}

const ClassInfo& CollectionItem::staticClassInfo()
{
    static const ClassInfo info("TCollectionItem", &Persistent::staticClassInfo(), {});
    return info;
}

void CollectionItem::setCollection(Collection* collection)
{
    if (collection == m_collection)
        return;
    if (m_collection)
        m_collection->removeItem(this);
    if (collection)
        collection->insertItem(this);
}

int CollectionItem::index() const
{
    if (!m_collection)
        return -1;
    const auto& items = m_collection->m_items;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void CollectionItem::setIndex(int index)
{
    const int current = this->index();
    if (current < 0 || index == current)
        return;
    auto& items = m_collection->m_items;
    // Clamped to the last place: 9 among four items means 3. Since the item is taken out before it
    // is put back, moving A to 2 in A B C D gives B C A D.
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    changed(true);
}

Persistent* CollectionItem::owner() const
{
    return m_collection;
}

std::string CollectionItem::namePath() const
{
    if (!m_collection)
        return className();
    return m_collection->namePath() + "[" + std::to_string(index()) + "]";
}

void CollectionItem::changed(bool allItems)
{
    if (m_collection && m_collection->m_updateCount == 0)
        m_collection->update(allItems ? nullptr : this);
}

Collection::Collection(ItemFactory factory, Persistent* owner)
    : m_factory(std::move(factory))
    , m_owner(owner)
{
}

Collection::~Collection()
{
    // Holds back update() for good while the items, each removing itself through its destructor,
    // empty the list.
    m_updateCount = 1;
    while (!m_items.empty())
        delete m_items.back();
}

const ClassInfo& Collection::staticClassInfo()
{
    static const ClassInfo info("TCollection", &Persistent::staticClassInfo(), {});
    return info;
}

CollectionItem* Collection::item(int index) const
{
    if (index < 0 || index >= count())
        throw listIndexError(index);
    return m_items[static_cast<size_t>(index)];
}

CollectionItem* Collection::add()
{
    CollectionItem* item = m_factory(*this);
    // A factory may leave the new item unattached; one whose constructor has attached it isn't
    // inserted twice.
    if (item->m_collection != this)
        item->setCollection(this);
    return item;
}

CollectionItem* Collection::insert(int index)
{
    CollectionItem* item = add();
    item->setIndex(index);
    return item;
}

void Collection::remove(int index)
{
    delete item(index);
}

void Collection::clear()
{
    if (m_items.empty())
        return;
    beginUpdate();
    while (!m_items.empty())
        delete m_items.back();
    endUpdate();
}

CollectionItem* Collection::findItemId(int id) const
{
    for (CollectionItem* item : m_items)
        if (item->m_id == id)
            return item;
    return nullptr;
}

bool Collection::equals(const Collection& other) const
{
    if (count() != other.count())
        return false;
    for (int i = 0; i < count(); ++i) {
        const CollectionItem& mine = *m_items[static_cast<size_t>(i)];
        const CollectionItem& theirs = *other.m_items[static_cast<size_t>(i)];
        if (&mine.classInfo() != &theirs.classInfo())
            return false;
        MemoryStream a;
        MemoryStream b;
        Writer(a).writeProperties(mine);
        Writer(b).writeProperties(theirs);
        if (a.bytes() != b.bytes())
            return false;
    }
    return true;
}

void Collection::endUpdate()
{
    // Just the outermost call reports, once for the whole batch; a surplus call is ignored.
    if (m_updateCount > 0 && --m_updateCount == 0)
        changed();
}

void Collection::assign(const Persistent& source)
{
    const auto* other = dynamic_cast<const Collection*>(&source);
    if (!other) {
        Persistent::assign(source);
        return;
    }
    // Clearing first would free the very items that were to be copied.
    if (other == this)
        return;
    // The count is held across clear() and the copying, so both lead to one report at the end. If
    // a copy throws, the count is still released, and the items copied so far remain.
    beginUpdate();
    try {
        clear();
        for (const CollectionItem* item : other->m_items)
            add()->assign(*item);
    } catch (...) {
        endUpdate();
        throw;
    }
    endUpdate();
}

std::string Collection::namePath() const
{
    // An owner path Grid1 and a property name Columns give Grid1.Columns, and the item at 2 is
    // then Grid1.Columns[2].
    const std::string ownerPath = m_owner ? m_owner->namePath() : std::string();
    if (ownerPath.empty() || m_propertyName.empty())
        return className();
    return ownerPath + "." + m_propertyName;
}

void Collection::update(CollectionItem*)
{
}

void Collection::changed()
{
    if (m_updateCount == 0)
        update(nullptr);
}

void Collection::insertItem(CollectionItem* item)
{
    m_items.push_back(item);
    item->m_collection = this;
    // The counter isn't reset by clear(): after items 0 to 2 are cleared, the next gets 3. An item
    // moved to another collection takes a new ID there.
    item->m_id = m_nextId++;
    // For an item that joins from its constructor this runs before the derived part exists, so
    // update() can't count on that part yet.
    changed();
}

void Collection::removeItem(CollectionItem* item)
{
    std::erase(m_items, item);
    item->m_collection = nullptr;
    changed();
}

} // namespace tk
