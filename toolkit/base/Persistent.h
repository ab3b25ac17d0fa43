#pragma once
// The base of every object that can be copied by assign() and stored in a component
// stream: it names its class through ClassInfo (published properties, stored class name)
// and can add custom stored properties in defineProperties().

#include <string>

namespace tk {

class ClassInfo;
class Filer;

class Persistent {
public:
    Persistent() = default;
    Persistent(const Persistent&) = delete;
    Persistent& operator=(const Persistent&) = delete;
    virtual ~Persistent() = default;

    // Takes the value of `source`. Classes override it for the sources they understand
    // and call the inherited version otherwise, which asks the source (assignTo) and in
    // the end throws ConvertError "Cannot assign a TSource to a TTarget".
    virtual void assign(const Persistent& source);

    // Declares custom stored properties (Filer::defineProperty, defineBinaryProperty).
    virtual void defineProperties(Filer& filer);

    // The object that owns this one for naming and streaming (a collection's owner, ...).
    virtual Persistent* owner() const { return nullptr; }
    // "Owner path.ClassName" by default; components give their name.
    virtual std::string namePath() const;

    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }
    const std::string& className() const;
    bool inheritsFrom(const ClassInfo& info) const;

protected:
    // Copies this object into `target`; the default refuses with ConvertError.
    virtual void assignTo(Persistent& target) const;
    [[noreturn]] void assignError(const Persistent* source) const;
};

} // namespace tk
