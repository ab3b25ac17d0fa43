/*
 * Loads a 3DS stream into the vector file's list of mesh objects. The stream is first decoded into
 * a File3DS; an Import3DS run then creates objects from its meshes, key framer nodes, lights and
 * cameras. Meshes come first, then objects for nodes without a mesh, then placement and motion,
 * because the later steps find earlier objects through a shared name map. Each created object gets
 * one morph target per frame, so the total is checked before the first is made. When a static
 * frame is set, the mesh vertices are transformed in place at the end.
 */
#include "engine/formats3ds/VectorFile3DS.h"

#include "engine/formats3ds/Error3DS.h"
#include "engine/formats3ds/ExtractionLists3DS.h"
#include "engine/formats3ds/File3DS.h"
#include "engine/formats3ds/File3DSCameraObject.h"
#include "engine/formats3ds/File3DSLightObject.h"
#include "engine/formats3ds/File3DSMeshObject.h"
#include "engine/formats3ds/Import3DSOptions.h"
#include "engine/formats3ds/KeyFramer3DS.h"
#include "engine/formats3ds/MaterialImport3DS.h"
#include "engine/formats3ds/MeshNormals3DS.h"
#include "engine/formats3ds/ReferenceMatrix3DS.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/StringUtils.h"

#include <unordered_map>

namespace engine {

namespace {

// The most empty morph targets (frames) one load makes over all its objects: each object
// gets one per frame of the key framer's segment (a thousand frames of a hundred objects).
constexpr std::int64_t maxMorphTargets = 100000;

// One load: the file, the mesh objects it fills and the mesh that owns them.
class Import3DS {
public:
    Import3DS(File3DS& file, MeshObjectList& list, const std::string& modelFileName, MeshNormalsOrientation orientation)
        : m_file(file)
        , m_list(list)
        , m_mesh(dynamic_cast<BaseMesh*>(list.owner()))
        , m_materials(file, m_mesh, modelFileName)
        , m_orientation(orientation)
    {
        // Objects already in the list take part in the name lookups. emplace keeps the first of
        // equal names, so a mesh loaded later does not take over the entry.
        for (int i = 0; i < list.count(); ++i)
            m_objectsByName.emplace(list.meshObject(i)->name(), list.meshObject(i));
    }

    void run()
    {
        ObjectList3DS& objects = m_file.objects();
        KeyFramer3DS& keyFramer = m_file.keyFramer();
        m_frames = keyFramer.segmentFrameCount();
        // The first term is widened so that the sum and the product below are computed in 64 bits.
        // A node that shares its name with a mesh is counted as well, though it makes no object,
        // so this is an upper bound: 60 meshes with 60 motions count as 120, and 1000 frames then
        // give 120000, which raises the error.
        const std::int64_t objectCount = std::int64_t { objects.meshCount() } + keyFramer.meshMotionCount()
            + objects.omniLightCount() + objects.spotLightCount() + objects.cameraCount();
        if (objectCount * m_frames > maxMorphTargets)
            m_file.raiseError(messages3ds::InvalidChunkStructure);
        for (int i = 0; i < objects.meshCount(); ++i)
            addMesh(*objects.mesh(i));
        // Needs all meshes in the name map; run earlier, it would make an empty object for a node
        // whose mesh was still to come.
        addNodesWithoutMesh();
        placeMeshes();
        for (int i = 0; i < objects.omniLightCount(); ++i)
            addLight<File3DSOmniLightObject>(*objects.omniLight(i), i, keyFramer.omniLightMotionCount(),
                [&](int index) { return keyFramer.omniLightMotion(index); });
        for (int i = 0; i < objects.spotLightCount(); ++i)
            addLight<File3DSSpotLightObject>(*objects.spotLight(i), i, keyFramer.spotLightMotionCount(),
                [&](int index) { return keyFramer.spotLightMotion(index); });
        for (int i = 0; i < objects.cameraCount(); ++i)
            addCamera(*objects.camera(i), i);
        // A negative static frame leaves the meshes animated. Baking has to follow placeMeshes,
        // which sets the reference transforms and loads the motions.
        if (import3DSOptions().staticFrame >= 0)
            bakeMeshes();
    }

private:
    template <class Object>
    Object& newObject(const std::string& name)
    {
        // The object is given the list as its owner and is not deleted here; the morph targets
        // below are handed to their own list in the same way.
        auto* object = new Object(&m_list);
        object->setName(name);
        // For a repeated name the map keeps the earlier object, and the new one can be reached
        // only through the list.
        m_objectsByName.emplace(name, object);
        object->morphTargets().requiredCapacity(m_frames);
        for (int frame = 0; frame < m_frames; ++frame)
            new MeshMorphTarget(&object->morphTargets());
        return *object;
    }

