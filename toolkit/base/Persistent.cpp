/*
 * Supplies the default behaviour of persistent objects: copying, naming and class queries. A
 * default assign() goes to source.assignTo(), which calls back assignError() on the target, so a
 * pair of classes that overrides neither ends in ConvertError.
 */
#include "toolkit/base/Persistent.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace tk {

void Persistent::assign(const Persistent& source)
{
    source.assignTo(*this);
}

void Persistent::assignTo(Persistent& target) const
{
    target.assignError(this);
}

void Persistent::assignError(const Persistent* source) const
{
    const std::string sourceName = source ? source->className() : "nil";
    throw ConvertError("Cannot assign a " + sourceName + " to a " + className());
}

void Persistent::defineProperties(Filer&)
{
}

std::string Persistent::namePath() const
{
    // Recurses up the owner chain: a TFont whose owner's path is Form1 gives Form1.TFont. An empty
    // owner path adds no dot.
    std::string path = className();
    if (const Persistent* parent = owner()) {
        const std::string ownerPath = parent->namePath();
        if (!ownerPath.empty())
            path = ownerPath + "." + path;
    }
    return path;
}

const ClassInfo& Persistent::staticClassInfo()
{
    static const ClassInfo info("TPersistent", nullptr, {});
    return info;
}

const std::string& Persistent::className() const
{
    return classInfo().name();
}

bool Persistent::inheritsFrom(const ClassInfo& info) const
{
    return classInfo().inheritsFrom(info);
}

} // namespace tk
