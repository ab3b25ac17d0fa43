/*
 * Draws one GL primitive from a vertex list that the mesh owns, read through GL's interleaved
 * client arrays. Notified changes of the list and new modes lead to structureChanged(), which
 * drops the cached dimensions and informs SceneObject. buildList() then points GL at the fields
 * the vertex mode asks for, draws, and switches the arrays off again.
 */
#include "engine/meshes/VertexListMesh.h"

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/meshes/MeshesNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <cmath>

// The platform headers behind the state cache define DrawState as a function of their own.
#ifdef DrawState
#undef DrawState
#endif

namespace engine {

namespace {

// The unit normal of the triangle (p, q, r) as seen from the side where it winds frontFace.
Vector3f faceNormal(FaceWinding frontFace, const Vector3f& p, const Vector3f& q, const Vector3f& r)
{
    // Giving the corners in reverse order flips the normal's sign, so for clockwise fronts (p, q,
    // r) is passed on as (r, q, p).
    return frontFace == FaceWinding::CounterClockWise ? triangleNormal(p, q, r) : triangleNormal(r, q, p);
}

GLenum primitiveOf(VertexListMeshMode mode)
{
    switch (mode) {
    case VertexListMeshMode::TriangleStrip: return GL_TRIANGLE_STRIP;
    case VertexListMeshMode::TriangleFan: return GL_TRIANGLE_FAN;
    case VertexListMeshMode::Triangles: return GL_TRIANGLES;
    case VertexListMeshMode::QuadStrip: return GL_QUAD_STRIP;
    case VertexListMeshMode::Quads: return GL_QUADS;
    case VertexListMeshMode::Polygon: return GL_POLYGON;
    }
    TK_ASSERT(false, "Assertion failure");
    return 0;
}

} // namespace

VertexListMesh::VertexListMesh(tk::Component* owner)
    : SceneObject(owner)
    , m_vertices(std::make_unique<VertexList>(this))
{
    for (const Vector3f& corner : { Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 }, Vector3f { 0, 0, 1 } })
        m_vertices->addVertex(corner, { 0, 0, 1 }, { 0, 0, 0, 0 });
    // Set after the first triangle is in, so adding those corners does not run this callback.
    // Capturing this holds because the mesh is the list's sole owner.
    m_vertices->onNotifyChange = [this](tk::Persistent*) { structureChanged(); };
}

VertexListMesh::~VertexListMesh() = default;

const tk::ClassInfo& VertexListMesh::staticClassInfo()
{
    using C = VertexListMesh;
    // The declared default has to match m_vertexMode's initial value, VNCT in both places.
    static const tk::ClassInfo info("TGLMesh", &SceneObject::staticClassInfo(),
        {
            tk::enumProperty<C>("Mode", &C::mode, &C::setMode, vertexListMeshModeNames()),
            tk::enumProperty<C>("VertexMode", &C::vertexMode, &C::setVertexMode, vertexModeNames())
                .defaultValue(static_cast<int>(VertexMode::VNCT)),
        },
        ownedFactoryOf<C>());
    return info;
}

void VertexListMesh::setVertices(const VertexList& vertices)
{
    // Passing the mesh's own list skips the copy and just announces a change. The explicit
    // structureChanged() is needed because VertexList::assign() sends no notification.
    if (&vertices != m_vertices.get())
        m_vertices->assign(vertices);
    structureChanged();
}

void VertexListMesh::setMode(VertexListMeshMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    structureChanged();
}

void VertexListMesh::setVertexMode(VertexMode mode)
{
    if (mode == m_vertexMode)
        return;
    m_vertexMode = mode;
    structureChanged();
}

void VertexListMesh::calcNormals(FaceWinding frontFace)
{
    TK_ASSERT(m_mode != VertexListMeshMode::TriangleFan && m_mode != VertexListMeshMode::QuadStrip,
        "Assertion failure");
    VertexList& list = *m_vertices;
    const int count = list.count();
    const auto coord = [&list](int index) { return list.vertexCoord(index); };
    // Each face's normal goes into `records` records from `first`.
    const auto setNormal = [&](int first, int records, const Vector3f& normal) {
        for (int i = first; i < first + records; ++i)
            list.setVertexNormal(i, normal);
    };
    list.beginUpdate();
    switch (m_mode) {
    // With 5 records k runs from 0 to 2: triangle 1 is passed as records 3, 2, 1, and records 3
    // and 4 are not written.
    case VertexListMeshMode::TriangleStrip:
        // Odd triangles of a strip run the other way round.
        for (int k = 0; k + 2 < count; ++k)
            setNormal(k, 1, k % 2 == 0 ? faceNormal(frontFace, coord(k), coord(k + 1), coord(k + 2))
                                       : faceNormal(frontFace, coord(k + 2), coord(k + 1), coord(k)));
        break;
    // Leftover records that fill no triangle are skipped: with 7 records the faces start at 0 and
    // 3, and record 6 keeps its normal.
    case VertexListMeshMode::Triangles:
        for (int k = 0; k + 2 < count; k += 3)
            setNormal(k, 3, faceNormal(frontFace, coord(k), coord(k + 1), coord(k + 2)));
        break;
    // The first three corners settle the normal for all four, so a quad is taken to be flat.
    case VertexListMeshMode::Quads:
        for (int k = 0; k + 3 < count; k += 4)
            setNormal(k, 4, faceNormal(frontFace, coord(k), coord(k + 1), coord(k + 2)));
        break;
    case VertexListMeshMode::Polygon:
        if (count > 2)
            setNormal(0, count, faceNormal(frontFace, coord(0), coord(1), coord(2)));
        break;
    default:
        break;
    }
    list.endUpdate();
}

