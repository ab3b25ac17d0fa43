#pragma once
// The collections of library items: any kind of item (the base a library holds), and the
// collection of textured library items that a material library owns.

#include "engine/textures/AbstractLibMaterial.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class LibMaterial;
class Material;
class MaterialTexture;

// Items are looked up by name without walking the collection: the items tell it each name
// they take and give up. Items come into and leave the collection only by being made in it
// and freed.
class AbstractLibMaterials : public tk::Collection {
public:
    AbstractLibMaterials(ItemFactory factory, tk::Persistent* owner);

    AbstractLibMaterial* item(int index) const { return itemAs<AbstractLibMaterial>(index); }
    // The root when no item has that name, else root + "1", root + "2" ..., the first free.
    std::string makeUniqueName(const std::string& root) const;
    // The first item of any class with that name; null when none.
    AbstractLibMaterial* getMaterial(std::string_view name) const;
    // Every item's loaded(), last to first.
    void loaded();
    // How many items have been freed so far: what keeps items it found by name (a mesh's face
    // groups) looks them up again once this has changed.
    unsigned long long freedItems() const { return m_freedItems; }

private:
    friend class AbstractLibMaterial;
    void nameTaken(AbstractLibMaterial& item);
    void nameGivenUp(const AbstractLibMaterial& item);

    // The item of each name, while no two items share one; a library read from a stream may
    // have items that do, and then lookups walk the items in order.
    std::unordered_map<std::string, AbstractLibMaterial*> m_byName;
    bool m_sharedNames { false };
    // For each root makeUniqueName() numbered, the lowest number that may be free: the ones
    // below it were taken and none has been given up since.
    mutable std::unordered_map<std::string, int> m_nextNumber;
    unsigned long long m_freedItems { 0 };
};

class LibMaterials : public AbstractLibMaterials {
public:
    // `owner` is the library that holds the collection.
    explicit LibMaterials(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    LibMaterial* item(int index) const;
    LibMaterial* add();
    LibMaterial* findItemId(int id) const;
    // The first item of that name when it is a textured library item; null otherwise.
    LibMaterial* getLibMaterialByName(std::string_view name) const;

    // -1 when none.
    int indexOf(const LibMaterial* item) const;
    // The index of the item whose own material this is.
    int getMaterialIndex(const Material* material) const;
    // The index of the item whose material's texture this is (makes missing textures).
    int getTextureIndex(const MaterialTexture* texture) const;
    // The item's name; empty when none.
    std::string getNameOfTexture(const MaterialTexture* texture) const;
    std::string getNameOfLibMaterial(const LibMaterial* item) const;

    // Prepares every item's texture; false, and the items left alone, when a handler run by
    // reading a picture deleted the library (and these items) or the viewer.
    bool prepareBuildList();
    void destroyHandles();
    // Frees every item without users, in passes from last to first, until a pass frees none
    // (an item used only by another unused one goes in the next pass).
    void deleteUnusedMaterials();
};

} // namespace engine
