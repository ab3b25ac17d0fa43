/*
 * Holds a mesh's objects and skeleton, fills them from files, and measures, ray tests and draws
 * them. Loading picks a reader by file name, reads into a separate list, swaps the result in, then
 * scales, centres and prepares it. Changes to geometry or libraries go through structureChanged(),
 * which invalidates the cached bounds and material lookups so that they are rebuilt on demand.
 * Drawing can run handlers that delete this mesh, so after each such step the code tests
 * rci.walkEnded before it touches a member again.
 */
#include "engine/meshes/BaseMesh.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/WalkHold.h"
#include "engine/core/gl/Context.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/meshes/BaseMeshConnectivity.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/MeshesNames.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/ComponentWatch.h"

#include <limits>

namespace engine {

namespace {

// The starting value for extents: the first real coordinate replaces it in a min or max.
constexpr float infinity = std::numeric_limits<float>::infinity();

// Ends the scene's update bracket when it leaves scope, also on an exception.
class SceneUpdate {
public:
    // A null scene is accepted, for a mesh that is not in one; both ends of the bracket then do
    // nothing.
    explicit SceneUpdate(SceneHost* scene) : m_scene(scene)
    {
        if (m_scene)
            m_scene->beginUpdate();
    }
    ~SceneUpdate()
    {
        if (m_scene)
            m_scene->endUpdate();
    }
    SceneUpdate(const SceneUpdate&) = delete;
    SceneUpdate& operator=(const SceneUpdate&) = delete;

private:
    SceneHost* m_scene;
};

} // namespace

BaseMesh::BaseMesh(tk::Component* owner)
    : SceneObject(owner)
    , m_autoScaling(std::make_unique<Coordinates3>(this, Vector4f { 1, 1, 1, 1 }, CoordinatesStyle::Point))
    , m_skeleton(std::make_unique<Skeleton>(this))
{
    registerMeshesClasses();
}

BaseMesh::~BaseMesh()
{
    // Reaches into the mesh objects, so it runs here while the members still exist.
    dropMaterialLibraryCache();
    if (m_materialLibrary)
        m_materialLibrary->removeFreeNotification(this);
    // One library may fill both slots; its notification is then removed just once, above.
    if (m_lightmapLibrary && m_lightmapLibrary != m_materialLibrary)
        m_lightmapLibrary->removeFreeNotification(this);
}

const tk::ClassInfo& BaseMesh::staticClassInfo()
{
    using C = BaseMesh;
    static const tk::ClassInfo info("TGLBaseMesh", &SceneObject::staticClassInfo(),
        {
            tk::setProperty<C>("AutoCentering", &C::autoCentering, &C::setAutoCentering, meshAutoCenteringNames())
                .defaultValue(MeshAutoCenteringSet {}),
            tk::objectProperty<C>("AutoScaling", [](const C& c) { return &c.autoScaling(); }),
            tk::componentProperty<C>("MaterialLibrary", &C::materialLibrary, &C::setMaterialLibrary),
            tk::componentProperty<C>("LightmapLibrary", &C::lightmapLibrary, &C::setLightmapLibrary),
            tk::property<C>("UseMeshMaterials", &C::useMeshMaterials, &C::setUseMeshMaterials).defaultValue(true),
            tk::enumProperty<C>("NormalsOrientation", &C::normalsOrientation, &C::setNormalsOrientation,
                meshNormalsOrientationNames())
                .defaultValue(0),
        });
    return info;
}

// --- Loading and saving ---

std::unique_ptr<VectorFile> BaseMesh::createVectorFile(const std::string& fileName)
{
    // Ties the file to the mesh's own objects, as saving needs. The two stream readers create
    // theirs on a temporary list instead. A name without a known format raises InvalidVectorFile.
    const VectorFileClass& fileClass = meshFormatRegistry().findFromFileName(fileName);
    return fileClass.create(&m_meshObjects);
}

void BaseMesh::readInto(VectorFile& file, tk::Stream& stream)
{
    // Holds the scene's updates back while the file fills its list; the bracket also closes when
    // the reader throws.
    SceneUpdate update(scene());
    file.loadFromStream(stream);
}

void BaseMesh::loadFromFile(const std::string& fileName)
{
    // Cleared before anything can fail, so after a failed load the name is empty and never that of
    // an earlier file.
    m_lastLoadedFilename.clear();
    if (fileName.empty())
        return;
    std::unique_ptr<tk::Stream> stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyWrite);
    // The loaded mesh is prepared last, which may tell a handler that deletes this mesh.
    const tk::ComponentWatch<BaseMesh> alive(this);
    loadFromStream(fileName, *stream);
    if (alive)
        m_lastLoadedFilename = fileName;
}

