#pragma once
// The last step of a VRML load: each face group's triangles get their own corners (position,
// normal, texture coordinate), equal corners are merged again, and the groups become plain
// triangle groups over the merged lists. Corners without a normal in the file get one
// smoothed across the triangles that share their vertex, unless one of those meets theirs at
// more than the crease angle.

namespace engine {

class MeshObject;

// `mesh`'s groups hold index triples in their vertex, normal and texture-coordinate lists
// (normal and texture-coordinate indices -1: those of the vertex). A group whose normal or
// texture-coordinate list is empty, or names an item outside the object's list, goes without
// those: its normals are smoothed, its texture coordinates are (0, 0). Throws VrmlFileError
// when a vertex index is outside the vertices.
void rebuildVrmlMesh(MeshObject& mesh, float creaseAngle);

} // namespace engine
