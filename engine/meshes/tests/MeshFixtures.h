#pragma once
// Meshes the tests share: a unit cube and a mesh-object list that covers every mode and
// every kind of face group.

#include "engine/meshes/MeshObjectList.h"

namespace engine::test {

// The unit cube [0, 1]^3 as 12 triangles wound counter-clockwise seen from outside, in
// Triangles mode (36 vertices).
void addUnitCube(MeshObject& mesh);

// Three objects: a triangle list with texture, lightmap and colour data and extra lists;
// a strip; and a face-group object with one group of each kind (a lightmapped quad group
// of vertex indices, a fan with normal and texture indices, a strip with its own texture
// coordinates).
void fillEveryKind(MeshObjectList& list);

} // namespace engine::test
