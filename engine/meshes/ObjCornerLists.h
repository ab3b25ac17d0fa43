#pragma once
// The corners of an OBJ load's face groups, kept in lists that all its groups share: each
// group's corners and polygon counts are one slice of each list.

#include "engine/core/objects/IntegerList.h"

#include <cstdint>
#include <span>

namespace engine {

struct ObjCornerLists {
    // The lists grow in place where they can (a large one is remapped, not copied), their new
    // room not zeroed, since every item is written as it is added.
    ObjCornerLists();

    IntegerList vertices;
    IntegerList normals;
    // Empty while no corner has a texture coordinate (a file without any keeps no list of
    // them); from the first that has one, an item for every corner, -1 for none.
    IntegerList texCoords;
    IntegerList polygonCounts;
};

// Where a group's items lie in the shared lists. Positions are ints, as the lists' counts are.
struct ObjCornerSlice {
    int firstCorner { 0 };
    int corners { 0 };
    int firstPolygon { 0 };
    int polygons { 0 };
};

// A group's corners and polygon counts, wherever they are kept. The texture coordinates are
// empty, where corners are not, when no corner has one (texCoordsNone).
struct ObjCornerSpans {
    std::span<const std::int32_t> vertices;
    std::span<const std::int32_t> normals;
    std::span<const std::int32_t> texCoords;
    std::span<const std::int32_t> polygonCounts;
    bool texCoordsNone { false };

    // The texture-coordinate index of a corner, -1 for none.
    std::int32_t texCoord(std::size_t corner) const { return texCoordsNone ? -1 : texCoords[corner]; }
};

} // namespace engine
