/*
 * Turns the named-object chunks of a 3DS scene into mesh, light and camera records, and counts
 * them by kind. Counting and lookup by index share one sorted set of chunk pointers kept in the
 * file's database, so later calls skip the sorting. A lookup hands the chosen chunk to the reader
 * for its kind, which starts from that kind's defaults, walks the child chunks and overwrites what
 * they hold. A mesh is cross-checked only after its whole body is read, since its children may
 * come in any order.
 */
#include "engine/formats3ds/ObjectExtraction3DS.h"

#include "engine/formats3ds/ChunkLists3DS.h"
#include "engine/formats3ds/Error3DS.h"
#include "engine/formats3ds/File3DS.h"

#include <limits>
#include <string>
#include <utility>

namespace engine {

namespace {

// The values double as indexes into ObjectsByKind3DS, so a new kind needs a slot there and an
// entry in the array of sortByKind.
enum class ObjectKind { Mesh, OmniLight, SpotLight, Camera };

// Judges an object by the chunks found under it. Omni and spot lights share the NDirectLight chunk
// and differ only in whether a DlSpotlight lies beneath it.
bool isOfKind(Chunk3DS& object, ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Mesh:
        return findChunkInTree(&object, ChunkTag::NTriObject);
    case ObjectKind::Camera:
        return findChunkInTree(&object, ChunkTag::NCamera);
    default:
        break;
    }
    Chunk3DS* light = findChunkInTree(&object, ChunkTag::NDirectLight);
    // Both sides are booleans: for a light without DlSpotlight the left is false, which equals the
    // right for OmniLight and differs for SpotLight, so a light lands in exactly one of the two
    // lists.
    return light && (findChunkInTree(light, ChunkTag::DlSpotlight) != nullptr) == (kind == ObjectKind::SpotLight);
}

// The named objects sorted by kind, in file order.
ObjectsByKind3DS sortByKind(const ChunkList3DS& objects)
{
    constexpr ObjectKind kinds[] = { ObjectKind::Mesh, ObjectKind::OmniLight, ObjectKind::SpotLight, ObjectKind::Camera };
    ObjectsByKind3DS byKind;
    for (const ChunkListEntry3DS& entry : objects) {
        for (const ObjectKind kind : kinds) {
            // The loop goes on after a match, so an object holding both a mesh and a camera chunk
            // is listed under both kinds. Entries without a chunk are skipped; no list then holds
            // a null pointer, and extractObject can dereference what it picks.
            if (entry.chunk && isOfKind(*entry.chunk, kind))
                byKind[static_cast<std::size_t>(kind)].push_back(entry.chunk);
        }
    }
    return byKind;
}

// The named objects of the kind, in file order, sorted once for all the lookups.
const std::vector<Chunk3DS*>& objectsOfKind(File3DS& file, ObjectKind kind)
{
    refreshNamedObjectList(file);
    Database3DS& database = file.database();
    // Sorting happens only while objectsByKind is unset. A database without a list still gets a
    // set of empty lists, so the dereference below is valid and the counts come out as 0.
    if (!database.objectsByKind)
        database.objectsByKind = database.objList ? sortByKind(*database.objList) : ObjectsByKind3DS {};
    return (*database.objectsByKind)[static_cast<std::size_t>(kind)];
}

int countObjects(File3DS& file, ObjectKind kind)
{
    return static_cast<int>(objectsOfKind(file, kind).size());
}

// The index-th object of the kind read by the reader; an empty record when there is none.
template <class Record>
Record extractObject(File3DS& file, ObjectKind kind, int index, Record (*read)(File3DS&, Chunk3DS&))
{
    checkSceneDatabase(file);
    const std::vector<Chunk3DS*>& objects = objectsOfKind(file, kind);
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number. With 3 objects, indexes 0 to 2 are read and 3 returns Record(), which does not go
    // through the defaults() the readers start from.
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size())
        return Record();
    return read(file, *objects[static_cast<std::size_t>(index)]);
}

