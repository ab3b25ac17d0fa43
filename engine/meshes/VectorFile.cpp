/*
 * Ties a mesh file to the object list that owns it, and holds the one program-wide switch for
 * grouping faces by material.
 */
#include "engine/meshes/VectorFile.h"

#include "engine/meshes/MeshObjectList.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"

namespace engine {

namespace {

bool fileMaterialGroupsUsed = true;

} // namespace

void setUseFileMaterialGroups(bool use) { fileMaterialGroupsUsed = use; }
bool useFileMaterialGroups() { return fileMaterialGroupsUsed; }

const tk::ClassInfo& VectorFile::staticClassInfo()
{
    static const tk::ClassInfo info("TGLVectorFile", &DataFile::staticClassInfo(), {},
        [](tk::Component* owner) -> tk::Persistent* { return new VectorFile(owner); });
    return info;
}

MeshObjectList& VectorFile::meshObjects() const
{
    // The cast gives null both for a missing owner and for an owner of another class, so the
    // assert catches either.
    auto* list = dynamic_cast<MeshObjectList*>(owner());
    TK_ASSERT(list, "Assertion failure");
    return *list;
}

std::string VectorFile::sourceName(const tk::Stream& stream) const
{
    // With neither name set, messages still get a fixed text.
    if (!stream.name().empty())
        return stream.name();
    return resourceName().empty() ? std::string("(unnamed stream)") : resourceName();
}

} // namespace engine
