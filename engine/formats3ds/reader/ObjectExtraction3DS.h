#pragma once
// Extraction of the named objects of a 3DS database's editor section: triangle meshes, omni
// lights, spot lights and cameras, each kind counted and indexed (from 0) in file order.
//
// The counts and extractions need a database of a mesh or project file: without one they
// raise Error3DS (database not created), with one of another kind Error3DS (wrong kind).
// Damaged objects raise Error3DS naming the file.

#include "engine/formats3ds/reader/Light3DS.h"
#include "engine/formats3ds/reader/Mesh3DS.h"

namespace engine {

class Chunk3DS;
class File3DS;

int countMeshObjects(File3DS& file);
int countOmniLights(File3DS& file);
int countSpotLights(File3DS& file);
int countCameras(File3DS& file);

// An index without object of the kind gives an empty record.
Mesh3DS extractMeshByIndex(File3DS& file, int index);
Light3DS extractOmniLightByIndex(File3DS& file, int index);
Light3DS extractSpotLightByIndex(File3DS& file, int index);
Camera3DS extractCameraByIndex(File3DS& file, int index);

// The object of a NAMED_OBJECT chunk; one of another kind raises Error3DS (wrong kind of
// object). A mesh whose face corners name no vertex, or whose material groups name no face,
// raises Error3DS (invalid chunk structure); missing smoothing masks and texture vertices
// are 0.
Mesh3DS readMeshObject(File3DS& file, Chunk3DS& namedObject);
// A spot light when the object holds a DL_SPOTLIGHT, else an omni light.
Light3DS readLight(File3DS& file, Chunk3DS& namedObject);
// The field of view is 2400 / the lens in millimetres (infinite for a lens of 0).
Camera3DS readCamera(File3DS& file, Chunk3DS& namedObject);

} // namespace engine
