/*
 * Builds the class descriptions that let collections create and stream the test items, and
 * registers them. Each description is a pair of function-local statics, made on the first call and
 * kept for the rest of the run, so references to them stay valid. Registration calls these
 * functions and thereby makes sure the descriptions exist.
 */
#include "TestItems.h"

#include "engine/core/objects/ItemClassRegistry.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

namespace engine::test {

namespace {

class UniqueItemClass : public ItemClass {
public:
    using ItemClass::ItemClass;
    bool uniqueItem() const override { return true; }
};

} // namespace

const ItemClass& ItemA::staticItemClass()
{
    // Order matters: the item class is built from this class info, so the info has to be
    // initialised first.
    static const tk::ClassInfo info("TItemA", &XCollectionItem::staticClassInfo(), {});
    static const ItemClass itemClass(info, ItemClass::factoryOf<ItemA>());
    return itemClass;
}

const ItemClass& ItemB::staticItemClass()
{
    static const tk::ClassInfo info("TItemB", &XCollectionItem::staticClassInfo(), {});
    static const ItemClass itemClass(info, ItemClass::factoryOf<ItemB>());
    return itemClass;
}

void ItemB::assign(const tk::Persistent& source)
{
    // A source of another item class still goes through the base assignment, but the number here
    // is left as it was.
    XCollectionItem::assign(source);
    if (const auto* item = dynamic_cast<const ItemB*>(&source))
        m_value = item->m_value;
}

void ItemB::writeToFiler(tk::Writer& writer) const
{
    XCollectionItem::writeToFiler(writer);
    writer.writeInteger(m_value);
}

void ItemB::readFromFiler(tk::Reader& reader)
{
    // Reads in the order writeToFiler wrote: base data first, then the number. Swapping them on
    // one side only would misread the stream.
    XCollectionItem::readFromFiler(reader);
    m_value = reader.readInteger();
}

const ItemClass& UniqueItem::staticItemClass()
{
    static const tk::ClassInfo info("TUniqueItem", &XCollectionItem::staticClassInfo(), {});
    static const UniqueItemClass itemClass(info, ItemClass::factoryOf<UniqueItem>());
    return itemClass;
}

const ItemClass& UniqueChild::staticItemClass()
{
    // Naming UniqueItem as the parent builds its description first, whichever of the two is asked
    // for first.
    static const tk::ClassInfo info("TUniqueChild", &UniqueItem::staticItemClass().classInfo(), {});
    static const UniqueItemClass itemClass(info, ItemClass::factoryOf<UniqueChild>());
    return itemClass;
}

void registerTestItemClasses()
{
    for (const ItemClass* itemClass : {&ItemA::staticItemClass(), &ItemB::staticItemClass(),
             &UniqueItem::staticItemClass(), &UniqueChild::staticItemClass()})
        registerItemClass(*itemClass);
}

} // namespace engine::test
