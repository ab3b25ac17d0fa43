#include "engine/meshes/ObjCornerStore.h"

#include "engine/meshes/FaceGroups.h"
#include "engine/meshes/ObjNameTable.h"
#include "toolkit/base/Exception.h"

#include <initializer_list>
#include <span>

namespace engine {

ObjCornerStore::Lists::Lists()
{
    for (IntegerList* list : { &vertices, &normals, &texCoords, &polygonCounts })
        list->setSetCountResetsMemory(false);
}

ObjCornerStore::ObjCornerStore() : m_lists(std::make_shared<Lists>()) {}

int ObjCornerStore::addGroup(int name, int material, ObjFaceGroupMode mode)
{
    m_slices.push_back({ name, material, mode });
    return static_cast<int>(m_slices.size()) - 1;
}

void ObjCornerStore::addCorner(int slot, std::int32_t vertex, std::int32_t normal, std::int32_t texCoord)
{
    Slice& slice = m_slices[static_cast<std::size_t>(slot)];
    if (slice.corners == 0) {
        slice.firstCorner = m_lists->vertices.count();
        slice.firstPolygon = m_lists->polygonCounts.count();
    }
    TK_ASSERT(slice.firstCorner + slice.corners == m_lists->vertices.count(),
        "A face group's corners must follow one another.");
    m_lists->vertices.add(vertex);
    m_lists->normals.add(normal);
    m_lists->texCoords.add(texCoord);
    ++slice.corners;
    ++slice.openCorners;
}

void ObjCornerStore::completePolygon(int slot)
{
    Slice& slice = m_slices[static_cast<std::size_t>(slot)];
    TK_ASSERT(slice.firstPolygon + slice.polygons == m_lists->polygonCounts.count(),
        "A face group's polygons must follow one another.");
    m_lists->polygonCounts.add(slice.openCorners);
    ++slice.polygons;
    slice.openCorners = 0;
}

void ObjCornerStore::makeGroups(FaceGroups& list, const ObjNameTable& names)
{
    Lists& lists = *m_lists;
    list.setCapacity(list.count() + static_cast<int>(m_slices.size()));
    const auto part = [](IntegerList& items, int first, int count) {
        return std::span<std::int32_t>(items.list() + first, static_cast<std::size_t>(count));
    };
    for (const Slice& slice : m_slices) {
        auto* group = new ObjFaceGroup;
        group->setOwnerList(&list);
        group->setName(names.text(slice.name));
        group->setObjMode(slice.mode);
        group->setMaterialName(names.text(slice.material));
        group->shareCorners(m_lists, part(lists.vertices, slice.firstCorner, slice.corners),
            part(lists.normals, slice.firstCorner, slice.corners), part(lists.texCoords, slice.firstCorner, slice.corners),
            part(lists.polygonCounts, slice.firstPolygon, slice.polygons));
    }
}

} // namespace engine