// The part of a named object that makes it an object of its kind: its direct child with the
// tag. Raises the wrong-kind error when the chunk is not such an object.
Chunk3DS& objectBody(File3DS& file, Chunk3DS& namedObject, ChunkTag tag)
{
    // Passing the body chunk itself, rather than the NamedObject around it, also ends in the
    // error. raiseError must not come back here, since the return dereferences body.
    Chunk3DS* body = namedObject.tag == ChunkTag::NamedObject ? findChildChunk(namedObject, tag) : nullptr;
    if (!body)
        file.raiseError(messages3ds::WrongObjectKind);
    return *body;
}

std::string objectName(File3DS& file, Chunk3DS& namedObject)
{
    std::string name;
    takeRecord(file, &namedObject, name);
    return name;
}

// Moves the chunk's decoded record out of it and frees the chunk's data; false when the chunk
// holds no such record.
template <class Record>
bool moveRecord(File3DS& file, Chunk3DS& chunk, Record& value)
{
    // The record is moved out before its chunk data is freed; afterwards the pointer is only
    // compared with null, never followed. Without a record, value keeps what it had, and the data
    // is freed all the same.
    Record* record = file.readChunkDataAs<Record>(chunk);
    if (record)
        value = std::move(*record);
    freeChunkData(chunk);
    return record != nullptr;
}

void readMaterialGroups(File3DS& file, Chunk3DS& faceArray, Mesh3DS& mesh)
{
    // The search for the next group starts at the following sibling; starting at the chunk itself
    // would find the same group again.
    for (Chunk3DS* chunk = findChunkInTree(&faceArray, ChunkTag::MshMatGroup); chunk;
         chunk = findSiblingChunk(chunk->sibling(), ChunkTag::MshMatGroup)) {
        // Declared inside the loop, so a group without a record adds an entry with fresh fields
        // instead of the moved-from ones of the group before.
        MshMatGroup3DS group;
        moveRecord(file, *chunk, group);
        mesh.matArray.push_back({ std::move(group.materialName), std::move(group.faces) });
    }
}

void readFaces(File3DS& file, Chunk3DS& faceArray, Mesh3DS& mesh)
{
    FaceArray3DS faces;
    moveRecord(file, faceArray, faces);
    mesh.faceArray = std::move(faces.faces);
    // If a mesh has a second face array, its faces replace the first ones, so the groups and masks
    // that belonged to those have to go too. This comes before the early return so that it also
    // holds for an array without children.
    mesh.matArray.clear();
    mesh.smoothArray.clear();
    if (!faceArray.firstChild())
        return;
    readMaterialGroups(file, faceArray, mesh);
    if (Chunk3DS* smoothing = findChildChunk(faceArray, ChunkTag::SmoothGroup)) {
        SmoothGroup3DS groups;
        moveRecord(file, *smoothing, groups);
        // One mask per face, whatever the chunk holds: the missing ones are 0.
        mesh.smoothArray = std::move(groups.groups);
        // Twelve faces with 15 masks keep the first 12; with 10 masks they gain two zeros.
        mesh.smoothArray.resize(mesh.faceArray.size());
    }
    if (Chunk3DS* boxMap = findChildChunk(faceArray, ChunkTag::MshBoxmap)) {
        MshBoxmap3DS names;
        // The chunk alone does not turn box mapping on; it must also yield a record.
        mesh.useBoxMap = moveRecord(file, *boxMap, names);
        mesh.boxMapStr = std::move(names.materials);
    }
}

void readMappingIcon(File3DS& file, Chunk3DS& chunk, Mesh3DS& mesh)
{
    MeshTextureInfo3DS info;
    if (!takeRecord(file, &chunk, info))
        return;
    mesh.useMapInfo = true;
    // Filled by position, so the order here has to follow the members of the map's type, with the
    // icon position spread over three of them.
    mesh.map = { info.mapType, info.xTiling, info.yTiling, info.iconPos.x, info.iconPos.y, info.iconPos.z,
        info.iconScaling, info.xMatrix, info.iconWidth, info.iconHeight, info.cylIconHeight };
}

