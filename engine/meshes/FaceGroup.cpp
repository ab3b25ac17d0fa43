/*
 * Implements what the kinds of face group share: membership of an owner list, the cached material
 * pointer, the stream form and the drawing order. The mesh object is reached through the owner
 * list, and the order relies on the material cache having been prepared.
 */
#include "engine/meshes/FaceGroup.h"

#include "engine/core/WalkHold.h"
#include "engine/meshes/FaceGroups.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& FaceGroup::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFaceGroup", &PersistentObject::staticClassInfo(), {});
    return info;
}

// A walk drawing the groups of this group's list ends when a handler deletes it.
FaceGroup::~FaceGroup()
{
    WalkHold::noteRemoval(m_owner);
    if (m_owner)
        m_owner->remove(this);
}

void FaceGroup::setOwnerList(FaceGroups* list)
{
    // Setting the same list again must not remove and re-append the group, which would change its
    // place.
    if (list == m_owner)
        return;
    if (m_owner)
        m_owner->remove(this);
    m_owner = list;
    if (m_owner)
        m_owner->add(this);
}

MeshObject* FaceGroup::meshObject() const
{
    return m_owner ? m_owner->meshObject() : nullptr;
}

void FaceGroup::prepareMaterialLibraryCache(const MaterialLookup& lookup)
{
    // An empty std::function throws when called, hence the test of `lookup`. Run this again after
    // a rename, since setMaterialName() leaves the cached pointer alone.
    m_materialCache = !materialName().empty() && lookup ? lookup(materialName()) : nullptr;
}

void FaceGroup::addToTriangles(AffineVectorList*, AffineVectorList*, AffineVectorList*) const
{
}

std::string FaceGroup::indexError(const MeshObject&) const
{
    return {};
}

void FaceGroup::writeToFiler(VirtualWriter& writer) const
{
    PersistentObject::writeToFiler(writer);
    if (m_lightMapIndex < 0) {
        writer.writeInteger(0);
        writer.writeString(materialName());
    } else {
        writer.writeInteger(1);
        writer.writeString(materialName());
        writer.writeInteger(m_lightMapIndex);
    }
}

void FaceGroup::readFromFiler(VirtualReader& reader)
{
    PersistentObject::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0 && version != 1)
        raiseUnknownArchiveVersion(reader, version);
    setMaterialName(reader.readString());
    // Version 0 resets the index, so a lightmap set before reading does not survive.
    m_lightMapIndex = version == 1 ? reader.readInteger() : -1;
}

namespace {

// A group without a cached material counts as opaque, so before the caches are prepared the name
// decides first.
bool isOpaque(const FaceGroup& group)
{
    return !group.materialCache() || !group.materialCache()->blended();
}

} // namespace

// An opaque "wall" sorts before a blended "glass", although its name comes later.
int compareFaceGroupMaterials(const FaceGroup& a, const FaceGroup& b)
{
    const bool opaqueA = isOpaque(a), opaqueB = isOpaque(b);
    if (opaqueA != opaqueB)
        return opaqueA ? -1 : 1;
    const int byName = a.materialName().compare(b.materialName());
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    return a.lightMapIndex() < b.lightMapIndex() ? -1 : a.lightMapIndex() > b.lightMapIndex() ? 1 : 0;
}

} // namespace engine
