#pragma once
// The face groups an OBJ load makes, recorded while the file is read and made once it is read.
// Each group is a record of its name, material and mode, and its corners and polygon counts
// are gathered in lists that all the groups share. A group's corners follow one another in the
// file (a group takes faces only while it is the current one, and never again once another
// took over), so each group's corners and counts are one slice of each list. Once the file is
// read, the groups are made in one pass, each given its slices and keeping the lists alive: a
// file of many small groups then costs no list of its own per group, no list grows a group at
// a time, and a load that fails makes no group at all.

#include "engine/meshes/ObjCornerLists.h"
#include "engine/meshes/ObjFaceGroup.h"

#include <cstdint>
#include <memory>
#include <deque>

namespace engine {

class FaceGroups;
class ObjNameTable;

class ObjCornerStore {
public:
    ObjCornerStore();

    // Records a group, with no corners yet, its name and material numbered in the name table
    // given to makeGroups(); returns its number in this store.
    int addGroup(int name, int material, ObjFaceGroupMode mode);
    int name(int slot) const { return slice(slot).name; }
    int material(int slot) const { return slice(slot).material; }
    ObjFaceGroupMode mode(int slot) const { return slice(slot).mode; }
    int polygonCount(int slot) const { return slice(slot).items.polygons; }

    // Appends a corner to group `slot`, which must be the group that took the latest corners or
    // one without corners.
    void addCorner(int slot, std::int32_t vertex, std::int32_t normal, std::int32_t texCoord);
    // Closes the polygon of group `slot`'s corners since its previous polygon.
    void completePolygon(int slot);

    // Makes every recorded group, in the order recorded, as a group of `list`, its index lists
    // its slices of the shared lists.
    void makeGroups(FaceGroups& list, const ObjNameTable& names);

private:
    struct Slice {
        int name { 0 };
        int material { 0 };
        ObjFaceGroupMode mode { ObjFaceGroupMode::Polygons };
        ObjCornerSlice items;
        // The corners after the last closed polygon.
        int openCorners { 0 };
    };

    const Slice& slice(int slot) const { return m_slices[static_cast<std::size_t>(slot)]; }

    std::shared_ptr<ObjCornerLists> m_lists;
    // A deque, which grows by blocks and never copies what it holds: a file may record a group
    // per face.
    std::deque<Slice> m_slices;
};

} // namespace engine
