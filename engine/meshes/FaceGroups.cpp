#include "engine/meshes/FaceGroups.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <map>
#include <vector>

namespace engine {

const tk::ClassInfo& FaceGroups::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFaceGroups", &PersistentObjectList::staticClassInfo(), {});
    return info;
}

FaceGroups::~FaceGroups()
{
    clean();
}

void FaceGroups::clean()
{
    for (int i = 0; i < count(); ++i)
        if (FaceGroup* group = faceGroup(i))
            group->m_owner = nullptr;
    PersistentObjectList::clean();
}

void FaceGroups::prepareMaterialLibraryCache(const MaterialLookup& lookup)
{
    for (int i = 0; i < count(); ++i)
        faceGroup(i)->prepareMaterialLibraryCache(lookup);
}

void FaceGroups::dropMaterialLibraryCache()
{
    for (int i = 0; i < count(); ++i)
        faceGroup(i)->dropMaterialLibraryCache();
}

void FaceGroups::addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const
{
    for (int i = 0; i < count(); ++i)
        faceGroup(i)->addToTriangles(list, texCoords, normals);
}

void FaceGroups::sortByMaterial(const MaterialLookup& lookup)
{
    prepareMaterialLibraryCache(lookup);
    // The groups of each material in the order in which they were made, the materials in order:
    // a stable sort, in one pass over the groups, as a mesh has far fewer materials than groups.
    const auto before = [](const FaceGroup* a, const FaceGroup* b) { return compareFaceGroupMaterials(*a, *b) < 0; };
    std::map<const FaceGroup*, std::vector<FaceGroup*>, decltype(before)> byMaterial(before);
    for (int i = 0; i < count(); ++i)
        byMaterial.try_emplace(faceGroup(i)).first->second.push_back(faceGroup(i));
    int next = 0;
    for (const auto& [material, groups] : byMaterial)
        for (FaceGroup* group : groups)
            setItem(next++, group);
}

void FaceGroups::afterObjectCreatedByReader(PersistentObject* object)
{
    auto* group = dynamic_cast<FaceGroup*>(object);
    if (!group)
        throw tk::ReadError("Class " + object->className() + " is not a face group");
    group->m_owner = this;
}

void FaceGroups::readFromFiler(VirtualReader& reader)
{
    try {
        PersistentObjectList::readFromFiler(reader);
        for (int i = 0; i < count(); ++i)
            if (!faceGroup(i))
                reader.error("A face group list holds an empty entry");
    } catch (...) {
        // Groups read before the failure may be incomplete: none stays.
        clean();
        throw;
    }
}

} // namespace engine