void BaseMesh::loadFromStream(const std::string& fileName, tk::Stream& stream)
{
    m_lastLoadedFilename.clear();
    if (fileName.empty())
        return;
    const VectorFileClass* fileClass = nullptr;
    // The two kinds of failure end differently: a file name of unknown format empties the objects
    // and the skeleton, while an error during reading, caught further down, keeps the old objects
    // and gives the skeleton its contents back.
    try {
        fileClass = &meshFormatRegistry().findFromFileName(fileName);
    } catch (const InvalidVectorFile&) {
        m_meshObjects.clean();
        m_skeleton->clear();
        throw;
    }
    // The file reads into a list of its own and into the emptied skeleton, whose earlier
    // bones and frames wait aside: a damaged file leaves the mesh as it was. The skeleton
    // stays the one object callers hold, with its settings.
    MeshObjectList loaded(this);
    Skeleton previousSkeleton;
    previousSkeleton.takeContentsFrom(*m_skeleton);
    try {
        std::unique_ptr<VectorFile> file = fileClass->create(&loaded);
        file->setResourceName(fileName);
        prepareVectorFile(*file);
        readInto(*file, stream);
    } catch (...) {
        loaded.clean();
        m_skeleton->takeContentsFrom(previousSkeleton);
        throw;
    }
    // The connectivity was built from the objects about to be cleaned. Until
    // buildSilhouetteConnectivityData() runs again, generateSilhouette() builds a temporary one at
    // each call.
    m_connectivity.reset();
    m_meshObjects.clean();
    // The bones a ragdoll drove are gone: the new objects keep the bind copies they read.
    m_skeleton->stopRagdoll();
    m_meshObjects.takeObjectsFrom(loaded);
    // Set before prepareMesh(), after which this mesh may be gone and no member may be written.
    m_lastLoadedFilename = fileName;
    // Scaling comes first so that centring measures the scaled vertices. With a factor of 2, x
    // from 0 to 10 becomes 0 to 20 and the shift is -10; in the other order the shift would be
    // scaled too.
    performAutoScaling();
    performAutoCentering();
    prepareMesh();
}

void BaseMesh::saveToFile(const std::string& fileName)
{
    if (fileName.empty())
        return;
    std::unique_ptr<tk::Stream> stream = openRequiredFileStream(fileName, FileOpenMode::Create);
    saveToStream(fileName, *stream);
}

void BaseMesh::saveToStream(const std::string& fileName, tk::Stream& stream)
{
    if (fileName.empty())
        return;
    std::unique_ptr<VectorFile> file = createVectorFile(fileName);
    file->setResourceName(fileName);
    prepareVectorFile(*file);
    file->saveToStream(stream);
}

void BaseMesh::addDataFromFile(const std::string& fileName)
{
    if (fileName.empty())
        return;
    std::unique_ptr<tk::Stream> stream = openRequiredFileStream(fileName, FileOpenMode::ReadDenyWrite);
    addDataFromStream(fileName, *stream);
}

void BaseMesh::addDataFromStream(const std::string& fileName, tk::Stream& stream)
{
    if (fileName.empty())
        return;
    // A list of its own keeps half-read objects out of the mesh when the reader throws. Unlike a
    // load, this neither scales nor centres, because both would also change the objects already
    // present, and it leaves the last loaded file name alone.
    MeshObjectList added(this);
    std::unique_ptr<VectorFile> file = meshFormatRegistry().findFromFileName(fileName).create(&added);
    file->setResourceName(fileName);
    prepareVectorFile(*file);
    readInto(*file, stream);
    m_meshObjects.takeObjectsFrom(added);
    prepareMesh();
}

void BaseMesh::prepareVectorFile(VectorFile& file)
{
    // Passed on before each read or write, so that the file object works with the mesh's current
    // orientation.
    file.setNormalsOrientation(m_normalsOrientation);
}

void BaseMesh::prepareMesh()
{
    structureChanged();
}

