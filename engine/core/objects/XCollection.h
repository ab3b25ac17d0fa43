#pragma once
// An owned list of named items of mixed classes (a scene object's behaviours or effects).
// Item classes decide whether they may join a collection and whether one item of their
// kind is the most a collection may hold; refusals are assertion failures.
//
// Stream form (component writer values): the signature integer 0x4C4F4358 ("XCOL"), the
// archive version 1 and the item count, then per item its class name the first time the
// class occurs in the stream, or else the index of the class among those already named,
// followed by the item's own data. Older streams begin directly with the count.

#include "engine/core/objects/XCollectionItem.h"

#include <string_view>
#include <vector>

namespace engine {

class XCollection : public tk::Persistent {
public:
    explicit XCollection(tk::Persistent* owner = nullptr) : m_owner(owner) {}
    ~XCollection() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Persistent* owner() const override { return m_owner; }
    void setOwner(tk::Persistent* owner) { m_owner = owner; }
    int count() const { return static_cast<int>(m_items.size()); }
    // Throws tk::ListError for an index outside the collection.
    XCollectionItem* item(int index) const;
    // The version of the last stream read or written.
    int archiveVersion() const { return m_archiveVersion; }

    // The class every item must be or descend from.
    virtual const ItemClass& itemsClass() const;
    // Refused when the class refuses this collection, when it is unique and an item of it
    // (or a descendant) is here, or when an item here is of a unique class it descends from.
    virtual bool canAdd(const ItemClass& itemClass) const;

    // Takes the item, moving it out of its former collection; a free item must have been
    // made with new. Returns its index.
    int add(XCollectionItem* item);
    // A new item of the class at the end; refused with "Addition of <class> to <collection
    // class> rejected." when the class does not fit.
    XCollectionItem& create(const ItemClass& itemClass);
    // The first item of the class (or a descendant), created when there is none.
    XCollectionItem& getOrCreate(const ItemClass& itemClass);
    // Deletes the item at `index`.
    void deleteItem(int index);
    // Deletes the item when it is here.
    void remove(XCollectionItem* item);
    void clear();

    int indexOf(const XCollectionItem* item) const;
    // The first item of the class or a descendant; -1 or null when there is none.
    int indexOfClass(const ItemClass& itemClass) const;
    XCollectionItem* getByClass(const ItemClass& itemClass) const;
    // Case-sensitive; -1 when no item has the name.
    int indexOfName(std::string_view name) const;

    // Tells every item, first to last, that the form holding the collection has been read.
    void loaded();
    void writeToFiler(tk::Writer& writer) const;
    // Replaces the items with those of the stream. Bad data throws tk::ReadError naming the
    // problem and the stream; the items read completely until then stay.
    void readFromFiler(tk::Reader& reader);

    // From a collection of the same class: copies of its items, of the same classes.
    void assign(const tk::Persistent& source) override;
    // "<owner path>.XCollection" with a named owner, else the class name.
    std::string namePath() const override;

private:
    friend class XCollectionItem;

    bool fits(const ItemClass& itemClass) const;
    void append(XCollectionItem* item);
    // Takes the item out of the list without deleting it.
    void detach(XCollectionItem* item);
    void exchange(int index1, int index2);
    const ItemClass& readItemClass(tk::Reader& reader, std::vector<const ItemClass*>& classes) const;

    tk::Persistent* m_owner { nullptr };
    std::vector<XCollectionItem*> m_items;
    mutable int m_archiveVersion { 0 };
};

} // namespace engine
