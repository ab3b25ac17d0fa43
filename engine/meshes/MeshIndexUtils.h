#pragma once
// Index-list routines shared by the mesh objects, face groups and mesh readers: unrolling
// triangle strips into triangle lists, merging equal vertices into an index list, and
// dropping the items that no index names.

#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/IntegerList.h"

#include <memory>

namespace engine {

// Each appends the strip's triangles to `dest`: (e[k], e[k+1], e[k+2]) at even k and
// (e[k+2], e[k+1], e[k]) at odd k, so that every triangle keeps the strip's winding. A strip
// of fewer than three entries appends nothing.
void unrollStripVectors(const AffineVectorList& strip, AffineVectorList& dest);
void unrollStripIndices(const IntegerList& strip, IntegerList& dest);
// The entries are vectors[strip[k]]; every index must lie inside `vectors`.
void unrollIndexedStripVectors(const AffineVectorList& vectors, const IntegerList& strip, AffineVectorList& dest);

// One index per vertex, naming the first vertex equal to it: equal position and, where the
// lists are given, equal normal and texture coordinate, compared by their bits except that -0
// equals 0 (so a NaN equals a NaN of the same bits, and the corners of a fan whose normals all
// overflowed merge as any equal corners do). `normals` and `texCoords` (may be null) hold at
// least as many items as `vertices`. Expected time is linear in the vertex count.
std::unique_ptr<IntegerList> buildDeduplicatedIndices(const AffineVectorList& vertices,
    const AffineVectorList* normals = nullptr, const AffineVectorList* texCoords = nullptr);

// Drops the items of `list` that no index names, keeping the order of the rest. `list` and
// `indices` have the same count.
void keepReferencedItems(AffineVectorList& list, const IntegerList& indices);
// The same, and every index renumbered to its item's new position.
void compactAndRemapIndices(AffineVectorList& list, IntegerList& indices);

} // namespace engine