void BaseMesh::performAutoScaling()
{
    // The factors are multiplied into the vertices themselves, so a second call would scale them
    // again. Factors of exactly 1 skip the pass.
    const Vector3f factors = m_autoScaling->asAffineVector();
    if (factors.x == 1 && factors.y == 1 && factors.z == 1)
        return;
    for (int i = 0; i < m_meshObjects.count(); ++i)
        m_meshObjects.meshObject(i)->vertices().scale(factors);
}

void BaseMesh::performAutoCentering()
{
    if (m_autoCentering.empty())
        return;
    Vector3f delta;
    // The barycenter option takes precedence: the flags for single axes are then not looked at.
    if (m_autoCentering.contains(MeshAutoCentering::UseBarycenter)) {
        delta = -barycenter();
    } else {
        Vector3f min, max;
        getExtents(min, max);
        // Without vertices the extents are infinite and there is nothing to centre.
        if (!(min.x <= max.x))
            return;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // Relies on the X, Y and Z flags having consecutive values in the enumeration. For an
            // axis with its flag set and extents from 2 to 10, the shift is -(2 + 10) / 2 = -6; an
            // axis without its flag stays at 0.
            const auto flag = static_cast<MeshAutoCentering>(static_cast<int>(MeshAutoCentering::CenterX) + int(axis));
            delta[axis] = m_autoCentering.contains(flag) ? -(min[axis] + max[axis]) / 2 : 0;
        }
    }
    m_meshObjects.translate(delta);
    // Moves the object the opposite way to its vertices: a shift of -6 on x adds 6 to the
    // position's x.
    if (m_autoCentering.contains(MeshAutoCentering::RestorePosition))
        position().translate(-delta);
}

// --- Geometry ---

void BaseMesh::getExtents(Vector3f& min, Vector3f& max) const
{
    // Starts inside out, so that the first box replaces both corners. Without objects min stays
    // above max, which is what performAutoCentering() tests for. Hidden objects count as well.
    min = { infinity, infinity, infinity };
    max = { -infinity, -infinity, -infinity };
    for (int i = 0; i < m_meshObjects.count(); ++i) {
        const Aabb box = m_meshObjects.meshObject(i)->extents();
        for (std::size_t axis = 0; axis < 3; ++axis) {
            min[axis] = std::min(min[axis], box.min[axis]);
            max[axis] = std::max(max[axis], box.max[axis]);
        }
    }
}

// The plain average of the vertices over all objects, so densely modelled parts pull it towards
// them. Without vertices it is the origin, which avoids dividing by zero.
Vector3f BaseMesh::barycenter() const
{
    Vector3f sum {};
    int count = 0;
    for (int i = 0; i < m_meshObjects.count(); ++i)
        m_meshObjects.meshObject(i)->addToVertexSum(sum, count);
    if (count == 0)
        return {};
    return sum * (1.0f / float(count));
}

Vector4f BaseMesh::axisAlignedDimensionsUnscaled() const
{
    // A negative x marks the cache as out of date; structureChanged() sets it to -1. The values
    // are half sizes: x from 2 to 10 gives 4.
    if (m_axisAlignedDimensionsCache.x < 0) {
        Vector3f min, max;
        m_meshObjects.getExtents(min, max);
        m_axisAlignedDimensionsCache = { (max.x - min.x) / 2, (max.y - min.y) / 2, (max.z - min.z) / 2, 0 };
    }
    return m_axisAlignedDimensionsCache;
}

