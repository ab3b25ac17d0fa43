#pragma once
// A list of items of one class that a component stream stores as one property value.
// Items belong to the collection; each gets an ID when added that is never given to
// another item of the same collection, so references by ID survive reordering and
// deletion. Changes are reported through update(), held back between beginUpdate() and
// endUpdate().

#include "toolkit/base/Persistent.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {

class Collection;

class CollectionItem : public Persistent {
public:
    // Adds itself to `collection` (when given).
    explicit CollectionItem(Collection* collection);
    ~CollectionItem() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    Collection* collection() const { return m_collection; }
    void setCollection(Collection* collection);
    int id() const { return m_id; }
    int index() const;
    void setIndex(int index);
    virtual std::string displayName() const { return className(); }
    Persistent* owner() const override;
    std::string namePath() const override;

protected:
    // Reports a change of this item (or, with allItems, of all) to the collection.
    void changed(bool allItems);

private:
    friend class Collection;
    Collection* m_collection { nullptr };
    int m_id { 0 };
};

class Collection : public Persistent {
public:
    using ItemFactory = std::function<CollectionItem*(Collection&)>;

    // `factory` makes a new item in the given collection (CollectionItem's constructor
    // adds it); `owner` is what owns the collection, for name paths.
    explicit Collection(ItemFactory factory, Persistent* owner = nullptr);
    ~Collection() override;

    template <typename Item>
    static ItemFactory factoryOf()
    {
        return [](Collection& collection) { return new Item(&collection); };
    }

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    int count() const { return static_cast<int>(m_items.size()); }
    CollectionItem* item(int index) const;
    template <typename Item>
    Item* itemAs(int index) const
    {
        return dynamic_cast<Item*>(item(index));
    }
    CollectionItem* add();
    CollectionItem* insert(int index);
    void remove(int index);
    void clear();
    CollectionItem* findItemId(int id) const;
    // Same count, same item classes and the same stored property values, in order.
    bool equals(const Collection& other) const;

    void beginUpdate() { ++m_updateCount; }
    void endUpdate();
    int updateCount() const { return m_updateCount; }

    // Copies the items of another collection (same item kind) by assigning each.
    void assign(const Persistent& source) override;
    Persistent* owner() const override { return m_owner; }
    std::string namePath() const override;
    // The name of the owner's property that holds this collection, for name paths.
    void setPropertyName(std::string name) { m_propertyName = std::move(name); }

protected:
    // A change of `item`, or of all items when null; called unless updates are held back.
    virtual void update(CollectionItem* item);
    void changed();

private:
    friend class CollectionItem;
    void insertItem(CollectionItem* item);
    void removeItem(CollectionItem* item);

    ItemFactory m_factory;
    Persistent* m_owner { nullptr };
    std::string m_propertyName;
    std::vector<CollectionItem*> m_items;
    int m_nextId { 0 };
    int m_updateCount { 0 };
};

} // namespace tk
