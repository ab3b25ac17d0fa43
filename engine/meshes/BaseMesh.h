#pragma once
// The scene object that owns mesh objects and shows them: it loads and saves them through the
// mesh-file format registry (by the file name's extension), fits them on load (scaling,
// centring), draws them in the render pass with the materials of its library, and answers the
// scene's geometric questions (extents, barycentre, ray casts, silhouettes).

#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/Skeleton.h"
#include "engine/meshes/VectorFile.h"
#include "engine/scene/CustomSceneObject.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/FlagSet.h"

#include <memory>
#include <string>

namespace engine {

class BaseMeshConnectivity;

enum class MeshAutoCentering { CenterX, CenterY, CenterZ, UseBarycenter, RestorePosition };
using MeshAutoCenteringSet = tk::FlagSet<MeshAutoCentering>;

class BaseMesh : public SceneObject {
public:
    explicit BaseMesh(tk::Component* owner = nullptr);
    ~BaseMesh() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    MeshObjectList& meshObjects() { return m_meshObjects; }
    const MeshObjectList& meshObjects() const { return m_meshObjects; }
    // Filled by importers of animated formats; a load replaces it by an empty one.
    Skeleton& skeleton() { return *m_skeleton; }
    const Skeleton& skeleton() const { return *m_skeleton; }

    // --- Loading and saving (the file name's extension picks the format) ---
    // An empty name only clears lastLoadedFilename(). A missing file, an unknown extension or
    // a damaged file throws; a file that cannot be opened or read leaves the mesh as it was.
    virtual void loadFromFile(const std::string& fileName);
    // Replaces the mesh objects by the stream's and the skeleton by an empty one (or by
    // what the file fills in), then scales and centres them as configured. A failed load
    // leaves both as they were.
    virtual void loadFromStream(const std::string& fileName, tk::Stream& stream);
    virtual void saveToFile(const std::string& fileName);
    virtual void saveToStream(const std::string& fileName, tk::Stream& stream);
    // Appends the file's mesh objects, without scaling or centring.
    virtual void addDataFromFile(const std::string& fileName);
    virtual void addDataFromStream(const std::string& fileName, tk::Stream& stream);
    // The name of the last complete load; empty after a failed one.
    const std::string& lastLoadedFilename() const { return m_lastLoadedFilename; }

    // --- Geometry (local space) ---
    // Over all mesh objects; +inf and -inf without vertices.
    void getExtents(Vector3f& min, Vector3f& max) const;
    // The mean of all vertices; zero without any.
    Vector3f barycenter() const;
    Vector4f axisAlignedDimensionsUnscaled() const override;
    // The centre of the extents, w 0; zero without vertices.
    Vector4f barycenterOffset() const;
    Vector4f barycenterPosition() const;
    Vector4f barycenterAbsolutePosition() const override;
    // The nearest triangle of the visible mesh objects hit by the ray (world space in and out).
    bool rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint = nullptr,
        Vector4f* intersectNormal = nullptr) const override;
    // The silhouette of the visible mesh objects' vertex-index face groups (empty for objects
    // without face groups, such as a model read from STL); an object with groups of another
    // kind, or with quads, raises an assertion failure.
    std::unique_ptr<Silhouette> generateSilhouette(const SilhouetteParameters& parameters) const override;
    // Keeps the edge connectivity for later silhouettes when every mesh object draws through
    // vertex-index face groups; otherwise keeps none. A load drops it.
    void buildSilhouetteConnectivityData();
    // Whether the vertices move from frame to frame, so that face normals cannot be kept.
    virtual bool animatesVertices() const { return false; }

    // --- Properties ---
    // The library whose items the face groups' material names and lightmap indices name.
    MaterialLibrary* materialLibrary() const { return m_materialLibrary; }
    void setMaterialLibrary(MaterialLibrary* library);
    MaterialLibrary* lightmapLibrary() const { return m_lightmapLibrary; }
    void setLightmapLibrary(MaterialLibrary* library);
    MeshNormalsOrientation normalsOrientation() const { return m_normalsOrientation; }
    void setNormalsOrientation(MeshNormalsOrientation orientation);
    bool useMeshMaterials() const { return m_useMeshMaterials; }
    void setUseMeshMaterials(bool use);
    bool overlaySkeleton() const { return m_overlaySkeleton; }
    void setOverlaySkeleton(bool overlay);
    bool ignoreMissingTextures() const { return m_ignoreMissingTextures; }
    void setIgnoreMissingTextures(bool ignore) { m_ignoreMissingTextures = ignore; }
    MeshAutoCenteringSet autoCentering() const { return m_autoCentering; }
    void setAutoCentering(MeshAutoCenteringSet centering) { m_autoCentering = centering; }
    // Multiplies the vertices on load, per axis.
    Coordinates3& autoScaling() const { return *m_autoScaling; }
    void setAutoScaling(const Coordinates3& scaling) { m_autoScaling->assign(scaling); }

    // --- Notifications and caches ---
    void structureChanged() override;
    // The plain scene-object notification, without preparing the mesh objects again.
    void structureChangedNoPrepare() { SceneObject::structureChanged(); }
    void prepareMaterialLibraryCache();
    void dropMaterialLibraryCache();
    void notification(tk::Component* component, tk::Operation operation) override;
    void destroyHandle() override;
    void assign(const tk::Persistent& source) override;

    // --- Drawing ---
    void buildList(RenderContextInfo& rci) override;
    virtual void prepareBuildList(RenderContextInfo& rci);
    void doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren) override;

protected:
    // Hands the mesh's settings to a file before it reads or writes.
    virtual void prepareVectorFile(VectorFile& file);
    // After a load or an add.
    virtual void prepareMesh();
    virtual void performAutoScaling();
    virtual void performAutoCentering();

private:
    std::unique_ptr<VectorFile> createVectorFile(const std::string& fileName);
    // Runs the file's read inside the scene's update bracket.
    void readInto(VectorFile& file, tk::Stream& stream);
    void drawSelfWithMaterials(RenderContextInfo& rci);
    void replaceLibrary(MaterialLibrary*& slot, MaterialLibrary* library);

    MeshNormalsOrientation m_normalsOrientation { MeshNormalsOrientation::Default };
    MaterialLibrary* m_materialLibrary { nullptr };
    MaterialLibrary* m_lightmapLibrary { nullptr };
    // Half extents; x below 0 while invalid.
    mutable Vector4f m_axisAlignedDimensionsCache { -1, 0, 0, 0 };
    mutable bool m_barycenterOffsetChanged { true };
    mutable Vector4f m_barycenterOffset;
    bool m_useMeshMaterials { true };
    bool m_overlaySkeleton { false };
    bool m_ignoreMissingTextures { false };
    MeshAutoCenteringSet m_autoCentering;
    std::unique_ptr<Coordinates3> m_autoScaling;
    bool m_materialLibraryCachesPrepared { false };
    std::unique_ptr<BaseMeshConnectivity> m_connectivity;
    std::string m_lastLoadedFilename;
    // Before the mesh objects: their destructors may still look at it.
    std::unique_ptr<Skeleton> m_skeleton;
    MeshObjectList m_meshObjects { this };
};

} // namespace engine
