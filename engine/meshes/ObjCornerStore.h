#pragma once
// The face groups an OBJ load makes, made as the file is read, and their corners. A group's
// corners and polygon counts are kept in lists that all the groups share. A group's corners
// follow one another in the file (a group takes faces only while it is the current one, and
// never again once another took over), so each group's corners and counts are one slice of
// each list. The group that takes corners is given its slice once another group takes over or
// the file ends: a file of many small groups then costs no list of its own per group, no
// record of each group beside the group, and no list grows a group at a time.

#include "engine/meshes/ObjCornerLists.h"
#include "engine/meshes/ObjFaceGroup.h"

#include <cstdint>
#include <memory>

namespace engine {

class FaceGroups;
class SharedName;

class ObjCornerStore {
public:
    // The groups are made in `list`.
    explicit ObjCornerStore(FaceGroups& list);

    // Makes a group of `list`, with no corners yet.
    ObjFaceGroup& addGroup(const SharedName& name, const SharedName& material, ObjFaceGroupMode mode);
    int polygonCount(const ObjFaceGroup& group) const;

    // Appends a corner to `group`, which must be the group that took the latest corners or one
    // without corners.
    void addCorner(ObjFaceGroup& group, std::int32_t vertex, std::int32_t normal, std::int32_t texCoord);
    // Closes the polygon of `group`'s corners since its previous polygon.
    void completePolygon(ObjFaceGroup& group);

    // Gives the group that took the latest corners its slice; call once the file is read.
    void finish();

    // Whether every corner names one of `vertices` vertices and, unless it names none (-1), one
    // of `normals` normals and of `texCoords` texture coordinates: one pass over the lists
    // that the groups share, where checking group by group would visit every group.
    bool cornersWithin(int vertices, int normals, int texCoords) const;

private:
    // Makes `group` the one that takes corners, giving the one before its slice.
    void open(ObjFaceGroup& group);

    FaceGroups& m_list;
    std::shared_ptr<ObjCornerLists> m_lists;
    // The group that takes corners, its slice so far and its corners after its last polygon.
    ObjFaceGroup* m_open { nullptr };
    ObjCornerSlice m_slice;
    int m_openCorners { 0 };
};

} // namespace engine
