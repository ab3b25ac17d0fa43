/*
 * Answers run-time questions about a class by walking the chain of parent pointers, from the class
 * itself up to the root.
 */
#include "toolkit/base/ClassInfo.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/base/StringUtils.h"

namespace tk {

ClassInfo::ClassInfo(std::string name, const ClassInfo* parent, std::vector<std::shared_ptr<const PropertyInfo>> properties,
    Factory factory)
    : m_name(std::move(name))
    , m_parent(parent)
    , m_properties(std::move(properties))
    , m_factory(std::move(factory))
{
}

std::vector<const PropertyInfo*> ClassInfo::properties() const
{
    // The recursion puts the root's properties in front; the pointers stay owned by the ClassInfo
    // objects.
    std::vector<const PropertyInfo*> all = m_parent ? m_parent->properties() : std::vector<const PropertyInfo*> {};
    for (const auto& property : m_properties)
        all.push_back(property.get());
    return all;
}

const PropertyInfo* ClassInfo::findProperty(std::string_view name) const
{
    // The nearest class wins, so a property redeclared in a derived class hides the base's, though
    // properties() lists both.
    for (const ClassInfo* info = this; info; info = info->m_parent)
        for (const auto& property : info->m_properties)
            if (sameText(property->name(), name))
                return property.get();
    return nullptr;
}

bool ClassInfo::inheritsFrom(const ClassInfo& other) const
{
    // Compares addresses, not names; a class counts as inheriting from itself.
    for (const ClassInfo* info = this; info; info = info->m_parent)
        if (info == &other)
            return true;
    return false;
}

Persistent* ClassInfo::create(Component* owner) const
{
    if (!m_factory)
        throw FilerError("Cannot create an instance of abstract class " + m_name);
    return m_factory(owner);
}

} // namespace tk
