/*
 * Collects the corners and polygon counts of an OBJ load in shared lists and hands each face group
 * its slice of them. One group is open at a time: addCorner() and completePolygon() open their
 * group, which closes the one before through finish(). Until then the open group's counts exist
 * only in m_slice, so finish() must also follow the last face.
 */
#include "engine/meshes/ObjCornerStore.h"

#include "engine/meshes/FaceGroups.h"
#include "engine/meshes/SharedName.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace engine {

ObjCornerLists::ObjCornerLists()
{
    for (IntegerList* list : { &vertices, &normals, &texCoords, &polygonCounts })
        list->setSetCountResetsMemory(false);
}

ObjCornerStore::ObjCornerStore(FaceGroups& list) : m_list(list), m_lists(std::make_shared<ObjCornerLists>()) {}

ObjFaceGroup& ObjCornerStore::addGroup(const SharedName& name, const SharedName& material, ObjFaceGroupMode mode)
{
    auto* group = new ObjFaceGroup;
    group->setOwnerList(&m_list);
    group->setName(name);
    group->setObjMode(mode);
    group->setMaterialName(material);
    return *group;
}

int ObjCornerStore::polygonCount(const ObjFaceGroup& group) const
{
    // The open group has not been given its slice yet, so its count comes from the running one.
    return &group == m_open ? m_slice.polygons : group.polygonCount();
}

void ObjCornerStore::open(ObjFaceGroup& group)
{
    if (&group == m_open)
        return;
    // A group that already has its slice cannot be reopened, since corners of other groups may now
    // follow its own and one range could not cover both parts.
    TK_ASSERT(group.corners().vertices.empty(), "A face group's corners must follow one another.");
    finish();
    m_open = &group;
    m_slice = { m_lists->vertices.count(), 0, m_lists->polygonCounts.count(), 0 };
    m_openCorners = 0;
}

void ObjCornerStore::addCorner(ObjFaceGroup& group, std::int32_t vertex, std::int32_t normal, std::int32_t texCoord)
{
    open(group);
    IntegerList& texCoords = m_lists->texCoords;
    // This must come before the vertex is added, while the vertex count is still the number of
    // earlier corners. If the sixth corner is the first with a texture coordinate, five items of
    // -1 go in before it; afterwards the lists are level and no more are needed.
    if (texCoord != -1 || texCoords.count() > 0) {
        // The corners before the first one with a texture coordinate have none.
        texCoords.addSerie(-1, 0, m_lists->vertices.count() - texCoords.count());
        texCoords.add(texCoord);
    }
    m_lists->vertices.add(vertex);
    m_lists->normals.add(normal);
    ++m_slice.corners;
    ++m_openCorners;
}

void ObjCornerStore::completePolygon(ObjFaceGroup& group)
{
    open(group);
    m_lists->polygonCounts.add(m_openCorners);
    ++m_slice.polygons;
    m_openCorners = 0;
}

void ObjCornerStore::finish()
{
    // With no group open there is nothing to hand over, so a repeated call or a load without faces
    // does no harm.
    if (m_open)
        m_open->shareCorners(m_lists, m_slice);
    m_open = nullptr;
}

bool ObjCornerStore::cornersWithin(int vertices, int normals, int texCoords) const
{
    const auto within = [](const IntegerList& indices, int lowest, int count) {
        const std::span<const std::int32_t> items(indices.list(), static_cast<std::size_t>(indices.count()));
        return std::all_of(items.begin(), items.end(), [&](std::int32_t k) { return k >= lowest && k < count; });
    };
    // An empty texture coordinate list passes. Vertices must start at 0, while normals and texture
    // coordinates may be -1; -2 fails in all three.
    return within(m_lists->vertices, 0, vertices) && within(m_lists->normals, -1, normals)
        && within(m_lists->texCoords, -1, texCoords);
}

} // namespace engine
