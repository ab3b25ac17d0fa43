#include "engine/meshes/ObjCornerStore.h"

#include "engine/meshes/FaceGroups.h"
#include "engine/meshes/ObjNameTable.h"
#include "toolkit/base/Exception.h"

#include <span>

namespace engine {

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
        slice.firstCorner = m_lists->vertices.size();
        slice.firstPolygon = m_lists->polygonCounts.size();
    }
    TK_ASSERT(slice.firstCorner + static_cast<std::size_t>(slice.corners) == m_lists->vertices.size(),
        "A face group's corners must follow one another.");
    m_lists->vertices.push_back(vertex);
    m_lists->normals.push_back(normal);
    m_lists->texCoords.push_back(texCoord);
    ++slice.corners;
    ++slice.openCorners;
}

void ObjCornerStore::completePolygon(int slot)
{
    Slice& slice = m_slices[static_cast<std::size_t>(slot)];
    TK_ASSERT(slice.firstPolygon + static_cast<std::size_t>(slice.polygons) == m_lists->polygonCounts.size(),
        "A face group's polygons must follow one another.");
    m_lists->polygonCounts.push_back(slice.openCorners);
    ++slice.polygons;
    slice.openCorners = 0;
}

void ObjCornerStore::makeGroups(FaceGroups& list, const ObjNameTable& names)
{
    Lists& lists = *m_lists;
    list.setCapacity(list.count() + static_cast<int>(m_slices.size()));
    const auto part = [](std::vector<std::int32_t>& items, std::size_t first, int count) {
        return std::span<std::int32_t>(items.data() + first, static_cast<std::size_t>(count));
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