void VertexListMesh::assign(const tk::Persistent& source)
{
    if (const auto* mesh = dynamic_cast<const VertexListMesh*>(&source)) {
        setVertices(mesh->vertices());
        m_mode = mesh->m_mode;
        m_vertexMode = mesh->m_vertexMode;
        structureChanged();
        return;
    }
    SceneObject::assign(source);
}

Vector4f VertexListMesh::axisAlignedDimensionsUnscaled() const
{
    // Entries are maxima of absolute values and so not negative, which lets x below 0 mark the
    // cache as stale. Positions spanning x from -3 to 2 give 3.
    if (m_axisAlignedDimensionsCache.x < 0) {
        Vector3f min, max;
        m_vertices->getExtents(min, max);
        m_axisAlignedDimensionsCache = { std::max(std::fabs(min.x), std::fabs(max.x)),
            std::max(std::fabs(min.y), std::fabs(max.y)), std::max(std::fabs(min.z), std::fabs(max.z)), 0 };
    }
    return m_axisAlignedDimensionsCache;
}

void VertexListMesh::structureChanged()
{
    // Marked stale before the base class is told, so a query made during that call recomputes.
    // VertexList::translate() does not notify; whoever uses it must call this afterwards.
    m_axisAlignedDimensionsCache.x = -1;
    SceneObject::structureChanged();
}

void VertexListMesh::buildList(RenderContextInfo& rci)
{
    SceneObject::buildList(rci);
    const bool directDraw = objectStyle().contains(ObjectStyle::DirectDraw);
    if (directDraw)
        m_vertices->enterLockSection();
    EntryPoints& gl = currentGl();
    const VertexList& list = *m_vertices;
    constexpr GLsizei stride = sizeof(VertexData);
    // A record is 48 bytes, and the start address picks the fields: V begins at byte 36, VN at 24,
    // VNC at 8. The stride then carries GL to the next record over the fields not sent.
    switch (m_vertexMode) {
    case VertexMode::V:
        gl.interleavedArrays(GL_V3F, stride, list.firstVertex());
        break;
    case VertexMode::VN:
        gl.interleavedArrays(GL_N3F_V3F, stride, list.firstNormal());
        break;
    case VertexMode::VNC:
        gl.interleavedArrays(GL_C4F_N3F_V3F, stride, list.firstColor());
        break;
    // VNT sends the colours too; it differs from VNCT in skipping the colour-material step below.
    case VertexMode::VNCT:
    case VertexMode::VNT:
        // The records are this format exactly, so the stride is implied.
        gl.interleavedArrays(GL_T2F_C4F_N3F_V3F, 0, list.firstEntry());
        break;
    // GL_T2F_V3F would expect the position right after the texture point, where these records hold
    // the colour. The texture array is enabled after interleavedArrays(), which switches off
    // arrays its format lacks.
    case VertexMode::VT:
        gl.interleavedArrays(GL_V3F, stride, list.firstVertex());
        gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
        gl.texCoordPointer(2, GL_FLOAT, stride, list.firstTexPoint());
        break;
    default:
        TK_ASSERT(false, "Interleaved Array format not supported yet. Sorry.");
    }
    // Under GL lighting, vertex colours count only while colour material tracks them, here into
    // ambient and diffuse.
    if (m_vertexMode == VertexMode::VNC || m_vertexMode == VertexMode::VNCT) {
        StateCache& states = *rci.glStates;
        states.enable(State::ColorMaterial);
        gl.colorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        for (const CullFaceMode face : { CullFaceMode::Front, CullFaceMode::Back })
            states.lighting().setMaterialColors(face, { 0, 0, 0, 1 }, { 0.2f, 0.2f, 0.2f, 1 }, { 0.8f, 0.8f, 0.8f, 1 },
                { 0, 0, 0, 1 }, 0);
    }
    gl.drawArrays(primitiveOf(m_mode), 0, list.count());
    // The arrays point into the list, which may go before the next object draws with arrays.
    for (const GLenum array : { GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY })
        gl.disableClientState(array);
    if (directDraw)
        m_vertices->leaveLockSection();
}

} // namespace engine
