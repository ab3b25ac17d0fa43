// How an OBJ face group sends its faces to GL: in immediate mode, corner by corner, since each
// corner has indices of its own.

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/ObjFaceGroup.h"
#include "toolkit/base/Exception.h"

namespace engine {

void ObjFaceGroup::buildList(RenderContextInfo&)
{
    const ObjCornerSpans spans = this->corners();
    const int corners = static_cast<int>(spans.vertices.size());
    // The corner numbers used below run up to the vertex count and index the other spans
    // unchecked, so those must be at least as long.
    TK_ASSERT(static_cast<int>(spans.normals.size()) >= corners
            && (spans.texCoordsNone || static_cast<int>(spans.texCoords.size()) >= corners),
        "Number of Vertices does not match number of Normals or Texture coordinates.");
    const MeshObject* mesh = meshObject();
    TK_ASSERT(mesh, "A face group draws only inside a mesh object");
    EntryPoints& gl = currentGl();
    MultitextureCoordinator* dispatcher = currentMultitextureCoordinator();
    TK_ASSERT(dispatcher, "No rendering context is current");
    const AffineVectorList& vertices = mesh->vertices();
    const AffineVectorList& normals = mesh->normals();
    const AffineVectorList& texCoords = mesh->texCoords();
    const VectorList& colors = mesh->colors();
    // Colours belong to vertices and are sent only when there is one for each; otherwise the faces
    // take GL's current colour.
    const bool sendColors = colors.count() == vertices.count();

    // The vertex goes last because GL gives it the normal, colour and texture coordinate current
    // at that moment. A corner without a valid normal or texture coordinate thus keeps the one
    // sent before it, and one without a valid vertex adds no point.
    const auto corner = [&](int k) {
        const int vertex = spans.vertices[static_cast<std::size_t>(k)];
        const int normal = spans.normals[static_cast<std::size_t>(k)];
        const int texCoord = spans.texCoord(static_cast<std::size_t>(k));
        if (normal >= 0 && normal < normals.count())
            gl.normal3fv(&normals.list()[normal].x);
        if (sendColors && vertex >= 0 && vertex < colors.count())
            gl.color4fv(&colors.list()[vertex].x);
        if (texCoord >= 0 && texCoord < texCoords.count())
            dispatcher->texCoord2fv(&texCoords.list()[texCoord].x);
        if (vertex >= 0 && vertex < vertices.count())
            gl.vertex3fv(&vertices.list()[vertex].x);
    };
    // Opens a begin/end pair of its own, which GL does not allow inside another, so it is called
    // after the polygon's end. Each line is a tenth of the normal long: (0, 1, 0) at (2, 3, 4)
    // ends at (2, 3.1, 4).
    const auto drawNormals = [&](int first, int count) {
        if (!m_showNormals)
            return;
        gl.begin(GL_LINES);
        for (int k = first; k < first + count; ++k) {
            const int vertex = spans.vertices[static_cast<std::size_t>(k)];
            const int normal = spans.normals[static_cast<std::size_t>(k)];
            // Both ends are skipped together, since GL_LINES takes its points in pairs.
            if (normal < 0 || normal >= normals.count() || vertex < 0 || vertex >= vertices.count())
                continue;
            const Vector3f from = vertices.get(vertex);
            const Vector3f to = from + normals.get(normal) * 0.1f;
            gl.vertex3fv(&from.x);
            gl.vertex3fv(&to.x);
        }
        gl.end();
    };

    if (m_objMode == ObjFaceGroupMode::TriangleStrip) {
        gl.begin(GL_TRIANGLE_STRIP);
        for (int k = 0; k < corners; ++k)
            corner(k);
        gl.end();
        return;
    }
    int first = 0;
    for (const int n : spans.polygonCounts) {
        // The first count that is negative or exceeds the corners left ends the drawing: after 4
        // of 10 corners, a count of 7 does.
        if (n < 0 || n > corners - first)
            return;
        gl.begin(GL_POLYGON);
        for (int k = first; k < first + n; ++k)
            corner(k);
        gl.end();
        drawNormals(first, n);
        first += n;
    }
}

} // namespace engine