// Applies one child of the mesh body to the record; other tags are ignored. The large arrays go
// through moveRecord, so their storage is handed over rather than copied, and a failed read leaves
// the array as it was.
void readMeshChild(File3DS& file, Chunk3DS& child, Mesh3DS& mesh)
{
    // Declared ahead of the switch, because a case label may not jump over an initialised
    // variable.
    PointArray3DS points;
    PointFlagArray3DS flags;
    TexVerts3DS texVerts;
    MeshMatrix3DS matrix;
    RawData3DS procedure;
    switch (child.tag) {
    case ChunkTag::PointArray:
        if (moveRecord(file, child, points))
            mesh.vertexArray = std::move(points.points);
        break;
    case ChunkTag::PointFlagArray:
        if (moveRecord(file, child, flags))
            mesh.vFlagArray = std::move(flags.flags);
        break;
    case ChunkTag::FaceArray:
        readFaces(file, child, mesh);
        break;
    case ChunkTag::TexVerts:
        if (moveRecord(file, child, texVerts))
            mesh.textArray = std::move(texVerts.coords);
        break;
    case ChunkTag::MeshMatrix:
        if (takeRecord(file, &child, matrix))
            mesh.locMatrix = matrix.elements;
        break;
    case ChunkTag::MeshColor:
        takeRecord(file, &child, mesh.meshColor);
        break;
    case ChunkTag::MeshTextureInfo:
        readMappingIcon(file, child, mesh);
        break;
    case ChunkTag::ProcName:
        takeRecord(file, &child, mesh.procNameStr);
        break;
    case ChunkTag::ProcData:
        if (moveRecord(file, child, procedure))
            mesh.procData = std::move(procedure.bytes);
        break;
    default:
        break;
    }
}

// Makes the arrays agree: faces name vertices and material groups name faces (a damaged mesh
// raises the invalid-structure error), and the smoothing masks and texture vertices, when the
// mesh has some, are as many as its faces and vertices, the missing ones 0.
void checkMeshArrays(File3DS& file, Mesh3DS& mesh)
{
    // The vertex count is final only once the whole body has been read, as faces may precede the
    // vertices they name. With 8 vertices, indexes 0 to 7 pass and 8 raises the error.
    const std::size_t vertices = mesh.vertexArray.size();
    for (const Face3DS& face : mesh.faceArray) {
        if (face.v1 >= vertices || face.v2 >= vertices || face.v3 >= vertices)
            file.raiseError(messages3ds::InvalidChunkStructure);
    }
    for (const ObjMat3DS& group : mesh.matArray) {
        for (std::uint16_t face : group.faceIndex) {
            if (face >= mesh.faceArray.size())
                file.raiseError(messages3ds::InvalidChunkStructure);
        }
    }
    // Surplus entries are cut: 10 texture vertices on 8 vertices keep the first 8. An empty array
    // stays empty, which is how later code sees that the mesh has none.
    if (!mesh.smoothArray.empty())
        mesh.smoothArray.resize(mesh.faceArray.size());
    if (!mesh.textArray.empty())
        mesh.textArray.resize(vertices);
}

// These flags carry no value of their own: the presence of a chunk directly under the named
// object, beside the mesh body, is the flag.
void readObjectFlags(Chunk3DS& namedObject, Mesh3DS& mesh)
{
    const std::pair<ChunkTag, bool*> flags[] = {
        { ChunkTag::ObjHidden, &mesh.isHidden },
        { ChunkTag::ObjVisLofter, &mesh.isvisLofter },
        { ChunkTag::ObjDoesntCast, &mesh.isNoCast },
        { ChunkTag::ObjMatte, &mesh.isMatte },
        { ChunkTag::ObjFast, &mesh.isFast },
        { ChunkTag::ObjFrozen, &mesh.isFrozen },
        { ChunkTag::ObjDontRcvshadow, &mesh.isNorcvShad },
        { ChunkTag::ObjProcedural, &mesh.useProc },
    };
    // Each flag is assigned either way, so a missing chunk sets false over whatever the defaults
    // held.
    for (const auto& [tag, flag] : flags)
        *flag = findChildChunk(namedObject, tag) != nullptr;
}

