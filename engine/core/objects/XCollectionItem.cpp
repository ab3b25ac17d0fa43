/*
 * Ties a named item to the collection that holds it. Owner, position and path are worked out from
 * m_collection on request, so they follow each move; a free item has a null m_collection, no owner
 * and index -1. Deleting an item directly takes it out of its collection, so no pointer to it
 * stays in the list.
 */
#include "engine/core/objects/XCollectionItem.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/ItemClass.h"
#include "engine/core/objects/XCollection.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

namespace engine {

const tk::ClassInfo& XCollectionItem::staticClassInfo()
{
    static const tk::ClassInfo info("TXCollectionItem", &tk::Persistent::staticClassInfo(), {});
    return info;
}

XCollectionItem::~XCollectionItem()
{
    if (m_collection)
        m_collection->detach(this);
}

const ItemClass& XCollectionItem::staticItemClass()
{
    static const ItemClass itemClass(staticClassInfo(), ItemClass::factoryOf<XCollectionItem>());
    return itemClass;
}

const tk::ClassInfo& XCollectionItem::classInfo() const
{
    return itemClass().classInfo();
}

tk::Persistent* XCollectionItem::owner() const
{
    return m_collection;
}

int XCollectionItem::index() const
{
    // Each call searches the list, so the cost grows with the number of items.
    return m_collection ? m_collection->indexOf(this) : -1;
}

void XCollectionItem::moveUp()
{
    const int position = index();
    // A free item has index -1 and fails this test, so m_collection is not null inside.
    if (position > 0)
        m_collection->exchange(position, position - 1);
}

void XCollectionItem::moveDown()
{
    const int position = index();
    // The first test must stay first: it stops a free item before m_collection is used.
    if (position >= 0 && position < m_collection->count() - 1)
        m_collection->exchange(position, position + 1);
}

std::string XCollectionItem::namePath() const
{
    if (!m_collection)
        return tk::Persistent::namePath();
    // The third item of an ownerless collection gets its class name followed by [2].
    return m_collection->namePath() + "[" + std::to_string(index()) + "]";
}

void XCollectionItem::assign(const tk::Persistent& source)
{
    // Just the name is copied; the item keeps its own collection and position.
    if (const auto* item = dynamic_cast<const XCollectionItem*>(&source))
        m_name = item->m_name;
    else
        tk::Persistent::assign(source);
}

void XCollectionItem::writeToFiler(tk::Writer& writer) const
{
    // This 0 is the version that readFromFiler expects ahead of the name.
    writer.writeInteger(0);
    writer.writeString(m_name);
}

void XCollectionItem::readFromFiler(tk::Reader& reader)
{
    const int version = reader.readInteger();
    if (version != 0)
        reader.error(className() + ": unknown archive version " + std::to_string(version));
    setName(reader.readString());
}

} // namespace engine
