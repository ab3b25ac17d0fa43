#pragma once
// The start-up registration of the mesh library: the classes that mesh streams may name and
// the mesh-file formats, in their fixed order.

namespace engine {

// Registers the engine core's classes first, then this library's; safe to call any number
// of times.
void registerMeshesClasses();

} // namespace engine
