// How the face groups send their faces to GL: the vertex-index group from the mesh object's
// arrays, the two groups with further indices or their own texture coordinates in immediate
// mode.

#include "engine/core/FrameWatch.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/meshes/IndexTexCoordFaceGroup.h"
#include "engine/meshes/MeshObject.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "engine/core/gl/StateCache.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureImage.h"
#include "toolkit/base/Exception.h"

namespace engine {

namespace {

// Gives the mesh object whose arrays and lightmap state a group draws with. A group that is in no
// mesh object fails the assertion here, before its caller sends anything to GL.
MeshObject& ownerOf(const FaceGroup& group)
{
    MeshObject* mesh = group.meshObject();
    TK_ASSERT(mesh, "A face group draws only inside a mesh object");
    return *mesh;
}

} // namespace

// Both triangle modes draw as plain GL triangles, since they differ in nothing that GL needs to
// know here.
GLenum faceGroupPrimitive(FaceGroupMode mode)
{
    switch (mode) {
    case FaceGroupMode::Triangles:
    case FaceGroupMode::FlatTriangles:
        return GL_TRIANGLES;
    case FaceGroupMode::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case FaceGroupMode::TriangleFan:
        return GL_TRIANGLE_FAN;
    case FaceGroupMode::Quads:
        return GL_QUADS;
    }
    // Reached only by a mode that no case above names.
    TK_ASSERT(false, "Assertion failure");
    return GL_TRIANGLES;
}

void VertexIndexFaceGroup::reverse()
{
    vertexIndices().reverse();
    // The buffer object holds a copy of the indices, so it is marked stale and the next
    // buildList() uploads the new order.
    invalidateIndexBuffer();
}

void VertexIndexFaceGroup::invalidateIndexBuffer()
{
    // Without a buffer there is nothing to mark: the first draw through one uploads the indices in
    // any case.
    if (m_indexVbo)
        m_indexVbo->notifyChangesOfData();
}

// Declares the mesh's arrays, applies the group's lightmap and then draws by index, either from
// client memory or from an element buffer that is created on first use and refilled only when its
// copy is out of date. An empty group returns before it touches any GL state.
void VertexIndexFaceGroup::buildList(RenderContextInfo& rci)
{
    const int count = vertexIndices().count();
    if (count == 0)
        return;
    MeshObject& mesh = ownerOf(*this);
    mesh.declareArrays(rci, false);
    applyLightmap(rci);
    // Loading the lightmap may have deleted the mesh and this group with it, so once the walk has
    // ended no member may be read, not even m_mode below.
    if (rci.walkEnded)
        return;
    EntryPoints& gl = currentGl();
    const GLenum primitive = faceGroupPrimitive(m_mode);
    if (!mesh.useVbo()) {
        gl.drawElements(primitive, count, GL_UNSIGNED_INT, vertexIndices().list());
        return;
    }
    if (!m_indexVbo)
        m_indexVbo = std::make_unique<VboElementArrayHandle>();
    // Must be read before allocateHandle(), which gives the buffer its name: a new buffer has no
    // contents yet and needs an upload whatever the other two tests say.
    const bool fresh = m_indexVbo->handle() == 0;
    m_indexVbo->allocateHandle();
    // The revision catches edits made straight on the index list, without a call of
    // invalidateIndexBuffer().
    if (fresh || m_indexVbo->isDataNeedUpdate() || m_uploadedRevision != vertexIndices().revision()) {
        // Four bytes for each index, to match GL_UNSIGNED_INT below: 300 indices take 1200 bytes.
        m_indexVbo->bindBufferData(vertexIndices().list(), GLsizeiptr(count) * 4, GL_STATIC_DRAW);
        m_indexVbo->notifyDataUpdated();
        m_uploadedRevision = vertexIndices().revision();
    }
    m_indexVbo->bind();
    // While an element buffer is bound, GL takes the last argument as an offset into it, so null
    // means its first index. The unbind afterwards lets later draws pass client pointers again.
    gl.drawElements(primitive, count, GL_UNSIGNED_INT, nullptr);
    m_indexVbo->unbind();
}

// Walks up to three index lists in step, one entry of each per corner. An empty normal or texture
// list falls back to the vertex index: with vertex indices 5 7, normal indices 2 2 and no texture
// indices, the second corner takes vertex 7, normal 2 and texture coordinate 7.
void VertexNormalTexIndexFaceGroup::buildList(RenderContextInfo&)
{
    const IntegerList& indices = vertexIndices();
    const int count = indices.count();
    TK_ASSERT(texCoordIndices().count() == 0 || texCoordIndices().count() >= count, "Assertion failure");
    TK_ASSERT(normalIndices().count() == 0 || normalIndices().count() >= count, "Assertion failure");
    TK_ASSERT(mode() != FaceGroupMode::Quads, "Assertion failure");
    const MeshObject& mesh = ownerOf(*this);
    EntryPoints& gl = currentGl();
    MultitextureCoordinator* dispatcher = currentMultitextureCoordinator();
    TK_ASSERT(dispatcher, "No rendering context is current");
    const AffineVectorList& normals = mesh.normals();
    const VectorList& colors = mesh.colors();
    const AffineVectorList& texCoords = mesh.texCoords();
    const AffineVectorList& vertices = mesh.vertices();
    // The assertions all come before this call, as a failure between begin and end would leave GL
    // inside the primitive.
    gl.begin(faceGroupPrimitive(mode()));
    for (int i = 0; i < count; ++i) {
        const int vertex = indices.list()[i];
        const int normal = normalIndices().count() > 0 ? normalIndices().list()[i] : vertex;
        const int texCoord = texCoordIndices().count() > 0 ? texCoordIndices().list()[i] : vertex;
        // An index out of range sends nothing, so GL keeps the attribute of an earlier corner.
        if (normal >= 0 && normal < normals.count())
            gl.normal3fv(&normals.list()[normal].x);
        if (vertex >= 0 && vertex < colors.count())
            gl.color4fv(&colors.list()[vertex].x);
        if (texCoord >= 0 && texCoord < texCoords.count())
            dispatcher->texCoord2fv(&texCoords.list()[texCoord].x);
        // The vertex goes last because it emits the corner with the attributes current at that
        // moment.
        if (vertex >= 0 && vertex < vertices.count())
            gl.vertex3fv(&vertices.list()[vertex].x);
    }
    gl.end();
}

void IndexTexCoordFaceGroup::buildList(RenderContextInfo&)
{
    const IntegerList& indices = vertexIndices();
    const int count = indices.count();
    TK_ASSERT(count == m_texCoords.count(), "Assertion failure");
    const MeshObject& mesh = ownerOf(*this);
    EntryPoints& gl = currentGl();
    MultitextureCoordinator* dispatcher = currentMultitextureCoordinator();
    TK_ASSERT(dispatcher, "No rendering context is current");
    const AffineVectorList& vertices = mesh.vertices();
    // Colours and normals are read at the vertex index, so each is used only when its list matches
    // the vertices in length. The range check in the loop then covers all three lists.
    const bool sendColors = mesh.colors().count() == vertices.count();
    const bool sendNormals = mesh.normals().count() == vertices.count();
    gl.begin(faceGroupPrimitive(mode()));
    for (int i = 0; i < count; ++i) {
        const int vertex = indices.list()[i];
        // A corner without a valid vertex is skipped whole, before any of its attributes is sent.
        if (vertex < 0 || vertex >= vertices.count())
            continue;
        dispatcher->texCoord2fv(&m_texCoords.list()[i].x);
        if (sendColors)
            gl.color4fv(&mesh.colors().list()[vertex].x);
        if (sendNormals)
            gl.normal3fv(&mesh.normals().list()[vertex].x);
        gl.vertex3fv(&vertices.list()[vertex].x);
    }
    gl.end();
    // GL allows no error query between begin and end, so the check waits until here.
    gl.checkError();
}

// Switches lightmaps only when the index differs from the last one the mesh recorded: groups with
// lightmaps 3, 3 and 5 in a row cause at most two switches.
void FaceGroup::applyLightmap(RenderContextInfo& rci)
{
    MeshObject& mesh = ownerOf(*this);
    if (!currentGl().has(GlExtension::ARB_multitexture) || rci.ignoreMaterials || !rci.lightmapLibrary
        || m_lightMapIndex == mesh.lastLightMapIndex())
        return;
    // Recorded before the range test, so a following group with the same missing lightmap also
    // returns early.
    mesh.setLastLightMapIndex(m_lightMapIndex);
    // A group whose lightmap the library no longer holds (its item was deleted) draws without one.
    const AbstractLibMaterials& items = rci.lightmapLibrary->abstractMaterials();
    if (m_lightMapIndex < 0 || m_lightMapIndex >= items.count()) {
        mesh.disableLightMapArray(rci);
        return;
    }
    Material* material = items.item(m_lightMapIndex)->material();
    auto* texture = material ? dynamic_cast<Texture*>(material->texture()) : nullptr;
    TK_ASSERT(texture, "A lightmap is the texture of a library material");
    setupLightmapTexture(*texture, rci);
    // After an ended walk the mesh may be gone, so it is not touched.
    if (!rci.walkEnded)
        mesh.enableLightMapArray(rci);
}

void setupLightmapTexture(Texture& texture, RenderContextInfo& rci)
{
    EntryPoints& gl = currentGl();
    if (!gl.has(GlExtension::ARB_multitexture))
        return;
    TK_ASSERT(texture.image().nativeTextureTarget() == TextureTarget::Texture2D, "A lightmap is a 2D texture");
    // A mesh drawn directly reads the picture here, whose handlers may delete the library, the
    // mesh, the scene or the viewer: the walk then ends.
    const std::optional<GLuint> name = texture.loadedHandle();
    if (endWalkIfGone(rci, !name))
        return;
    BindingState& bindings = rci.glStates->bindings();
    // The lightmap goes to unit 1 and leaves unit 0 to the group's material. The environment mode
    // belongs to the active unit, so unit 1 is made active for it, and unit 0 again afterwards
    // because later code expects to work there.
    bindings.setTextureBinding(1, TextureTarget::Texture2D, *name);
    bindings.setActiveTexture(1);
    gl.texEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    bindings.setActiveTexture(0);
}

} // namespace engine