    void addMesh(Mesh3DS& mesh)
    {
        auto& object = newObject<File3DSMeshObject>(mesh.nameStr);
        object.setMode(MeshObjectMode::FaceGroups);
        const auto vertexCount = static_cast<int>(mesh.vertexArray.size());
        object.vertices().adjustCapacityToAtLeast(vertexCount);
        for (const Point3DS& vertex : mesh.vertexArray)
            object.vertices().add(vectorOf(vertex));
        if (!mesh.textArray.empty()) {
            object.texCoords().adjustCapacityToAtLeast(vertexCount);
            for (int j = 0; j < vertexCount; ++j) {
                // Keeps one texture coordinate per vertex: with 8 vertices and 5 coordinates, the
                // last three become zero.
                const TexVert3DS coord = j < static_cast<int>(mesh.textArray.size()) ? mesh.textArray[j] : TexVert3DS {};
                object.texCoords().add(coord.u, coord.v, 0.0f);
            }
        }
        // Checked before buildNormals3DS and the face groups use the corners as vertex indexes.
        for (const Face3DS& face : mesh.faceArray)
            if (face.v1 >= vertexCount || face.v2 >= vertexCount || face.v3 >= vertexCount)
                m_file.raiseError(messages3ds::InvalidChunkStructure);
        buildNormals3DS(object, mesh.faceArray, mesh.smoothArray, m_orientation);
        const bool lightMapped = addFaceGroups(object, mesh);
        if (lightMapped) {
            // The lightmap reuses the texture coordinates one for one. The length is read from the
            // list at this point, not from vertexCount, so the two lists end up equally long.
            object.lightMapTexCoords().adjustCapacityToAtLeast(object.texCoords().count());
            for (int j = 0; j < object.texCoords().count(); ++j)
                object.lightMapTexCoords().add(object.texCoords().get(j));
        }
    }

    // True when a group of the mesh has a lightmap.
    bool addFaceGroups(MeshObject& object, const Mesh3DS& mesh)
    {
        const auto addCorners = [&](VertexIndexFaceGroup& group, std::size_t face) {
            const Face3DS& corners = mesh.faceArray[face];
            for (int corner : { corners.v1, corners.v2, corners.v3 })
                group.add(corner);
        };
        // Without material groups, or with the option off, all faces go into a single group and
        // the file's material names are not used.
        if (mesh.matArray.empty() || !useFileMaterialGroups()) {
            auto& group = newFaceGroup(object);
            // The single group gets a new material of its own from the library; without a library
            // its name is left unset.
            if (MaterialLibrary* library = m_mesh ? m_mesh->materialLibrary() : nullptr)
                group.setMaterialName(library->materials().add()->name());
            // Three corners per face: 12 faces reserve room for 36 indexes.
            group.vertexIndices().adjustCapacityToAtLeast(3 * static_cast<int>(mesh.faceArray.size()));
            for (std::size_t face = 0; face < mesh.faceArray.size(); ++face)
                addCorners(group, face);
            return false;
        }
        bool lightMapped = false;
        // Makes one group per material entry. A face that no entry names ends up in no group.
        for (const ObjMat3DS& material : mesh.matArray) {
            auto& group = newFaceGroup(object);
            group.setMaterialName(m_materials.faceGroupMaterial(material.nameStr));
            group.setLightMapIndex(m_materials.lightmapIndex(material.nameStr));
            // A negative index means the material has no lightmap; one group with a lightmap is
            // enough to give the whole object lightmap coordinates.
            lightMapped = lightMapped || group.lightMapIndex() >= 0;
            group.vertexIndices().adjustCapacityToAtLeast(3 * static_cast<int>(material.faceIndex.size()));
            // Face numbers past the end of the face array are skipped without an error.
            for (std::uint16_t face : material.faceIndex)
                if (face < mesh.faceArray.size())
                    addCorners(group, face);
        }
        return lightMapped;
    }

    static VertexIndexFaceGroup& newFaceGroup(MeshObject& object)
    {
        auto* group = new VertexIndexFaceGroup;
        group->setOwnerList(&object.faceGroups());
        return *group;
    }

    void addNodesWithoutMesh()
    {
        KeyFramer3DS& keyFramer = m_file.keyFramer();
        for (int i = 0; i < keyFramer.meshMotionCount(); ++i) {
            const KFMesh3DS& motion = *keyFramer.meshMotion(i);
            // The comparison is exact, letter case included, unlike the folded one in placeMeshes.
            // newObject records the name, so a second node with the same name is skipped. The
            // motion is loaded at once because placeMeshes visits only the file's meshes.
            if (!m_objectsByName.contains(motion.nameStr))
                newObject<File3DSMeshObject>(motion.nameStr).loadAnimation(motion);
        }
    }

