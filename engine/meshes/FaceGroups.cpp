#include "engine/meshes/FaceGroups.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <map>
#include <utility>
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
    // a stable sort, as a mesh has far fewer materials than groups. A first pass counts the
    // groups of each material (keyed by its first group), which gives each material its first
    // place; a second puts each group at the next place of its material.
    const auto before = [](const FaceGroup* a, const FaceGroup* b) { return compareFaceGroupMaterials(*a, *b) < 0; };
    std::map<const FaceGroup*, int, decltype(before)> places(before);
    for (int i = 0; i < count(); ++i)
        ++places.try_emplace(faceGroup(i), 0).first->second;
    int first = 0;
    for (auto& [material, place] : places)
        first += std::exchange(place, first);
    std::vector<FaceGroup*> sorted(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        sorted[static_cast<std::size_t>(places.find(faceGroup(i))->second++)] = faceGroup(i);
    for (int i = 0; i < count(); ++i)
        setItem(i, sorted[static_cast<std::size_t>(i)]);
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