void readLightChild(File3DS& file, Chunk3DS& child, Light3DS& light)
{
    ByteColor3DS bytes;
    std::string excluded;
    switch (child.tag) {
    // ColorF and Color24 write the same field, so the later of the two in the file wins.
    case ChunkTag::ColorF:
        takeRecord(file, &child, light.color);
        break;
    case ChunkTag::Color24:
        if (takeRecord(file, &child, bytes))
            light.color = colorFromBytes(bytes);
        break;
    case ChunkTag::DlOff:
        light.dlOff = true;
        break;
    case ChunkTag::DlAttenuate:
        light.attenuation.isOn = true;
        break;
    case ChunkTag::DlExclude:
        // The result is not tested, so the list gets one entry for each DlExclude chunk, whether
        // or not a name was read.
        takeRecord(file, &child, excluded);
        light.exclude.push_back(std::move(excluded));
        break;
    // The ranges are stored independently of DlAttenuate, which alone switches attenuation on.
    case ChunkTag::DlInnerRange:
        takeRecord(file, &child, light.attenuation.inner);
        break;
    case ChunkTag::DlOuterRange:
        takeRecord(file, &child, light.attenuation.outer);
        break;
    case ChunkTag::DlMultiplier:
        takeRecord(file, &child, light.multiplier);
        break;
    default:
        break;
    }
}

void readSpotChild(File3DS& file, Chunk3DS& child, SpotLight3DS& spot)
{
    DlLocalShadow3DS shadow;
    switch (child.tag) {
    case ChunkTag::DlRayshad:
        spot.shadows.aType = ShadowStyle3DS::UseRayTraceShadow;
        break;
    // Either chunk makes the light cast shadows. DlLocalShadow2 below brings the settings and
    // marks them as local, but does not set cast.
    case ChunkTag::DlShadowed:
    case ChunkTag::DlLocalShadow:
        spot.shadows.cast = true;
        break;
    case ChunkTag::DlLocalShadow2:
        if (takeRecord(file, &child, shadow)) {
            spot.shadows.bias = shadow.localShadowBias;
            spot.shadows.filter = shadow.localShadowFilter;
            spot.shadows.mapSize = static_cast<std::uint16_t>(shadow.localShadowMapSize);
            spot.shadows.local = true;
        }
        break;
    case ChunkTag::DlSeeCone:
        spot.cone.show = true;
        break;
    case ChunkTag::DlSpotRectangular:
        spot.cone.aType = ConeStyle3DS::Rectangular;
        break;
    case ChunkTag::DlSpotOvershoot:
        spot.cone.overshoot = true;
        break;
    case ChunkTag::DlSpotProjector:
        // The chunk's presence switches the projector on, whatever the read of the bitmap name
        // returns.
        takeRecord(file, &child, spot.projector.bitmapStr);
        spot.projector.use = true;
        break;
    case ChunkTag::DlSpotRoll:
        takeRecord(file, &child, spot.roll);
        break;
    case ChunkTag::DlSpotAspect:
        takeRecord(file, &child, spot.aspect);
        break;
    case ChunkTag::DlRayBias:
        takeRecord(file, &child, spot.shadows.rayBias);
        break;
    default:
        break;
    }
}

void readSpot(File3DS& file, Chunk3DS& spotChunk, SpotLight3DS& spot)
{
    DlSpotlight3DS cone;
    // The target and both cone angles sit in the chunk's own record. Without one they keep their
    // defaults, and the children are read all the same.
    if (takeRecord(file, &spotChunk, cone)) {
        spot.target = cone.spotLightTarg;
        spot.hotspot = cone.hotspotAngle;
        spot.fallOff = cone.falloffAngle;
    }
    for (Chunk3DS* child = spotChunk.firstChild(); child; child = child->sibling())
        readSpotChild(file, *child, spot);
}

} // namespace

