/*
 * Turns names and numbers from skin data into pointers to the store's own sections and pictures.
 * Indexes are checked against the store's current lists on every call, and the pointers returned
 * are borrowed: the store keeps ownership, so they last no longer than its sections and pictures
 * do.
 */
#include "skin/controls/SkinSection.h"

#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"

namespace skin {

int findSection(const SkinData* store, std::string_view name)
{
    return store && !store->empty() ? store->controlIndex(name) : -1;
}

const ControlData* sectionAt(const SkinData* store, int index)
{
    // The -1 that findSection gives for an unknown name is an ordinary argument here.
    if (index < 0 || !store || static_cast<size_t>(index) >= store->controls().size())
        return nullptr;
    return store->controls()[static_cast<size_t>(index)].get();
}

const ControlData* namedSection(const SkinData& store, std::string_view name) { return store.control(name); }

const Bitmap* pictureAt(const SkinData& store, int index)
{
    const auto& pictures = store.pictures();
    if (index < 0 || index >= static_cast<int>(pictures.size()) || pictures[static_cast<size_t>(index)]->empty())
        return nullptr;
    return pictures[static_cast<size_t>(index)].get();
}

bool holdsSkin(const SkinData* store)
{
    return store && !store->empty();
}

bool skinEffectsOn(const SkinData* store)
{
    return holdsSkin(store) && store->enableSkinEffects();
}

} // namespace skin
