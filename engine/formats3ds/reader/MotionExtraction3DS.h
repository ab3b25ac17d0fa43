#pragma once
// Extraction of the key framer of a 3DS database: its settings, and the motions of its
// nodes, each kind indexed (from 0) in file order.

#include "engine/formats3ds/reader/Motion3DS.h"

namespace engine {

class Chunk3DS;
class File3DS;

// Length 30, frame 0 and the segment from the key-framer section; a segment is in use only
// when the file gives one (else 0 to 0). Adds an empty KFDATA to the database when it has
// none. Needs a database of a mesh or project file (Error3DS otherwise).
KFSets3DS extractKeyFramerSettings(File3DS& file);

// An index without node of the kind gives an empty record.
KFMesh3DS extractMeshMotionByIndex(File3DS& file, int index);
// The index-th camera node with the target node of its name (which may be missing).
KFCamera3DS extractCameraMotionByIndex(File3DS& file, int index);
KFOmni3DS extractOmniLightMotionByIndex(File3DS& file, int index);
// The index-th spot node; empty when no spot-target node of its name exists.
KFSpot3DS extractSpotLightMotionByIndex(File3DS& file, int index);
// Empty without an ambient node.
KFAmbient3DS extractAmbientMotion(File3DS& file);

// The motion of an OBJECT_NODE_TAG node (another raises Error3DS, wrong kind of object).
KFMesh3DS readMeshMotion(File3DS& file, Chunk3DS& node);
KFCamera3DS readCameraMotion(File3DS& file, Chunk3DS& cameraNode, Chunk3DS* targetNode);
KFOmni3DS readOmniLightMotion(File3DS& file, Chunk3DS& node);
KFSpot3DS readSpotLightMotion(File3DS& file, Chunk3DS& spotNode, Chunk3DS& targetNode);
KFAmbient3DS readAmbientMotion(File3DS& file, Chunk3DS& node);

} // namespace engine
