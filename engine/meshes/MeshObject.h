#pragma once
// A mesh object: one piece of a mesh's geometry with its texture and lightmap coordinates,
// colours, extra coordinate lists (tangents, binormals) and face groups. It belongs to a
// mesh-object list, which frees it; destroying it on its own takes it out of that list.
//
// Stream form: the base mesh object's, then archive version 3, the texture coordinates, the
// lightmap coordinates, the colours, the face groups, the mode, the option byte count (1)
// and the option byte, the extra lists (count, then each), the binormal and the tangent
// list index. Versions 0 to 2 are read too: version 0 has no lightmap coordinates, versions
// 1 and 2 store them as texture points; versions 0 and 1 end after the options, version 2
// holds the extra lists and indices as version 3 does.

#include "engine/core/math/BoundingBox.h"
#include "engine/core/objects/VectorList.h"
#include "engine/meshes/BaseMeshObject.h"
#include "engine/meshes/FaceGroups.h"
#include "toolkit/base/FlagSet.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {

class MeshObjectList;
class VboArrayBufferHandle;

enum class MeshObjectRenderingOption { GroupByMaterial };
using MeshObjectRenderingOptions = tk::FlagSet<MeshObjectRenderingOption>;

class MeshObject : public BaseMeshObject {
public:
    MeshObject();
    // Appended to `owner`.
    explicit MeshObject(MeshObjectList* owner);
    ~MeshObject() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    MeshObjectList* ownerList() const { return m_owner; }

    const AffineVectorList& texCoords() const { return m_texCoords; }
    AffineVectorList& texCoords() { return m_texCoords; }
    void setTexCoords(const AffineVectorList& list) { m_texCoords.assign(list); }
    const AffineVectorList& lightMapTexCoords() const { return m_lightMapTexCoords; }
    AffineVectorList& lightMapTexCoords() { return m_lightMapTexCoords; }
    void setLightMapTexCoords(const AffineVectorList& list) { m_lightMapTexCoords.assign(list); }
    const VectorList& colors() const { return m_colors; }
    VectorList& colors() { return m_colors; }
    void setColors(const VectorList& list) { m_colors.assign(list); }
    const FaceGroups& faceGroups() const { return m_faceGroups; }
    FaceGroups& faceGroups() { return m_faceGroups; }

    MeshObjectMode mode() const { return m_mode; }
    void setMode(MeshObjectMode mode) { m_mode = mode; }
    MeshObjectRenderingOptions renderingOptions() const { return m_renderingOptions; }
    void setRenderingOptions(MeshObjectRenderingOptions options) { m_renderingOptions = options; }
    bool useVbo() const { return m_useVbo; }
    // Switching buffers off frees them; any change makes them upload again when used.
    void setUseVbo(bool use);

    // The extra coordinate lists, bound to texture unit i when drawn.
    int texCoordsExCount() const { return static_cast<int>(m_texCoordsEx.size()); }
    // Adds empty lists until `index` exists (index >= 0).
    VectorList& texCoordsEx(int index);
    void setTexCoordsEx(int index, const VectorList& list) { texCoordsEx(index).assign(list); }
    int tangentsTexCoordIndex() const { return m_tangentsTexCoordIndex; }
    // Asserts index >= 0.
    void setTangentsTexCoordIndex(int index);
    int binormalsTexCoordIndex() const { return m_binormalsTexCoordIndex; }
    void setBinormalsTexCoordIndex(int index);
    VectorList& tangents() { return texCoordsEx(m_tangentsTexCoordIndex); }
    void setTangents(const VectorList& list) { tangents().assign(list); }
    VectorList& binormals() { return texCoordsEx(m_binormalsTexCoordIndex); }
    void setBinormals(const VectorList& list) { binormals().assign(list); }

    // From another mesh object: everything but the owner, the visible flag and the drawing
    // state; other base mesh objects give their base part.
    void assign(const tk::Persistent& source) override;
    void clear() override;

    virtual int triangleCount() const;
    std::unique_ptr<AffineVectorList> extractTriangles(AffineVectorList* texCoords = nullptr,
        AffineVectorList* normals = nullptr) const override;

    // The vertices' extents, recomputed only when the vertex list changed; an object
    // without vertices gives +inf and -inf. Objects that place their vertices by a transform
    // of their own give the placed extents.
    void getExtents(Vector3f& min, Vector3f& max) const;
    virtual Aabb extents() const;
    // The extents' centre, w 0.
    Vector4f barycenter() const;
    // Inside the extents, bounds included.
    bool pointInObject(const Vector3f& point) const;

    virtual void prepare();
    void prepareMaterialLibraryCache(const MaterialLookup& lookup);
    void dropMaterialLibraryCache();

