#pragma once
// The release of the program that wrote a 3DS database, from its version chunks.

namespace engine {

class File3DS;

enum class ReleaseLevel3DS { Release1, Release2, Release3, NotKnown };

// A material library is release 3; a mesh file gives readMagicRelease, a project file
// readMeshRelease; anything else is not known.
ReleaseLevel3DS readDatabaseRelease(File3DS& file);
// By the M3D_VERSION of a mesh file: versions 1 to 3; not known otherwise.
ReleaseLevel3DS readMagicRelease(File3DS& file);
// By the MESH_VERSION of a mesh or project file: versions 1 to 3; not known otherwise.
ReleaseLevel3DS readMeshRelease(File3DS& file);

} // namespace engine
