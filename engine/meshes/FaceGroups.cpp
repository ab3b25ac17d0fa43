#include "engine/meshes/FaceGroups.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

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
    sort([](tk::Persistent* a, tk::Persistent* b) {
        return compareFaceGroupMaterials(static_cast<const FaceGroup&>(*a), static_cast<const FaceGroup&>(*b));
    });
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
