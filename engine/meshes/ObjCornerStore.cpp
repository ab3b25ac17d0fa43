#include "engine/meshes/ObjCornerStore.h"

#include "engine/meshes/FaceGroups.h"
#include "engine/meshes/ObjNameTable.h"
#include "toolkit/base/Exception.h"

#include <initializer_list>

namespace engine {

ObjCornerLists::ObjCornerLists()
{
    for (IntegerList* list : { &vertices, &normals, &texCoords, &polygonCounts })
        list->setSetCountResetsMemory(false);
}

ObjCornerStore::ObjCornerStore() : m_lists(std::make_shared<ObjCornerLists>()) {}

int ObjCornerStore::addGroup(int name, int material, ObjFaceGroupMode mode)
{
    m_slices.push_back({ name, material, mode, {}, 0 });
    return static_cast<int>(m_slices.size()) - 1;
}

void ObjCornerStore::addCorner(int slot, std::int32_t vertex, std::int32_t normal, std::int32_t texCoord)
{
    Slice& record = m_slices[static_cast<std::size_t>(slot)];
    ObjCornerSlice& slice = record.items;
    if (slice.corners == 0) {
        slice.firstCorner = m_lists->vertices.count();
        slice.firstPolygon = m_lists->polygonCounts.count();
    }
    TK_ASSERT(slice.firstCorner + slice.corners == m_lists->vertices.count(),
        "A face group's corners must follow one another.");
    IntegerList& texCoords = m_lists->texCoords;
    if (texCoord != -1 || texCoords.count() > 0) {
        // The corners before the first one with a texture coordinate have none.
        texCoords.addSerie(-1, 0, m_lists->vertices.count() - texCoords.count());
        texCoords.add(texCoord);
    }
    m_lists->vertices.add(vertex);
    m_lists->normals.add(normal);
    ++slice.corners;
    ++record.openCorners;
}

void ObjCornerStore::completePolygon(int slot)
{
    Slice& record = m_slices[static_cast<std::size_t>(slot)];
    ObjCornerSlice& slice = record.items;
    TK_ASSERT(slice.firstPolygon + slice.polygons == m_lists->polygonCounts.count(),
        "A face group's polygons must follow one another.");
    m_lists->polygonCounts.add(record.openCorners);
    ++slice.polygons;
    record.openCorners = 0;
}

void ObjCornerStore::makeGroups(FaceGroups& list, const ObjNameTable& names)
{
    list.setCapacity(list.count() + static_cast<int>(m_slices.size()));
    for (const Slice& slice : m_slices) {
        auto* group = new ObjFaceGroup;
        group->setOwnerList(&list);
        group->setName(names.name(slice.name));
        group->setObjMode(slice.mode);
        group->setMaterialName(names.name(slice.material));
        group->shareCorners(m_lists, slice.items);
    }
}

} // namespace engine
