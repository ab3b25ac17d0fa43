/*
 * Counts up from 1 until `taken` answers false; with an empty `taken`, prefix1 is returned
 * unchecked.
 */
#include "skin/ribbon/RibbonNames.h"

namespace skin::ribbonNames {

std::string uniqueName(std::string_view prefix, const std::function<bool(const std::string&)>& taken)
{
    for (long long number = 1;; ++number) {
        std::string name = std::string(prefix) + std::to_string(number);
        if (!taken || !taken(name))
            return name;
    }
}

} // namespace skin::ribbonNames