// The middle of the bounding box, not the vertex average that barycenter() gives: x from 2 to 10
// gives 6 wherever the vertices lie. It is recomputed only after structureChanged() has set the
// flag.
Vector4f BaseMesh::barycenterOffset() const
{
    if (m_barycenterOffsetChanged) {
        Vector3f min, max;
        m_meshObjects.getExtents(min, max);
        m_barycenterOffset = { (min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2, 0 };
        m_barycenterOffsetChanged = false;
    }
    return m_barycenterOffset;
}

Vector4f BaseMesh::barycenterPosition() const
{
    return position().asVector() + barycenterOffset();
}

Vector4f BaseMesh::barycenterAbsolutePosition() const
{
    return localToAbsolute(barycenterPosition());
}

bool BaseMesh::rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint,
    Vector4f* intersectNormal) const
{
    // The ray is brought into local space once, which saves transforming every triangle; only the
    // winning hit is converted back.
    const Vector4f localStart = absoluteToLocal(rayStart);
    const Vector4f localVector = absoluteToLocal(rayVector);
    // Negative means no hit so far, which no squared distance can be.
    float best = -1;
    Vector4f point, normal, bestPoint, bestNormal;
    for (int i = 0; i < m_meshObjects.count(); ++i) {
        const MeshObject& object = *m_meshObjects.meshObject(i);
        if (!object.isVisible())
            continue;
        const std::unique_ptr<AffineVectorList> triangles = object.extractTriangles();
        const Vector3f* corners = triangles->list();
        // Three corners make a triangle; the bound leaves out one or two stray corners at the end.
        for (int t = 0; t + 2 < triangles->count(); t += 3) {
            if (!intersectRayWithTriangle(localStart, localVector, corners[t], corners[t + 1], corners[t + 2], &point,
                    &normal))
                continue;
            const Vector3f offset = point.xyz() - localStart.xyz();
            // The squared distance orders the hits as well as the true one and needs no root. All
            // hits lie on one ray, so the nearest in local space is also the nearest in absolute
            // space. Of two hits equally far away the first one found stays.
            const float d = dotProduct(offset, offset);
            if (best < 0 || d < best) {
                best = d;
                bestPoint = point;
                bestNormal = normal;
            }
        }
    }
    if (best < 0)
        return false;
    if (intersectPoint)
        *intersectPoint = localToAbsolute(bestPoint);
    if (intersectNormal) {
        *intersectNormal = localToAbsolute(bestNormal);
        if (m_normalsOrientation == MeshNormalsOrientation::Invert)
            *intersectNormal = -*intersectNormal;
    }
    return true;
}

void BaseMesh::buildSilhouetteConnectivityData()
{
    // The data is kept only when each object uses face groups and each group is a
    // VertexIndexFaceGroup. One exception leaves it null, also where earlier data existed, and
    // generateSilhouette() then falls back to a temporary one.
    m_connectivity.reset();
    for (int i = 0; i < m_meshObjects.count(); ++i) {
        const MeshObject& object = *m_meshObjects.meshObject(i);
        if (object.mode() != MeshObjectMode::FaceGroups)
            return;
        for (int g = 0; g < object.faceGroups().count(); ++g)
            if (!dynamic_cast<const VertexIndexFaceGroup*>(object.faceGroups().faceGroup(g)))
                return;
    }
    m_connectivity = std::make_unique<BaseMeshConnectivity>(*this);
}

std::unique_ptr<Silhouette> BaseMesh::generateSilhouette(const SilhouetteParameters& parameters) const
{
    std::unique_ptr<Silhouette> silhouette;
    // Uses the kept connectivity if there is any; otherwise it pays for building one that lasts
    // only for this call.
    if (m_connectivity)
        m_connectivity->createSilhouette(parameters, silhouette, false);
    else
        BaseMeshConnectivity(*this).createSilhouette(parameters, silhouette, false);
    return silhouette;
}

// --- Properties ---

void BaseMesh::replaceLibrary(MaterialLibrary*& slot, MaterialLibrary* library)
{
    // The slot is one of the two library members. Handles are destroyed while it still holds the
    // old library, because destroyHandle() reaches the libraries through those members. The slot
    // is then emptied before the comparison, so a library that also fills the other slot is
    // recognised there and keeps its free notification.
    if (slot) {
        destroyHandle();
        MaterialLibrary* old = slot;
        slot = nullptr;
        if (old != m_materialLibrary && old != m_lightmapLibrary)
            old->removeFreeNotification(this);
    }
    slot = library;
    if (slot)
        slot->freeNotification(this);
    structureChanged();
}

void BaseMesh::setMaterialLibrary(MaterialLibrary* library)
{
    if (library == m_materialLibrary)
        return;
    // The cached lookups came from the old library, so they go while it is still set.
    dropMaterialLibraryCache();
    replaceLibrary(m_materialLibrary, library);
}

void BaseMesh::setLightmapLibrary(MaterialLibrary* library)
{
    if (library == m_lightmapLibrary)
        return;
    replaceLibrary(m_lightmapLibrary, library);
}

