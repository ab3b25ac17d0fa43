// How a mesh object turns into GL commands: the client arrays (or buffer objects) it declares,
// the immediate-mode drawing of triangle lists and strips, and the drawing of face groups under
// their library materials.

#include "engine/meshes/MeshObject.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/WalkHold.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/VboArrayBufferHandle.h"
#include "engine/textures/AbstractMaterialLibrary.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/Material.h"
#include "toolkit/base/Exception.h"

// The platform headers behind the context define DrawState as a function of their own.
#ifdef DrawState
#undef DrawState
#endif

namespace engine {

namespace {

// Numbers the grouped drawings, so that a face group knows whether it was drawn in this one.
std::uint32_t renderGroupCounter = 1;

MultitextureCoordinator& coordinator()
{
    MultitextureCoordinator* current = currentMultitextureCoordinator();
    TK_ASSERT(current, "No rendering context is current");
    return *current;
}

// The texture units fed now as bits; none while no unit is mapped.
std::uint32_t texMapping(const MultitextureCoordinator& dispatcher)
{
    const MapTexCoordMode mode = dispatcher.mapTexCoordMode();
    return mode == MapTexCoordMode::Null || mode == MapTexCoordMode::Undefined ? 0 : dispatcher.bitWiseMapping();
}

// The pointer an array takes: an offset into the bound buffer (its start) when buffers are in
// use, else the list's memory.
const void* arrayPointer(bool buffered, const void* memory)
{
    return buffered ? nullptr : memory;
}

void bindIf(bool buffered, const std::unique_ptr<VboArrayBufferHandle>& handle)
{
    if (buffered && handle)
        handle->bind();
}

// Uploads `bytes` of `data` into the handle (made when missing) when its name is new or its
// data changed, or always when asked.
void uploadBuffer(std::unique_ptr<VboArrayBufferHandle>& handle, const void* data, std::size_t bytes, bool always)
{
    if (!handle)
        handle = std::make_unique<VboArrayBufferHandle>();
    const bool fresh = handle->handle() == 0;
    handle->allocateHandle();
    if (fresh || always || handle->isDataNeedUpdate()) {
        handle->bindBufferData(data, static_cast<GLsizeiptr>(bytes), GL_DYNAMIC_DRAW);
        handle->notifyDataUpdated();
        handle->unbind();
    }
}

void unbindIfAny(const std::unique_ptr<VboArrayBufferHandle>& handle)
{
    if (handle)
        handle->unbind();
}

// Whether a list of `items` serves as an array beside `vertices` vertices. The driver reads
// an enabled array at every index drawn and over the whole locked vertex range: a list with
// fewer items would be read past its end, so it is never enabled.
bool arrayable(int items, int vertices)
{
    return items > 0 && items >= vertices;
}

} // namespace

void MeshObject::setUseVbo(bool use)
{
    if (m_useVbo && !use)
        freeBuffers();
    m_buffersValid = false;
    m_useVbo = use;
}

void MeshObject::freeBuffers()
{
    m_verticesVbo.reset();
    m_normalsVbo.reset();
    m_colorsVbo.reset();
    m_texCoordsVbo.reset();
    m_lightMapTexCoordsVbo.reset();
    m_texCoordsExVbo.clear();
}

void MeshObject::buildVertexBuffers()
{
    if (vertices().count() > 0)
        uploadBuffer(m_verticesVbo, vertices().list(), std::size_t(vertices().count()) * 12, false);
    if (normals().count() > 0)
        uploadBuffer(m_normalsVbo, normals().list(), std::size_t(normals().count()) * 12, false);
    if (m_colors.count() > 0)
        uploadBuffer(m_colorsVbo, m_colors.list(), std::size_t(m_colors.count()) * 16, false);
    if (m_texCoords.count() > 0)
        uploadBuffer(m_texCoordsVbo, m_texCoords.list(), std::size_t(m_texCoords.count()) * 12, false);
    if (m_lightMapTexCoords.count() > 0)
        uploadBuffer(m_lightMapTexCoordsVbo, m_lightMapTexCoords.list(), std::size_t(m_lightMapTexCoords.count()) * 12, true);
    if (m_texCoordsExVbo.size() < m_texCoordsEx.size())
        m_texCoordsExVbo.resize(m_texCoordsEx.size());
    for (std::size_t i = 0; i < m_texCoordsEx.size(); ++i) {
        const VectorList& list = *m_texCoordsEx[i];
        if (list.count() > 0)
            uploadBuffer(m_texCoordsExVbo[i], list.list(), std::size_t(list.count()) * 16, false);
    }
    m_buffersValid = true;
    currentGl().checkError();
}

void MeshObject::declareArrays(RenderContextInfo& rci, bool evenIfAlreadyDeclared)
{
    EntryPoints& gl = currentGl();
    MultitextureCoordinator& dispatcher = coordinator();
    const bool pickingOrNoMaterials = rci.ignoreMaterials || rci.drawState == DrawState::Picking;
    if (m_arraysDeclared && !evenIfAlreadyDeclared) {
        // A material applied since may feed other texture units: point them at the coordinates.
        if (pickingOrNoMaterials || !arrayable(m_texCoords.count(), vertices().count()))
            return;
        const std::uint32_t mapping = texMapping(dispatcher);
        if (mapping == m_lastTexMapping)
            return;
        if (m_useVbo && m_texCoordsVbo)
            m_texCoordsVbo->bind();
        dispatcher.enableClientState(GL_TEXTURE_COORD_ARRAY);
        dispatcher.texCoordPointer(2, GL_FLOAT, 12, arrayPointer(m_useVbo && m_texCoordsVbo, m_texCoords.list()));
        if (m_useVbo && m_texCoordsVbo)
            m_texCoordsVbo->unbind();
        m_lastTexMapping = mapping;
        return;
    }

    m_useVbo = m_useVbo && gl.has(GlExtension::ARB_vertex_buffer_object) && !rci.glStates->insideList();
    const bool buffered = m_useVbo;
    if (buffered)
        buildVertexBuffers();

    if (rci.ignoreMaterials) {
        gl.disableClientState(GL_NORMAL_ARRAY);
        gl.disableClientState(GL_COLOR_ARRAY);
        dispatcher.disableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        const int vertexCount = vertices().count();
        if (!arrayable(normals().count(), vertexCount)) {
            gl.disableClientState(GL_NORMAL_ARRAY);
        } else {
            bindIf(buffered, m_normalsVbo);
            gl.enableClientState(GL_NORMAL_ARRAY);
            gl.normalPointer(GL_FLOAT, 0, arrayPointer(buffered, normals().list()));
        }
        if (!arrayable(m_colors.count(), vertexCount)) {
            gl.disableClientState(GL_COLOR_ARRAY);
        } else {
            bindIf(buffered, m_colorsVbo);
            gl.enableClientState(GL_COLOR_ARRAY);
            gl.colorPointer(4, GL_FLOAT, 0, arrayPointer(buffered, m_colors.list()));
        }
        if (!arrayable(m_texCoords.count(), vertexCount)) {
            dispatcher.disableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            bindIf(buffered, m_texCoordsVbo);
            dispatcher.enableClientState(GL_TEXTURE_COORD_ARRAY);
            dispatcher.texCoordPointer(2, GL_FLOAT, 12, arrayPointer(buffered, m_texCoords.list()));
        }
        if (gl.has(GlExtension::ARB_multitexture)) {
            if (arrayable(m_lightMapTexCoords.count(), vertexCount)) {
                bindIf(buffered, m_lightMapTexCoordsVbo);
                gl.clientActiveTexture(GL_TEXTURE1);
                gl.texCoordPointer(2, GL_FLOAT, 12, arrayPointer(buffered, m_lightMapTexCoords.list()));
                gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
            }
            for (std::size_t i = 0; i < m_texCoordsEx.size(); ++i) {
                const VectorList& list = *m_texCoordsEx[i];
                if (!arrayable(list.count(), vertexCount))
                    continue;
                // Without buffers the extra lists may have no handles at all.
                if (buffered)
                    bindIf(buffered, m_texCoordsExVbo[i]);
                gl.clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
                gl.texCoordPointer(4, GL_FLOAT, 16, arrayPointer(buffered, list.list()));
                gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
            }
            gl.clientActiveTexture(GL_TEXTURE0);
        }
    }

    if (vertices().count() == 0) {
        gl.disableClientState(GL_VERTEX_ARRAY);
    } else {
        bindIf(buffered, m_verticesVbo);
        gl.enableClientState(GL_VERTEX_ARRAY);
        gl.vertexPointer(3, GL_FLOAT, 0, arrayPointer(buffered, vertices().list()));
    }
    if (gl.has(GlExtension::EXT_compiled_vertex_array) && m_lightMapTexCoords.count() == 0 && !buffered)
        gl.lockArrays(0, vertices().count());

    m_lastLightMapIndex = -1;
    m_arraysDeclared = true;
    m_lightMapArrayEnabled = false;
    if (rci.drawState != DrawState::Picking)
        m_lastTexMapping = texMapping(dispatcher);
}

void MeshObject::disableArrays(RenderContextInfo& rci)
{
    if (!m_arraysDeclared)
        return;
    EntryPoints& gl = currentGl();
    disableLightMapArray(rci);
    if (gl.has(GlExtension::EXT_compiled_vertex_array) && m_lightMapTexCoords.count() == 0 && !m_useVbo)
        gl.unlockArrays();
    if (vertices().count() > 0)
        gl.disableClientState(GL_VERTEX_ARRAY);
    if (!rci.ignoreMaterials) {
        const int vertexCount = vertices().count();
        if (arrayable(normals().count(), vertexCount))
            gl.disableClientState(GL_NORMAL_ARRAY);
        if (arrayable(m_colors.count(), vertexCount))
            gl.disableClientState(GL_COLOR_ARRAY);
        if (arrayable(m_texCoords.count(), vertexCount))
            coordinator().disableClientState(GL_TEXTURE_COORD_ARRAY);
        if (gl.has(GlExtension::ARB_multitexture)) {
            if (arrayable(m_lightMapTexCoords.count(), vertexCount)) {
                gl.clientActiveTexture(GL_TEXTURE1);
                gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
            }
            for (std::size_t i = 0; i < m_texCoordsEx.size(); ++i) {
                if (!arrayable(m_texCoordsEx[i]->count(), vertexCount))
                    continue;
                gl.clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
                gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
            }
            gl.clientActiveTexture(GL_TEXTURE0);
        }
    }
    if (m_useVbo) {
        unbindIfAny(m_verticesVbo);
        unbindIfAny(m_normalsVbo);
        unbindIfAny(m_colorsVbo);
        unbindIfAny(m_texCoordsVbo);
        unbindIfAny(m_lightMapTexCoordsVbo);
        for (const auto& handle : m_texCoordsExVbo)
            unbindIfAny(handle);
    }
    m_arraysDeclared = false;
}

void MeshObject::enableLightMapArray(RenderContextInfo& rci)
{
    EntryPoints& gl = currentGl();
    if (!gl.has(GlExtension::ARB_multitexture) || rci.ignoreMaterials)
        return;
    TK_ASSERT(m_arraysDeclared, "Assertion failure");
    if (m_lightMapArrayEnabled)
        return;
    BindingState& bindings = rci.glStates->bindings();
    bindings.setActiveTexture(1);
    bindings.setActiveTextureEnabled(TextureTarget::Texture2D, true);
    bindings.setActiveTexture(0);
    m_lightMapArrayEnabled = true;
}

void MeshObject::disableLightMapArray(RenderContextInfo& rci)
{
    if (!m_lightMapArrayEnabled || !currentGl().has(GlExtension::ARB_multitexture))
        return;
    BindingState& bindings = rci.glStates->bindings();
    bindings.setActiveTexture(1);
    bindings.setActiveTextureEnabled(TextureTarget::Texture2D, false);
    bindings.setActiveTexture(0);
    m_lightMapArrayEnabled = false;
}

void MeshObject::buildList(RenderContextInfo& rci)
{
    const WalkHold object(this);
    const WalkHold groups(&m_faceGroups);
    m_arraysDeclared = false;
    m_lastTexMapping = 0;
    const int vertexCount = vertices().count();
    if (vertexCount == m_colors.count()) {
        StateCache& states = *rci.glStates;
        states.enable(State::ColorMaterial);
        currentGl().colorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        for (const CullFaceMode face : { CullFaceMode::Front, CullFaceMode::Back })
            states.lighting().setMaterialColors(face, { 0, 0, 0, 1 }, { 0.2f, 0.2f, 0.2f, 1 },
                { 0.8f, 0.8f, 0.8f, 1 }, { 0, 0, 0, 1 }, 0);
    }
    switch (m_mode) {
    case MeshObjectMode::Triangles:
    case MeshObjectMode::TriangleStrip:
        if (vertexCount > 0)
            drawImmediate(rci);
        break;
    case MeshObjectMode::FaceGroups:
        // The face groups' materials run handlers, which may delete this object: the walk then
        // ends here.
        drawFaceGroups(rci);
        if (rci.walkEnded)
            return;
        break;
    default:
        TK_ASSERT(false, "Assertion failure");
    }
    disableArrays(rci);
}

void MeshObject::drawImmediate(RenderContextInfo& rci)
{
    EntryPoints& gl = currentGl();
    MultitextureCoordinator& dispatcher = coordinator();
    declareArrays(rci, false);
    const int n = vertices().count();
    const Vector3f* positions = vertices().list();
    const Vector3f* normalItems = normals().count() == n ? normals().list() : nullptr;
    const Vector4f* colorItems = m_colors.count() == n ? m_colors.list() : nullptr;
    const Vector3f* texCoordItems = m_texCoords.count() == n ? m_texCoords.list() : nullptr;
    // An extra list goes to its unit only when it holds an item for every vertex; a shorter
    // one would be read past its end.
    std::vector<const Vector4f*> extraItems(m_texCoordsEx.size(), nullptr);
    if (gl.has(GlExtension::ARB_multitexture))
        for (std::size_t i = 0; i < m_texCoordsEx.size(); ++i)
            if (m_texCoordsEx[i]->count() >= n)
                extraItems[i] = m_texCoordsEx[i]->list();

    gl.begin(m_mode == MeshObjectMode::TriangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES);
    for (int i = 0; i < n; ++i) {
        if (normalItems)
            gl.normal3fv(&normalItems[i].x);
        if (colorItems)
            gl.color4fv(&colorItems[i].x);
        if (!extraItems.empty()) {
            if (extraItems[0])
                gl.multiTexCoord4fv(GL_TEXTURE0, &extraItems[0][i].x);
            else if (texCoordItems)
                dispatcher.texCoord2fv(&texCoordItems[i].x);
            for (std::size_t j = 1; j < extraItems.size(); ++j)
                if (extraItems[j])
                    gl.multiTexCoord4fv(GL_TEXTURE0 + static_cast<GLenum>(j), &extraItems[j][i].x);
        } else if (texCoordItems) {
            dispatcher.texCoord2fv(&texCoordItems[i].x);
        }
        gl.vertex3fv(&positions[i].x);
    }
    gl.end();
}

void MeshObject::prepareMaterialLibraryCache(const MaterialLookup& lookup)
{
    m_faceGroups.prepareMaterialLibraryCache(lookup);
    m_materialsFreedAtLookup.reset();
}

void MeshObject::dropMaterialLibraryCache()
{
    m_faceGroups.dropMaterialLibraryCache();
    m_materialsFreedAtLookup.reset();
}

// Called only while the walk goes on: the library is there.
void MeshObject::lookUpMaterialsIfAnyWasFreed(RenderContextInfo& rci)
{
    AbstractMaterialLibrary* library = rci.materialLibrary;
    const unsigned long long freed = library->abstractMaterials().freedItems();
    if (m_materialsFreedAtLookup == freed)
        return;
    m_faceGroups.prepareMaterialLibraryCache([library](const std::string& name) { return library->findMaterial(name); });
    m_materialsFreedAtLookup = freed;
}

void MeshObject::drawFaceGroups(RenderContextInfo& rci)
{
    const int count = m_faceGroups.count();
    // A group's lightmap and a material's pictures are read as they are drawn, and their
    // handlers may delete this object, the library or the viewer: the walk then ends.
    if (!rci.materialLibrary) {
        for (int i = 0; i < count && !rci.walkEnded; ++i)
            m_faceGroups.faceGroup(i)->buildList(rci);
        return;
    }
    const auto drawGroups = [&](const std::vector<FaceGroup*>& groups) {
        for (std::size_t i = 0; i < groups.size() && !rci.walkEnded; ++i)
            groups[i]->buildList(rci);
    };
    // Draws `groups` under `material` (none: once, as they are), once per pass it asks for.
    const auto drawUnder = [&](AbstractLibMaterial* material, const std::vector<FaceGroup*>& groups) {
        if (!material) {
            drawGroups(groups);
            return;
        }
        // A handler run as a group is drawn (its lightmap's picture) may free the material. Once
        // the walk ended, in the material's apply or in a group, no group draws and the material
        // is not touched again.
        const OwnerWatch applied(material);
        material->apply(rci);
        do
            drawGroups(groups);
        while (!endWalkIfGone(rci, applied.gone()) && material->unApply(rci));
    };
    lookUpMaterialsIfAnyWasFreed(rci);
    std::vector<FaceGroup*> run;
    if (m_renderingOptions.contains(MeshObjectRenderingOption::GroupByMaterial)) {
        renderGroupCounter = FaceGroup::nextRenderGroupId(renderGroupCounter);
        const std::uint32_t drawing = renderGroupCounter;
        for (int i = 0; i < count; ++i) {
            FaceGroup* first = m_faceGroups.faceGroup(i);
            if (first->renderGroupId() == drawing)
                continue;
            AbstractLibMaterial* material = first->materialCache();
            run.clear();
            for (int j = i; j < count; ++j) {
                FaceGroup* group = m_faceGroups.faceGroup(j);
                if (group->renderGroupId() != drawing && group->materialCache() == material) {
                    group->setRenderGroupId(drawing);
                    run.push_back(group);
                }
            }
            drawUnder(material, run);
            if (rci.walkEnded)
                return;
            lookUpMaterialsIfAnyWasFreed(rci);
        }
    } else {
        for (int i = 0; i < count;) {
            AbstractLibMaterial* material = m_faceGroups.faceGroup(i)->materialCache();
            run.assign(1, m_faceGroups.faceGroup(i++));
            while (material && i < count && m_faceGroups.faceGroup(i)->materialCache() == material)
                run.push_back(m_faceGroups.faceGroup(i++));
            drawUnder(material, run);
            if (rci.walkEnded)
                return;
            lookUpMaterialsIfAnyWasFreed(rci);
        }
    }
    StateCache& states = *rci.glStates;
    const bool culling = states.states().contains(State::CullFace);
    if (culling && !rci.bufferFaceCull)
        states.disable(State::CullFace);
    else if (!culling && rci.bufferFaceCull)
        states.enable(State::CullFace);
}

void MeshObject::prepareBuildList(RenderContextInfo& rci)
{
    if (m_mode != MeshObjectMode::FaceGroups || !rci.materialLibrary)
        return;
    const WalkHold object(this);
    const WalkHold groups(&m_faceGroups);
    lookUpMaterialsIfAnyWasFreed(rci);
    // The walk goes on at each step: a material whose preparation ended it returns at once.
    for (int i = 0; i < m_faceGroups.count(); ++i) {
        if (AbstractLibMaterial* material = m_faceGroups.faceGroup(i)->materialCache())
            if (Material* own = material->material())
                if (endWalkIfGone(rci, !own->prepareBuildList()))
                    return;
        lookUpMaterialsIfAnyWasFreed(rci);
    }
}

} // namespace engine
