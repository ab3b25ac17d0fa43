/*
 * Reads the key-framer data of a 3DS database into motion records: the animation settings, and the
 * tracks of mesh, camera, light and ambient nodes. The extract functions find a node by its place
 * among the nodes of its tag and, for cameras and spot lights, also the target node of the same
 * name; they then call the read functions, which can be given nodes directly. Those take the
 * header fields first and then move each track out of its chunk. A missing chunk is no error: the
 * fields it would fill keep their defaults.
 */
#include "engine/formats3ds/MotionExtraction3DS.h"

#include "engine/formats3ds/ChunkLists3DS.h"
#include "engine/formats3ds/Error3DS.h"
#include "engine/formats3ds/File3DS.h"

#include <string>
#include <utility>

namespace engine {

namespace {

// The length reported when the key-framer section has no KFHDR.
constexpr int DefaultAnimationLength = 30;

// Where a motion keeps what a node's NODE_HDR says: the node's name, its parent's name (from
// the PARENT_NAME the load put below the header) and its flags. Null fields are not wanted.
struct HeaderFields {
    std::string* name;
    std::string* parent;
    // Unlike the two names, the flags are written without a test for null, so both pointers must
    // be set.
    std::uint16_t* flags1;
    std::uint16_t* flags2;
};

// Fills the fields from the node's header; leaves them as they are without node or header.
void readNodeHeader(File3DS& file, Chunk3DS* node, const HeaderFields& fields)
{
    Chunk3DS* header = node ? findChunkInTree(node, ChunkTag::NodeHdr) : nullptr;
    NodeHdr3DS stored;
    // Without a header the parent is not looked for either, since its chunk lies below the header.
    if (!takeRecord(file, header, stored))
        return;
    if (fields.name)
        *fields.name = std::move(stored.objName);
    *fields.flags1 = stored.flags1;
    *fields.flags2 = stored.flags2;
    // The parent's name cannot be read from the file again: it stays where it is.
    Chunk3DS* parent = findChunkInTree(header, ChunkTag::ParentName);
    if (fields.parent && parent && parent->dataAs<std::string>())
        *fields.parent = *parent->dataAs<std::string>();
}

// The track of the tag found below the node; no keys when there is none.
template <class Value>
MotionTrack3DS<Value> readTrack(File3DS& file, Chunk3DS* node, ChunkTag tag)
{
    MotionTrack3DS<Value> track;
    Chunk3DS* chunk = node ? findChunkInTree(node, tag) : nullptr;
    if (!chunk)
        return track;
    // Keys and values are moved, not copied, which leaves the stored record hollow. Freeing the
    // chunk's data below keeps a later reader from taking that remainder for an empty track.
    if (auto* stored = file.readChunkDataAs<KeyTrack3DS<Value>>(*chunk)) {
        track.flags = stored->header.flags;
        track.keys = std::move(stored->keys);
        track.values = std::move(stored->values);
    }
    freeChunkData(*chunk);
    return track;
}

// The value of the chunk of the tag found below the node; `value` unchanged without one.
template <class Value>
void readBelow(File3DS& file, Chunk3DS& node, ChunkTag tag, Value& value)
{
    takeRecord(file, findChunkInTree(&node, tag), value);
}

// May change the tree: a database without KFDATA gets an empty section, in which the lookups that
// follow then find nothing. The top chunk must exist, which the caller has checked.
Chunk3DS& findOrAddKeyFramerSection(File3DS& file)
{
    Chunk3DS& top = *file.topChunk();
    if (Chunk3DS* section = findChildChunk(top, ChunkTag::Kfdata))
        return *section;
    return addNewChildChunk(ChunkTag::Kfdata, top);
}

// The name of the index-th node of the tag, and the first node of that name; null without
// such a node.
Chunk3DS* findNamedNode(File3DS& file, int index, ChunkTag tag, std::string& name)
{
    // The index only yields a name, and the name then decides the node. With nodes named "A", "B"
    // and "A", index 2 therefore gives the first "A", the same one a search by name gives.
    const ChunkListEntry3DS* entry = findNodeEntryByIndexAndTag(file, index, tag);
    if (!entry)
        return nullptr;
    name = entry->name;
    return findNodeByNameAndTag(file, name, tag);
}

} // namespace

KFSets3DS extractKeyFramerSettings(File3DS& file)
{
    // Comes first because the section lookup below dereferences the top chunk.
    checkSceneDatabase(file);
    KFSets3DS settings;
    settings.anim.length = DefaultAnimationLength;
    Chunk3DS& section = findOrAddKeyFramerSection(file);
    KFHdr3DS header;
    if (takeRecord(file, findChildChunk(section, ChunkTag::Kfhdr), header))
        settings.anim.length = header.animLength;
    std::int32_t frame = 0;
    if (takeRecord(file, findChildChunk(section, ChunkTag::Kfcurtime), frame))
        settings.anim.curFrame = frame;
    KFSeg3DS segment;
    // The leading true records that the file has a segment, which tells a stored segment from the
    // default one.
    if (takeRecord(file, findChildChunk(section, ChunkTag::Kfseg), segment))
        settings.seg = { true, segment.first, segment.last };
    return settings;
}

KFMesh3DS extractMeshMotionByIndex(File3DS& file, int index)
{
    // The node is taken straight from the list, not through its name as for cameras and lights. An
    // object node's list name may carry an instance name, which a search by NODE_HDR name would
    // not match, and instances of one object share that NODE_HDR name.
    Chunk3DS* node = findNodeByIndexAndTag(file, index, ChunkTag::ObjectNodeTag);
    return node ? readMeshMotion(file, *node) : KFMesh3DS();
}

KFCamera3DS extractCameraMotionByIndex(File3DS& file, int index)
{
    std::string name;
    Chunk3DS* camera = findNamedNode(file, index, ChunkTag::CameraNodeTag, name);
    if (!camera)
        return {};
    // The target may be null: a camera without one still gives its own motion, with the target's
    // fields left at their defaults.
    return readCameraMotion(file, *camera, findNodeByNameAndTag(file, name, ChunkTag::TargetNodeTag));
}

KFOmni3DS extractOmniLightMotionByIndex(File3DS& file, int index)
{
    std::string name;
    Chunk3DS* light = findNamedNode(file, index, ChunkTag::LightNodeTag, name);
    return light ? readOmniLightMotion(file, *light) : KFOmni3DS();
}

KFSpot3DS extractSpotLightMotionByIndex(File3DS& file, int index)
{
    std::string name;
    Chunk3DS* spot = findNamedNode(file, index, ChunkTag::SpotlightNodeTag, name);
    // A spot light needs its target, unlike a camera: without one the whole motion comes back
    // empty, even though the light's own node was found.
    Chunk3DS* target = spot ? findNodeByNameAndTag(file, name, ChunkTag::LTargetNodeTag) : nullptr;
    return target ? readSpotLightMotion(file, *spot, *target) : KFSpot3DS();
}

KFAmbient3DS extractAmbientMotion(File3DS& file)
{
    // There is no index here: the first ambient node found below KFDATA is the one read, and
    // without one the motion is empty.
    Chunk3DS* section = findChunkInTree(file.topChunk(), ChunkTag::Kfdata);
    Chunk3DS* node = section ? findChunkInTree(section, ChunkTag::AmbientNodeTag) : nullptr;
    return node ? readAmbientMotion(file, *node) : KFAmbient3DS();
}

KFMesh3DS readMeshMotion(File3DS& file, Chunk3DS& node)
{
    // The node may come from any caller, so its kind is checked before anything is taken from it.
    if (node.tag != ChunkTag::ObjectNodeTag)
        file.raiseError(messages3ds::WrongObjectKind);
    KFMesh3DS motion;
    readNodeHeader(file, &node, { &motion.nameStr, &motion.parentStr, &motion.flags1, &motion.flags2 });
    // Has to follow the header, which sets the name this extends: "Wheel" with the instance "Left"
    // becomes "Wheel.Left", the form the node list uses as well.
    if (Chunk3DS* instance = findChunkInTree(&node, ChunkTag::InstanceName)) {
        takeRecord(file, instance, motion.instanceStr);
        motion.nameStr += "." + motion.instanceStr;
    }
    readBelow(file, node, ChunkTag::Pivot, motion.pivot);
    BoundBox3DS box;
    // Read through a local record because the motion keeps the two corners as separate fields;
    // without the chunk both stay at their defaults.
    if (takeRecord(file, findChunkInTree(&node, ChunkTag::Boundbox), box)) {
        motion.boundMin = box.min;
        motion.boundMax = box.max;
    }
    readBelow(file, node, ChunkTag::MorphSmooth, motion.msAngle);
    motion.pos = readTrack<Point3DS>(file, &node, ChunkTag::PosTrackTag);
    motion.rot = readTrack<RotKey3DS>(file, &node, ChunkTag::RotTrackTag);
    motion.scale = readTrack<Point3DS>(file, &node, ChunkTag::SclTrackTag);
    motion.morph = readTrack<std::string>(file, &node, ChunkTag::MorphTrackTag);
    // The keys of this track carry no value of their own, hence the empty value type.
    motion.hide = readTrack<NoValue3DS>(file, &node, ChunkTag::HideTrackTag);
    return motion;
}

KFCamera3DS readCameraMotion(File3DS& file, Chunk3DS& cameraNode, Chunk3DS* targetNode)
{
    KFCamera3DS motion;
    readNodeHeader(file, &cameraNode, { &motion.nameStr, &motion.parentStr, &motion.flags1, &motion.flags2 });
    // The target's name is not asked for: when the pair was found by name it equals the camera's.
    // A null target passes through here and through its track below without effect.
    readNodeHeader(file, targetNode, { nullptr, &motion.tParentStr, &motion.tFlags1, &motion.tFlags2 });
    motion.tPos = readTrack<Point3DS>(file, targetNode, ChunkTag::PosTrackTag);
    motion.pos = readTrack<Point3DS>(file, &cameraNode, ChunkTag::PosTrackTag);
    motion.fov = readTrack<float>(file, &cameraNode, ChunkTag::FovTrackTag);
    motion.roll = readTrack<float>(file, &cameraNode, ChunkTag::RollTrackTag);
    return motion;
}

KFOmni3DS readOmniLightMotion(File3DS& file, Chunk3DS& node)
{
    KFOmni3DS motion;
    readNodeHeader(file, &node, { &motion.name, &motion.parent, &motion.flags1, &motion.flags2 });
    motion.pos = readTrack<Point3DS>(file, &node, ChunkTag::PosTrackTag);
    motion.color = readTrack<Color3DS>(file, &node, ChunkTag::ColTrackTag);
    return motion;
}

KFSpot3DS readSpotLightMotion(File3DS& file, Chunk3DS& spotNode, Chunk3DS& targetNode)
{
    KFSpot3DS motion;
    readNodeHeader(file, &spotNode, { &motion.name, &motion.parent, &motion.flags1, &motion.flags2 });
    // Only the target's parent and flags are kept, in fields of their own beside the light's.
    readNodeHeader(file, &targetNode, { nullptr, &motion.tParent, &motion.tFlags1, &motion.tFlags2 });
    motion.tPos = readTrack<Point3DS>(file, &targetNode, ChunkTag::PosTrackTag);
    motion.pos = readTrack<Point3DS>(file, &spotNode, ChunkTag::PosTrackTag);
    motion.color = readTrack<Color3DS>(file, &spotNode, ChunkTag::ColTrackTag);
    motion.hot = readTrack<float>(file, &spotNode, ChunkTag::HotTrackTag);
    motion.fall = readTrack<float>(file, &spotNode, ChunkTag::FallTrackTag);
    motion.roll = readTrack<float>(file, &spotNode, ChunkTag::RollTrackTag);
    return motion;
}

KFAmbient3DS readAmbientMotion(File3DS& file, Chunk3DS& node)
{
    KFAmbient3DS motion;
    // An ambient motion has no place for a name or a parent, so only the flags are taken from the
    // header.
    readNodeHeader(file, &node, { nullptr, nullptr, &motion.flags1, &motion.flags2 });
    motion.color = readTrack<Color3DS>(file, &node, ChunkTag::ColTrackTag);
    return motion;
}

} // namespace engine