void BaseMesh::setNormalsOrientation(MeshNormalsOrientation orientation)
{
    if (orientation == m_normalsOrientation)
        return;
    m_normalsOrientation = orientation;
    structureChanged();
}

void BaseMesh::setUseMeshMaterials(bool use)
{
    if (use == m_useMeshMaterials)
        return;
    m_useMeshMaterials = use;
    if (!use)
        dropMaterialLibraryCache();
    structureChanged();
}

void BaseMesh::setOverlaySkeleton(bool overlay)
{
    if (overlay == m_overlaySkeleton)
        return;
    m_overlaySkeleton = overlay;
    // The geometry is unchanged, so a change notice is enough and the cached bounds and materials
    // stay.
    notifyChange(this);
}

// --- Notifications and caches ---

void BaseMesh::structureChanged()
{
    // Marks both bounds caches as out of date; they are measured again when next asked for. The
    // material cache goes before the objects are prepared, and the next draw with mesh materials
    // looks the names up again.
    m_axisAlignedDimensionsCache.x = -1;
    m_barycenterOffsetChanged = true;
    dropMaterialLibraryCache();
    m_meshObjects.prepare();
    SceneObject::structureChanged();
}

void BaseMesh::prepareMaterialLibraryCache()
{
    dropMaterialLibraryCache();
    MaterialLibrary* library = m_materialLibrary;
    // Each object resolves its material names through this function; without a library every name
    // gives null.
    m_meshObjects.prepareMaterialLibraryCache([library](const std::string& name) -> AbstractLibMaterial* {
        return library ? library->findMaterial(name) : nullptr;
    });
    m_materialLibraryCachesPrepared = true;
}

void BaseMesh::dropMaterialLibraryCache()
{
    // The flag makes repeated calls cheap, so callers drop the cache without checking whether it
    // was prepared.
    if (!m_materialLibraryCachesPrepared)
        return;
    m_materialLibraryCachesPrepared = false;
    m_meshObjects.dropMaterialLibraryCache();
}

void BaseMesh::notification(tk::Component* component, tk::Operation operation)
{
    // A library that goes is only forgotten: it is already being torn down, so its handles
    // are not asked for.
    if (operation == tk::Operation::Remove && (component == m_materialLibrary || component == m_lightmapLibrary)) {
        // Tested separately because one library may fill both slots, and then both pointers must
        // be cleared.
        if (component == m_materialLibrary) {
            dropMaterialLibraryCache();
            m_materialLibrary = nullptr;
        }
        if (component == m_lightmapLibrary)
            m_lightmapLibrary = nullptr;
        structureChanged();
    }
    SceneObject::notification(component, operation);
}

void BaseMesh::destroyHandle()
{
    // Also releases the handles of both libraries, not just the mesh's own, so replacing one
    // library releases those of the other too.
    if (m_materialLibrary)
        m_materialLibrary->destroyHandles();
    if (m_lightmapLibrary)
        m_lightmapLibrary->destroyHandles();
    SceneObject::destroyHandle();
}

void BaseMesh::assign(const tk::Persistent& source)
{
    // Any other kind of source, or the mesh itself, goes straight to the base assign. Assigning
    // from itself would otherwise clear the very skeleton it is about to copy.
    if (const auto* other = dynamic_cast<const BaseMesh*>(&source); other && other != this) {
        m_normalsOrientation = other->m_normalsOrientation;
        // The references are taken through the setters, so that a library freed later is
        // forgotten here as well.
        setMaterialLibrary(other->m_materialLibrary);
        setLightmapLibrary(other->m_lightmapLibrary);
        // Copied after the library setters, since a changed library calls structureChanged(),
        // which would mark these caches as out of date again.
        m_axisAlignedDimensionsCache = other->m_axisAlignedDimensionsCache;
        m_barycenterOffsetChanged = other->m_barycenterOffsetChanged;
        m_barycenterOffset = other->m_barycenterOffset;
        m_useMeshMaterials = other->m_useMeshMaterials;
        m_overlaySkeleton = other->m_overlaySkeleton;
        m_ignoreMissingTextures = other->m_ignoreMissingTextures;
        m_autoCentering = other->m_autoCentering;
        // Only the setting is copied, not applied: the vertices copied below already carry the
        // source's scaling.
        m_autoScaling->assign(*other->m_autoScaling);
        m_skeleton->clear();
        m_skeleton->assign(*other->m_skeleton);
        m_skeleton->rootBones().prepareGlobalMatrices();
        m_meshObjects.assign(other->m_meshObjects);
    }
    SceneObject::assign(source);
}

