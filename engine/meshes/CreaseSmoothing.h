#pragma once
// Normals for the corners of a list of triangles, smoothed across the triangles around each
// vertex unless those meet at more than a crease angle. The work grows about linearly with
// the triangles, however many of them share one vertex, however their normals lie and however
// high the vertex numbers they name.

namespace engine {

class AffineVectorList;
class IntegerList;

// `corners` holds three positions per triangle and `vertexIndices` the vertex of each corner
// (0 or more). One normal per corner is appended to `normals`: the normalised sum of the face
// normals of all the triangles around the corner's vertex when there are others and every one
// lies within the crease angle of the corner's own face, else its own face's normal. Face
// normals whose cosine with another is not a number (degenerate triangles) never break the
// smoothing.
void appendCreaseNormals(const AffineVectorList& corners, const IntegerList& vertexIndices, float creaseAngle,
    AffineVectorList& normals);

} // namespace engine
