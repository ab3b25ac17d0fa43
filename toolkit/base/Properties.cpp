/*
 * Holds the untemplated helpers of the property classes: linear searches of name tables, where the
 * first match wins, and the naming of component references.
 */
#include "toolkit/base/Properties.h"

namespace tk {

void PropertyInfo::assignCall(Persistent&, std::function<void()>) const
{
    throw Exception("Property " + name() + " is not an event");
}

int enumIndex(const EnumNames& names, std::string_view name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (sameText(names[i], name))
            return static_cast<int>(i);
    return -1;
}

std::optional<std::string_view> integerToIdent(const IntegerIdents& idents, int value)
{
    for (const IntegerIdent& entry : idents)
        if (entry.value == value)
            return entry.ident;
    return std::nullopt;
}

std::optional<int> identToInteger(const IntegerIdents& idents, std::string_view ident)
{
    for (const IntegerIdent& entry : idents)
        if (sameText(entry.ident, ident))
            return entry.value;
    return std::nullopt;
}

// The component must not be null. While Form1 is written as root, its own Button1 gives "Button1",
// but a Button1 owned by Form2 gives "Form2.Button1".
std::string componentReferenceName(const Component* component, const Component* root)
{
    const Component* owner = component->owner();
    if (component == root || !owner || owner == root)
        return component->name();
    return owner->name() + "." + component->name();
}

} // namespace tk
