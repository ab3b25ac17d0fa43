#pragma once
// The start-up registration of the 3DS library: its classes that scene files and mesh
// streams may name, and its reader for the "3ds" and "prj" extensions.

namespace engine {

// Registers the mesh library's classes first, then this library's; safe to call any number
// of times.
void registerFormats3DSClasses();

} // namespace engine
