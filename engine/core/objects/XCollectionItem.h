#pragma once
// The base of the items of an XCollection: a named object that belongs to at most one
// collection. Deleting an item takes it out of its collection. An item class gives its
// ItemClass through itemClass(); its stored class name comes from there.
//
// Stream form: archive version 0, then the name. Descendants append their own data after
// calling the inherited writeToFiler() / readFromFiler().

#include "toolkit/base/Persistent.h"

#include <string>

namespace tk {
class Reader;
class Writer;
} // namespace tk

namespace engine {

class ItemClass;
class XCollection;

class XCollectionItem : public tk::Persistent {
public:
    XCollectionItem() = default;
    ~XCollectionItem() override;

    static const tk::ClassInfo& staticClassInfo();
    static const ItemClass& staticItemClass();
    virtual const ItemClass& itemClass() const { return staticItemClass(); }
    const tk::ClassInfo& classInfo() const final;

    // The collection the item belongs to; null for a free item.
    XCollection* collection() const { return m_collection; }
    tk::Persistent* owner() const override;
    const std::string& name() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }
    // Position in the collection, -1 without one.
    int index() const;
    // Swap with the previous (next) item; nothing for the first (last).
    void moveUp();
    void moveDown();
    // "<collection path>[<index>]" in a collection.
    std::string namePath() const override;

    // From another item: the name (without setName()).
    void assign(const tk::Persistent& source) override;
    virtual void writeToFiler(tk::Writer& writer) const;
    // Throws tk::ReadError for an archive version other than 0.
    virtual void readFromFiler(tk::Reader& reader);
    // Called once the form holding the collection has been read.
    virtual void loaded() {}

private:
    friend class XCollection;

    XCollection* m_collection { nullptr };
    std::string m_name;
};

} // namespace engine
