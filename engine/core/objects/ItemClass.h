#pragma once
// What a collection knows of an item class before it has an item of it: its stored name,
// its place in the class tree, how to make an item, and the rules the class sets for
// joining a collection (at most one item of its kind, or none in some collections).
// Every item class has one ItemClass object, returned by its itemClass(); a class that
// sets its own rules derives from ItemClass and overrides them.

#include "engine/core/objects/XCollectionItem.h"
#include "toolkit/base/ClassInfo.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class XCollection;

class ItemClass {
public:
    using Factory = std::function<std::unique_ptr<XCollectionItem>()>;

    ItemClass(const tk::ClassInfo& info, Factory factory) : m_info(info), m_factory(std::move(factory)) {}
    virtual ~ItemClass() = default;
    ItemClass(const ItemClass&) = delete;
    ItemClass& operator=(const ItemClass&) = delete;

    template <typename Item>
    static Factory factoryOf()
    {
        return [] { return std::make_unique<Item>(); };
    }

    const tk::ClassInfo& classInfo() const { return m_info; }
    const std::string& name() const { return m_info.name(); }
    // True for this class and its descendants.
    bool inheritsFrom(const ItemClass& other) const { return m_info.inheritsFrom(other.m_info); }
    // A new item that belongs to no collection.
    std::unique_ptr<XCollectionItem> newItem() const { return m_factory(); }

    // Texts for editors that list the item classes.
    virtual std::string friendlyName() const { return {}; }
    virtual std::string friendlyDescription() const { return friendlyName(); }
    virtual std::string itemCategory() const { return {}; }
    // Whether a collection may hold only one item of this class and its descendants.
    virtual bool uniqueItem() const { return false; }
    virtual bool canAddTo(const XCollection&) const { return true; }

private:
    const tk::ClassInfo& m_info;
    Factory m_factory;
};

} // namespace engine