// --- Drawing ---

void BaseMesh::buildList(RenderContextInfo& rci)
{
    // The end of the walk is tested before the count, because an ended walk can mean that this
    // mesh and its object list are gone.
    for (int i = 0; !rci.walkEnded && i < m_meshObjects.count(); ++i) {
        MeshObject& object = *m_meshObjects.meshObject(i);
        if (object.isVisible())
            object.buildList(rci);
    }
}

void BaseMesh::prepareBuildList(RenderContextInfo& rci)
{
    for (int i = 0; !rci.walkEnded && i < m_meshObjects.count(); ++i) {
        MeshObject& object = *m_meshObjects.meshObject(i);
        if (object.isVisible())
            object.prepareBuildList(rci);
    }
    // The objects' materials ran handlers, which may have deleted this mesh.
    if (!rci.walkEnded && m_lightmapLibrary)
        endWalkIfGone(rci, !m_lightmapLibrary->materials().prepareBuildList());
}

void BaseMesh::drawSelfWithMaterials(RenderContextInfo& rci)
{
    if (m_useMeshMaterials && m_materialLibrary) {
        // Prepared at the first draw after a drop, so a series of changes costs one lookup pass
        // instead of one each.
        if (!m_materialLibraryCachesPrepared)
            prepareMaterialLibraryCache();
        rci.materialLibrary = m_materialLibrary;
    } else {
        rci.materialLibrary = nullptr;
    }
    rci.lightmapLibrary = m_lightmapLibrary;
    const WalkHold materials(rci.materialLibrary);
    const WalkHold lightmaps(rci.lightmapLibrary);
    const bool directDraw = objectStyle().contains(ObjectStyle::DirectDraw);
    // Reading a picture runs handlers, which may delete this mesh, a library, the scene or the
    // viewer: the walk then ends.
    const auto draw = [&] {
        // Preparation is needed only when the display list is about to be built: while
        // amalgamating, when there is no handle yet, or after a structure change. Direct drawing
        // skips it.
        if ((rci.amalgamating || listHandle().handle() == 0 || changes().contains(ObjectChange::Structure)) && !directDraw)
            prepareBuildList(rci);
        if (rci.walkEnded)
            return;
        material().apply(rci);
        if (rci.walkEnded)
            return;
        // A material may need several passes: the geometry is drawn again as long as unApply()
        // returns true. The walk is tested first, as the material may be gone with the mesh.
        do {
            if (m_useMeshMaterials)
                buildList(rci);
            else
                drawSelf(rci);
        } while (!rci.walkEnded && material().unApply(rci));
    };
    draw();
    // Cleared so that what is drawn next does not see this mesh's libraries. Only rci is touched
    // here, which holds even when the mesh was deleted during the draw.
    rci.materialLibrary = nullptr;
    rci.lightmapLibrary = nullptr;
}

void BaseMesh::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    MultitextureCoordinator* dispatcher = currentMultitextureCoordinator();
    // This, the dispatcher and the inverted flag below are kept in locals, because the clean-up
    // after drawing must not read members of a mesh that may be gone.
    const bool lightmapped = m_lightmapLibrary && dispatcher;
    if (lightmapped)
        dispatcher->forbidSecondTextureUnit();
    if (renderSelf) {
        const bool inverted = m_normalsOrientation == MeshNormalsOrientation::Invert;
        // Each call flips the front face, so the second one after drawing restores it for the
        // children and for later objects.
        if (inverted)
            rci.glStates->rasterization().invertFrontFace();
        if (rci.ignoreMaterials)
            drawSelf(rci);
        else
            drawSelfWithMaterials(rci);
        if (inverted && !rci.contextGone)
            rci.glStates->rasterization().invertFrontFace();
    }
    // What belongs to the context is put back while the context is there, also when the walk
    // ended.
    if (lightmapped && !rci.contextGone)
        dispatcher->allowSecondTextureUnit();
    // The walk is tested before count(), which would otherwise be called on a mesh that may no
    // longer exist.
    if (renderChildren && !rci.walkEnded && count() > 0)
        this->renderChildren(0, count() - 1, rci);
}

} // namespace engine
