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

// A group's corners and polygon counts, wherever they are kept.
struct ObjCornerSpans {
    std::span<const std::int32_t> vertices;
    std::span<const std::int32_t> normals;
    std::span<const std::int32_t> texCoords;
    std::span<const std::int32_t> polygonCounts;
};

} // namespace engine