// Valid indexes for extractMeshByIndex run from 0 to one less than this count; the other three
// counts pair with their extract functions in the same way.
int countMeshObjects(File3DS& file)
{
    return countObjects(file, ObjectKind::Mesh);
}

int countOmniLights(File3DS& file)
{
    return countObjects(file, ObjectKind::OmniLight);
}

int countSpotLights(File3DS& file)
{
    return countObjects(file, ObjectKind::SpotLight);
}

int countCameras(File3DS& file)
{
    return countObjects(file, ObjectKind::Camera);
}

Mesh3DS extractMeshByIndex(File3DS& file, int index)
{
    return extractObject(file, ObjectKind::Mesh, index, readMeshObject);
}

// Both light kinds go through readLight, which looks for the DlSpotlight chunk itself instead of
// being told the kind.
Light3DS extractOmniLightByIndex(File3DS& file, int index)
{
    return extractObject(file, ObjectKind::OmniLight, index, readLight);
}

Light3DS extractSpotLightByIndex(File3DS& file, int index)
{
    return extractObject(file, ObjectKind::SpotLight, index, readLight);
}

Camera3DS extractCameraByIndex(File3DS& file, int index)
{
    return extractObject(file, ObjectKind::Camera, index, readCamera);
}

// The flags are read from the named object, everything else from its body. A chunk of another kind
// raises the error before any of it is decoded.
Mesh3DS readMeshObject(File3DS& file, Chunk3DS& namedObject)
{
    Chunk3DS& body = objectBody(file, namedObject, ChunkTag::NTriObject);
    Mesh3DS mesh = Mesh3DS::defaults();
    mesh.nameStr = objectName(file, namedObject);
    for (Chunk3DS* child = body.firstChild(); child; child = child->sibling())
        readMeshChild(file, *child, mesh);
    checkMeshArrays(file, mesh);
    readObjectFlags(namedObject, mesh);
    return mesh;
}

Light3DS readLight(File3DS& file, Chunk3DS& namedObject)
{
    Chunk3DS& body = objectBody(file, namedObject, ChunkTag::NDirectLight);
    // Decides both the defaults and whether readSpot runs, so light.spot is dereferenced only on a
    // light made by spotDefaults(), which has to fill it.
    Chunk3DS* spotChunk = findChunkInTree(&namedObject, ChunkTag::DlSpotlight);
    Light3DS light = spotChunk ? Light3DS::spotDefaults() : Light3DS::omniDefaults();
    light.nameStr = objectName(file, namedObject);
    // The body's own record is the position; colour, ranges and the rest come from its children.
    takeRecord(file, &body, light.pos);
    for (Chunk3DS* child = body.firstChild(); child; child = child->sibling())
        readLightChild(file, *child, light);
    if (spotChunk)
        readSpot(file, *spotChunk, *light.spot);
    return light;
}

Camera3DS readCamera(File3DS& file, Chunk3DS& namedObject)
{
    Chunk3DS& body = objectBody(file, namedObject, ChunkTag::NCamera);
    Camera3DS camera = Camera3DS::defaults();
    camera.nameStr = objectName(file, namedObject);
    NCamera3DS stored;
    if (takeRecord(file, &body, stored)) {
        camera.position = stored.cameraPos;
        camera.target = stored.targetPos;
        camera.roll = stored.cameraBank;
        // A focal length of 50 gives 2400 / 50 = 48 and one of 100 gives 24, so a longer lens
        // narrows the view. Zero is mapped to infinity explicitly and never reaches the division.
        camera.fov = stored.cameraFocalLength == 0 ? std::numeric_limits<float>::infinity()
                                                   : 2400 / stored.cameraFocalLength;
    }
    // The cone flag and the ranges are read even when the body yielded no record.
    for (Chunk3DS* child = body.firstChild(); child; child = child->sibling()) {
        if (child->tag == ChunkTag::CamSeeCone)
            camera.showCone = true;
        else if (child->tag == ChunkTag::CamRanges)
            takeRecord(file, child, camera.ranges);
    }
    return camera;
}

} // namespace engine
