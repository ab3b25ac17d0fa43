#pragma once
// The start-up registration of the mesh library: the classes that mesh streams may name,
// the mesh-file formats' classes among them (the formats themselves are in the registry from
// its first use, see MeshFormatRegistry.h).

namespace engine {

// Registers the engine core's classes first, then this library's; safe to call any number
// of times.
void registerMeshesClasses();

} // namespace engine
