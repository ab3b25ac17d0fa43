#pragma once
// What the toolkit knows about a class at run time: its stored name ("TButton"), its base
// class, the published properties it adds (in the order they are stored) and how to make
// an instance for a component stream. Each class builds one ClassInfo next to its
// definition and returns it from classInfo().

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class Component;
class Persistent;
class PropertyInfo;

class ClassInfo {
public:
    // Makes an instance owned by `owner` (which may be null for a root).
    using Factory = std::function<Persistent*(Component* owner)>;

    ClassInfo(std::string name, const ClassInfo* parent, std::vector<std::shared_ptr<const PropertyInfo>> properties,
        Factory factory = {});

    const std::string& name() const { return m_name; }
    const ClassInfo* parent() const { return m_parent; }
    const std::vector<std::shared_ptr<const PropertyInfo>>& ownProperties() const { return m_properties; }

    // Inherited properties first, then this class's, as they are written to streams.
    std::vector<const PropertyInfo*> properties() const;
    // Case-insensitive, searching base classes too; null when there is none.
    const PropertyInfo* findProperty(std::string_view name) const;

    bool inheritsFrom(const ClassInfo& other) const;
    bool canCreate() const { return static_cast<bool>(m_factory); }
    // Throws ClassNotFound-family FilerError when the class is abstract.
    Persistent* create(Component* owner) const;

private:
    std::string m_name;
    const ClassInfo* m_parent { nullptr };
    std::vector<std::shared_ptr<const PropertyInfo>> m_properties;
    Factory m_factory;
};

} // namespace tk
