#pragma once
// The corners and polygon counts of the face groups an OBJ load makes, gathered in lists that
// all the groups share. A group's corners follow one another in the file (a group takes faces
// only while it is the current one, and never again once another took over), so each group's
// corners and counts are one slice of each list. Once the file is read, every group is given
// its slices and keeps the lists alive: a file of many small groups then costs no list of its
// own per group, and no list grows a group at a time.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ObjFaceGroup;

class ObjCornerStore {
public:
    ObjCornerStore();

    // Registers a group, with no corners yet; returns its number in this store.
    int addGroup(ObjFaceGroup* group);
    // Appends a corner to group `slot`, which must be the group that took the latest corners or
    // one without corners.
    void addCorner(int slot, std::int32_t vertex, std::int32_t normal, std::int32_t texCoord);
    // Closes the polygon of group `slot`'s corners since its previous polygon.
    void completePolygon(int slot);
    int polygonCount(int slot) const { return m_slices[static_cast<std::size_t>(slot)].polygons; }

    // Makes every registered group's index lists its slices of the shared lists.
    void shareWithGroups();

private:
    struct Lists {
        std::vector<std::int32_t> vertices;
        std::vector<std::int32_t> normals;
        std::vector<std::int32_t> texCoords;
        std::vector<std::int32_t> polygonCounts;
    };
    struct Slice {
        ObjFaceGroup* group { nullptr };
        std::size_t firstCorner { 0 };
        int corners { 0 };
        std::size_t firstPolygon { 0 };
        int polygons { 0 };
        // The corners after the last closed polygon.
        int openCorners { 0 };
    };

    std::shared_ptr<Lists> m_lists;
    std::vector<Slice> m_slices;
};

} // namespace engine
