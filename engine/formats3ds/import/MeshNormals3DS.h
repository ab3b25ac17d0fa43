#pragma once
// The normals of an imported 3DS mesh, made from its faces and smoothing groups. Each face
// corner gets a normal: faces of one smoothing group (the lowest bit of a face's mask) share
// area-weighted averaged normals at their common vertices; a vertex that a face of another
// group, or a face without a group, also uses is copied for it (with its texture
// coordinate), so that those faces get normals of their own. No mesh grows past 65535
// vertices: beyond that, corners keep their vertex.

#include "engine/formats3ds/reader/Records3DS.h"
#include "engine/meshes/VectorFile.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class MeshObject;

// Fills the object's normals for its vertices (texture coordinates, when it has any, one per
// vertex), appending the copied vertices, and rewrites the faces' corners to them. `smoothing`
// holds one mask per face, or none when the mesh has no smoothing groups. Faces with a corner
// beyond the vertices must have been left out.
void buildNormals3DS(MeshObject& object, std::span<Face3DS> faces, std::span<const std::uint32_t> smoothing,
    MeshNormalsOrientation orientation);

} // namespace engine
