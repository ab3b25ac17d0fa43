#include "toolkit/base/Properties.h"

namespace tk {

int enumIndex(const EnumNames& names, std::string_view name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (sameText(names[i], name))
            return static_cast<int>(i);
    return -1;
}

std::string componentReferenceName(const Component* component, const Component* root)
{
    const Component* owner = component->owner();
    if (component == root || !owner || owner == root)
        return component->name();
    return owner->name() + "." + component->name();
}

} // namespace tk
