#pragma once
// One published property of a class: its name, kind and how a component stream stores
// it. Classes declare them once, in their ClassInfo table, with the helpers of
// Properties.h.

#include <functional>
#include <string>

namespace tk {

class Persistent;
class Reader;
class Writer;

enum class PropertyKind {
    Boolean,
    Integer,
    Int64,
    Single,
    Double,
    Extended,
    Currency,
    Date,
    String,
    Enum,
    Set,
    Object,    // an owned sub-object stored inline (its properties, or a collection's items)
    Component, // a reference to another component, stored by name
    Event,     // a callback, stored by the name of its handler
};

class PropertyInfo {
public:
    PropertyInfo(std::string name, PropertyKind kind) : m_name(std::move(name)), m_kind(kind) {}
    virtual ~PropertyInfo() = default;

    const std::string& name() const { return m_name; }
    PropertyKind kind() const { return m_kind; }

    virtual void read(Reader& reader, Persistent& instance) const = 0;
    virtual void write(Writer& writer, const Persistent& instance) const = 0;
    // Whether a writer stores the value: it is marked stored and differs from the
    // ancestor's value, or without an ancestor from the default.
    virtual bool isStored(const Persistent& instance, const Persistent* ancestor) const = 0;
    // The sub-object of an Object property; null for other kinds.
    virtual Persistent* object(const Persistent&) const { return nullptr; }
    // Makes `call` the handler of an Event property, whatever the event's arguments: for code
    // that hears of any event of an instance without knowing its signature. An answer the event
    // asks for keeps the value the raiser gave it. Throws for the other kinds.
    virtual void assignCall(Persistent& instance, std::function<void()> call) const;

private:
    std::string m_name;
    PropertyKind m_kind;
};

} // namespace tk