    // The reference transforms, then the motions of the meshes that have one. A mesh takes the
    // matrix of the first mesh and the motion of the first node whose names equal its own
    // ignoring letter case.
    void placeMeshes()
    {
        ObjectList3DS& objects = m_file.objects();
        KeyFramer3DS& keyFramer = m_file.keyFramer();
        const auto meshes = firstOfEachFoldedName(objects.meshCount(), [&](int i) { return objects.mesh(i)->nameStr; });
        const auto motions =
            firstOfEachFoldedName(keyFramer.meshMotionCount(), [&](int i) { return keyFramer.meshMotion(i)->nameStr; });
        for (int i = 0; i < objects.meshCount(); ++i) {
            const std::string& name = objects.mesh(i)->nameStr;
            const auto object = m_objectsByName.find(name);
            // The name may belong to an object of another class that was in the list before the
            // load; the cast filters it out and it is left alone.
            auto* mesh = object == m_objectsByName.end() ? nullptr : dynamic_cast<File3DSMeshObject*>(object->second);
            if (!mesh)
                continue;
            const std::string folded = tk::ansiUpperCase(name);
            // at() cannot fail here, because the map was built from these same mesh names. With
            // meshes "Box" and then "BOX", both take the matrix of "Box".
            mesh->referenceTransform().modelMatrix = meshReferenceMatrix3DS(objects.mesh(meshes.at(folded))->locMatrix);
            if (const auto motion = motions.find(folded); motion != motions.end())
                mesh->loadAnimation(*keyFramer.meshMotion(motion->second));
        }
    }

    // The index of the first item of each name, the names folded to upper case.
    template <class NameAt>
    static std::unordered_map<std::string, int> firstOfEachFoldedName(int count, NameAt nameAt)
    {
        std::unordered_map<std::string, int> first;
        // emplace does not replace an entry, so "Box", "Lid", "BOX" give BOX the index 0 and LID
        // the index 1.
        for (int i = 0; i < count; ++i)
            first.emplace(tk::ansiUpperCase(nameAt(i)), i);
        return first;
    }

    // Lights and cameras pair with the motions of their kind by position; one without a
    // motion loads without animation.
    template <class Object, class Motion>
    void addLight(const Light3DS& light, int index, int motionCount, Motion motionAt)
    {
        auto& object = newObject<Object>(light.nameStr);
        if (m_mesh)
            object.loadData(*m_mesh, light);
        // motionAt is called only for an index below the count: of 3 lights with 2 motions, the
        // third stays without animation.
        if (index < motionCount)
            object.loadAnimation(*motionAt(index));
    }

    void addCamera(const Camera3DS& camera, int index)
    {
        KeyFramer3DS& keyFramer = m_file.keyFramer();
        auto& object = newObject<File3DSCameraObject>(camera.nameStr);
        // As in addLight, the static data is loaded before the motion.
        if (m_mesh)
            object.loadData(*m_mesh, camera);
        if (index < keyFramer.cameraMotionCount())
            object.loadAnimation(*keyFramer.cameraMotion(index));
    }

    // Every mesh's vertices carried to the frame set, and drawn as they are from then on.
    void bakeMeshes()
    {
        for (int i = 0; i < m_list.count(); ++i) {
            // Lights and cameras fail this cast and keep their state; the objects made for nodes
            // without a mesh pass it and become static too.
            auto* object = dynamic_cast<File3DSMeshObject*>(m_list.meshObject(i));
            if (!object)
                continue;
            object->setStatic(true);
            object->vertices().transformAsPoints(object->animationTransform().modelMatrix);
        }
    }

    File3DS& m_file;
    MeshObjectList& m_list;
    // Has to stay declared before m_materials, which is constructed from it: members are
    // initialised in declaration order.
    BaseMesh* m_mesh;
    MaterialImport3DS m_materials;
    MeshNormalsOrientation m_orientation;
    // Set at the start of run, before newObject uses it; left at 0, objects would get no morph
    // targets.
    int m_frames { 0 };
    // The first object of each name in the list, as the list would find it by name.
    std::unordered_map<std::string, MeshObject*> m_objectsByName;
};

// The errors of a load name the file: a stream carries the name messages give the file
// while it is read, and gets its own name back after.
class StreamNamedForMessages {
public:
    // The own name is copied in the initialiser list, before the body replaces it.
    StreamNamedForMessages(tk::Stream& stream, const std::string& name) : m_stream(stream), m_ownName(stream.name())
    {
        stream.setName(name);
    }
    // Runs on an exception as well, so a failed load also leaves the stream with its own name.
    ~StreamNamedForMessages() { m_stream.setName(m_ownName); }
    // Not copyable, because each copy would restore the name in its destructor, the first of them
    // too early.
    StreamNamedForMessages(const StreamNamedForMessages&) = delete;
    StreamNamedForMessages& operator=(const StreamNamedForMessages&) = delete;

private:
    tk::Stream& m_stream;
    std::string m_ownName;
};

} // namespace

const tk::ClassInfo& VectorFile3DS::staticClassInfo()
{
    // Built on the first call and shared by later ones. The parent's info is fetched as an
    // argument, so it exists before this one does.
    static const tk::ClassInfo info("TGL3DSVectorFile", &VectorFile::staticClassInfo(), {},
        [](tk::Component* owner) -> tk::Persistent* { return new VectorFile3DS(owner); });
    return info;
}

void VectorFile3DS::loadFromStream(tk::Stream& stream)
{
    // Declared first and therefore destroyed last, so the name for messages stays in place through
    // both the decoding and the import. The decoded file is local too, so the loaded objects must
    // not keep references into it.
    StreamNamedForMessages named(stream, sourceName(stream));
    File3DS file;
    file.loadFromStream(stream);
    Import3DS(file, meshObjects(), resourceName(), normalsOrientation()).run();
}

} // namespace engine
