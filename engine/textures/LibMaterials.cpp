/*
 * Keeps a library's items findable by name and runs library-wide jobs over them. Lookups go
 * through a map from name to item as long as names are unique; once two items share a name, they
 * fall back to scanning the collection. The map stays right only if items report each name through
 * nameTaken() and nameGivenUp(). Generated names draw on a remembered number per root, which saves
 * counting from 1 each time.
 */
#include "engine/textures/LibMaterials.h"

#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "toolkit/base/ClassInfo.h"

#include <algorithm>
#include <charconv>

namespace engine {

AbstractLibMaterials::AbstractLibMaterials(ItemFactory factory, tk::Persistent* owner)
    : tk::Collection(std::move(factory), owner)
{
}

std::string AbstractLibMaterials::makeUniqueName(const std::string& root) const
{
    if (!getMaterial(root))
        return root;
    // The stored number is the last one handed out, and it is tested again on the next call. With
    // "Wood" and "Wood1" taken, the first call tries 1, moves to 2 and returns "Wood2"; once that
    // is taken, the next call starts at 2 and returns "Wood3".
    int& number = m_nextNumber.try_emplace(root, 1).first->second;
    std::string candidate = root + std::to_string(number);
    while (getMaterial(candidate))
        candidate = root + std::to_string(++number);
    return candidate;
}

// With shared names the scan returns the item with the lowest index; the map holds one item per
// name and could miss the others after that one leaves.
AbstractLibMaterial* AbstractLibMaterials::getMaterial(std::string_view name) const
{
    if (!m_sharedNames) {
        const auto found = m_byName.find(std::string(name));
        return found == m_byName.end() ? nullptr : found->second;
    }
    const int hashKey = computeNameHashKey(name);
    for (int index = 0; index < count(); ++index) {
        AbstractLibMaterial* candidate = item(index);
        if (candidate && candidate->hasName(name, hashKey))
            return candidate;
    }
    return nullptr;
}

// Must run when the item already carries the new name. An existing entry is kept, and a different
// item under it switches lookups to the scan.
void AbstractLibMaterials::nameTaken(AbstractLibMaterial& item)
{
    const auto [entry, added] = m_byName.emplace(item.name(), &item);
    if (!added && entry->second != &item)
        m_sharedNames = true;
}

// Must run while the item still has the old name. The entry is erased only if it points to this
// item, as another one may own it.
void AbstractLibMaterials::nameGivenUp(const AbstractLibMaterial& item)
{
    const std::string& name = item.name();
    if (const auto entry = m_byName.find(name); entry != m_byName.end() && entry->second == &item)
        m_byName.erase(entry);
    // A number given up may be handed out again: each root the name may be numbered from
    // (its end's digits split anywhere, no number starting with 0) starts there at most.
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    // For "Wall12" this lowers root "Wall" to at most 12 and root "Wall1" to at most 2. For
    // "Wall07" the split before 0 is skipped, and root "Wall0" gets 7. Digits too long for an int
    // give an error and change nothing.
    for (std::size_t split = digits; split < name.size(); ++split) {
        const auto hint = m_nextNumber.find(name.substr(0, split));
        int number = 0;
        const auto [end, error] = std::from_chars(name.data() + split, name.data() + name.size(), number);
        if (hint != m_nextNumber.end() && name[split] != '0' && error == std::errc {})
            hint->second = std::min(hint->second, number);
    }
}

void AbstractLibMaterials::loaded()
{
    for (int index = count() - 1; index >= 0; --index) {
        if (AbstractLibMaterial* candidate = item(index))
            candidate->loaded();
    }
}

LibMaterials::LibMaterials(tk::Persistent* owner) : AbstractLibMaterials(factoryOf<LibMaterial>(), owner)
{
    setPropertyName("Materials");
}

const tk::ClassInfo& LibMaterials::staticClassInfo()
{
    static const tk::ClassInfo info("TGLLibMaterials", &tk::Collection::staticClassInfo(), {});
    return info;
}

LibMaterial* LibMaterials::item(int index) const
{
    return itemAs<LibMaterial>(index);
}

LibMaterial* LibMaterials::add()
{
    return static_cast<LibMaterial*>(tk::Collection::add());
}

LibMaterial* LibMaterials::findItemId(int id) const
{
    return dynamic_cast<LibMaterial*>(tk::Collection::findItemId(id));
}

LibMaterial* LibMaterials::getLibMaterialByName(std::string_view name) const
{
    return dynamic_cast<LibMaterial*>(getMaterial(name));
}

int LibMaterials::indexOf(const LibMaterial* wanted) const
{
    // Without this test a null argument would match an index whose item() is null.
    if (!wanted)
        return -1;
    for (int index = 0; index < count(); ++index) {
        if (item(index) == wanted)
            return index;
    }
    return -1;
}

int LibMaterials::getMaterialIndex(const Material* material) const
{
    if (!material)
        return -1;
    for (int index = 0; index < count(); ++index) {
        if (LibMaterial* candidate = item(index); candidate && &candidate->ownMaterial() == material)
            return index;
    }
    return -1;
}

int LibMaterials::getTextureIndex(const MaterialTexture* texture) const
{
    if (!texture)
        return -1;
    for (int index = 0; index < count(); ++index) {
        if (LibMaterial* candidate = item(index); candidate && candidate->ownMaterial().texture() == texture)
            return index;
    }
    return -1;
}

std::string LibMaterials::getNameOfTexture(const MaterialTexture* texture) const
{
    const int index = getTextureIndex(texture);
    return index < 0 ? std::string {} : item(index)->name();
}

std::string LibMaterials::getNameOfLibMaterial(const LibMaterial* wanted) const
{
    const int index = indexOf(wanted);
    return index < 0 ? std::string {} : item(index)->name();
}

bool LibMaterials::prepareBuildList()
{
    for (int index = 0; index < count(); ++index) {
        if (LibMaterial* candidate = item(index); candidate && !candidate->prepareBuildList())
            return false;
    }
    return true;
}

void LibMaterials::destroyHandles()
{
    for (int index = 0; index < count(); ++index) {
        if (LibMaterial* candidate = item(index))
            candidate->destroyHandles();
    }
}

void LibMaterials::deleteUnusedMaterials()
{
    beginUpdate();
    // Removing an item releases its second texture, which may then be unused too. If A alone uses
    // B, and B has the higher index, the first pass removes A, the second B, and the third finds
    // nothing and ends the loop.
    for (bool freed = true; freed;) {
        freed = false;
        // Runs downwards so that a removal does not shift the items still to be checked.
        for (int index = count() - 1; index >= 0; --index) {
            if (!AbstractLibMaterials::item(index)->isUsed()) {
                remove(index);
                freed = true;
            }
        }
    }
    endUpdate();
}

} // namespace engine
