#pragma once
// Item classes for the collection tests and the collection reader's fuzz target: two plain
// ones (B stores a number after the base data) and a unique class with a subclass.

#include "engine/core/objects/ItemClass.h"
#include "engine/core/objects/XCollectionItem.h"

namespace engine::test {

class ItemA : public XCollectionItem {
public:
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }
};

class ItemB : public XCollectionItem {
public:
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }

    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    void assign(const tk::Persistent& source) override;
    void writeToFiler(tk::Writer& writer) const override;
    void readFromFiler(tk::Reader& reader) override;

private:
    int m_value { 0 };
};

class UniqueItem : public XCollectionItem {
public:
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }
};

class UniqueChild : public UniqueItem {
public:
    static const ItemClass& staticItemClass();
    const ItemClass& itemClass() const override { return staticItemClass(); }
};

void registerTestItemClasses();

} // namespace engine::test