    // The items of `list` at the corners of triangle `tri` (face groups must be vertex-index
    // groups). A triangle beyond the last one leaves the outputs alone; a corner beyond the
    // list reads a zero item and is not written.
    void getTriangleData(int tri, const AffineVectorList& list, Vector3f& v0, Vector3f& v1, Vector3f& v2) const;
    void getTriangleData(int tri, const VectorList& list, Vector4f& v0, Vector4f& v1, Vector4f& v2) const;
    void setTriangleData(int tri, AffineVectorList& list, const Vector3f& v0, const Vector3f& v1, const Vector3f& v2) const;
    void setTriangleData(int tri, VectorList& list, const Vector4f& v0, const Vector4f& v1, const Vector4f& v2) const;

    // Per-vertex tangents and binormals from the texture coordinates' directions.
    void buildTangentSpace(bool buildBinormals = true, bool buildTangents = true);

    // --- Drawing (the current context's GL, through rci's state cache) ---
    // Sends the object to GL: triangles and strips in immediate mode, face groups through
    // their own drawing under their library materials when rci carries a library.
    virtual void buildList(RenderContextInfo& rci);
    // Prepares the textures of the face groups' library materials before a list is compiled;
    // ends the walk when reading a picture ran a handler that deleted what it draws.
    void prepareBuildList(RenderContextInfo& rci);
    // Points the client arrays at the object's lists (or at its buffer objects, uploaded
    // first, when buffers are in use); once per drawing unless asked again. A list with fewer
    // items than vertices is left disabled.
    void declareArrays(RenderContextInfo& rci, bool evenIfAlreadyDeclared);
    void disableArrays(RenderContextInfo& rci);
    bool arraysDeclared() const { return m_arraysDeclared; }
    // 2D texturing on texture unit 1, for the lightmap, on and off.
    void enableLightMapArray(RenderContextInfo& rci);
    void disableLightMapArray(RenderContextInfo& rci);
    // The lightmap last applied by a face group in this drawing; -1 for none.
    int lastLightMapIndex() const { return m_lastLightMapIndex; }
    void setLastLightMapIndex(int index) { m_lastLightMapIndex = index; }
    // Creates the buffer objects of the non-empty lists and uploads those that are new or
    // changed (the lightmap coordinates at every call).
    void buildVertexBuffers();

    // Why a face group's indices do not fit this object's data; empty when all fit.
    std::string faceGroupIndexError() const;

    void writeToFiler(VirtualWriter& writer) const override;
    // Fails, as the stream's error, when a face group's indices do not fit the data read.
    void readFromFiler(VirtualReader& reader) override;

protected:
    // The buffer objects upload the lists again at the next buffered drawing.
    void invalidateBuffers();

private:
    friend class MeshObjectList;

    // The list indices of the corners of triangle `tri`; none beyond the last triangle.
    std::optional<std::array<int, 3>> triangleItems(int tri) const;

    MeshObjectList* m_owner { nullptr };
    AffineVectorList m_texCoords;
    AffineVectorList m_lightMapTexCoords;
    VectorList m_colors;
    FaceGroups m_faceGroups { this };
    MeshObjectMode m_mode { MeshObjectMode::Triangles };
    MeshObjectRenderingOptions m_renderingOptions;
    std::vector<std::unique_ptr<VectorList>> m_texCoordsEx;
    int m_binormalsTexCoordIndex { 2 };
    int m_tangentsTexCoordIndex { 1 };
    bool m_useVbo { true };
    void drawImmediate(RenderContextInfo& rci);
    void drawFaceGroups(RenderContextInfo& rci);
    // The groups look their materials up again in the drawing's library when it has freed any
    // since they last did: a handler run as a picture is read, or code between frames, may free
    // the material a group holds.
    void lookUpMaterialsIfAnyWasFreed(RenderContextInfo& rci);
    void freeBuffers();

    // Drawing state.
    // The drawing library's count of freed items when the groups last looked their materials up
    // in it; none after a lookup by the mesh.
    std::optional<unsigned long long> m_materialsFreedAtLookup;
    bool m_arraysDeclared { false };
    bool m_lightMapArrayEnabled { false };
    int m_lastLightMapIndex { -1 };
    std::uint32_t m_lastTexMapping { 0 };
    // Buffers of the vertex data, made on first buffered drawing. The extra lists have
    // buffers of their own, so that extra list 0 never reads the texture coordinates'.
    std::unique_ptr<VboArrayBufferHandle> m_verticesVbo;
    std::unique_ptr<VboArrayBufferHandle> m_normalsVbo;
    std::unique_ptr<VboArrayBufferHandle> m_colorsVbo;
    std::unique_ptr<VboArrayBufferHandle> m_texCoordsVbo;
    std::unique_ptr<VboArrayBufferHandle> m_lightMapTexCoordsVbo;
    std::vector<std::unique_ptr<VboArrayBufferHandle>> m_texCoordsExVbo;
    // Whether the buffers hold uploaded data.
    bool m_buffersValid { false };

    // Empty until the first request, so a new object never reports stale extents.
    mutable std::optional<std::uint32_t> m_extentCacheRevision;
    mutable Aabb m_extentCache;
};

} // namespace engine
