/*
 * Keeps one process-wide list of item classes behind a mutex, which registration and lookup both
 * lock. It stores only pointers, so a registered class object must outlive every later lookup.
 */
#include "engine/core/objects/ItemClassRegistry.h"

#include "engine/core/objects/ItemClass.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<const ItemClass*> classes;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void registerItemClass(const ItemClass& itemClass)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    // Compares addresses, not names: registering the same object twice has no effect, while two
    // objects of one name both stay and lookup returns the earlier.
    if (std::find(r.classes.begin(), r.classes.end(), &itemClass) == r.classes.end())
        r.classes.push_back(&itemClass);
}

const ItemClass* findItemClassByName(std::string_view name)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    const auto found = std::find_if(r.classes.begin(), r.classes.end(),
        [name](const ItemClass* itemClass) { return itemClass->name() == name; });
    return found == r.classes.end() ? nullptr : *found;
}

} // namespace engine
