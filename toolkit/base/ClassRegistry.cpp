/*
 * Keeps one process-wide map from stored class names to ClassInfo pointers, with each access to
 * the map made under its mutex. The map borrows the pointers, so a registered ClassInfo has to
 * outlive its entry.
 */
#include "toolkit/base/ClassRegistry.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/StringUtils.h"

#include <map>
#include <mutex>
#include <string>

namespace tk {

namespace {

// is_transparent lets find take a string_view without building a std::string for the lookup.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return compareText(a, b) < 0; }
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, const ClassInfo*, CaseInsensitiveLess> classes;
};

Registry& registry()
{
    // Built on first use, so static initialisers elsewhere can register classes whatever order
    // they run in.
    static Registry instance;
    return instance;
}

} // namespace

void registerClass(const ClassInfo& info)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    // A name registered again replaces the earlier entry.
    r.classes[info.name()] = &info;
}

void registerClasses(std::initializer_list<const ClassInfo*> infos)
{
    for (const ClassInfo* info : infos)
        registerClass(*info);
}

void unregisterClass(const ClassInfo& info)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    const auto found = r.classes.find(info.name());
    // The entry may by now belong to another ClassInfo of the same name; that one stays.
    if (found != r.classes.end() && found->second == &info)
        r.classes.erase(found);
}

const ClassInfo* getClass(std::string_view name)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    const auto found = r.classes.find(name);
    return found == r.classes.end() ? nullptr : found->second;
}

std::vector<const ClassInfo*> registeredClasses()
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    std::vector<const ClassInfo*> classes;
    classes.reserve(r.classes.size());
    for (const auto& [name, info] : r.classes)
        classes.push_back(info);
    return classes;
}

const ClassInfo& findClass(std::string_view name)
{
    if (const ClassInfo* info = getClass(name))
        return *info;
    throw ClassNotFound("Class " + std::string(name) + " not found");
}

} // namespace tk
