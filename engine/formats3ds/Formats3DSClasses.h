#pragma once
// The start-up registration of the 3DS library: its classes that scene files and mesh
// streams may name. Its reader for the "3ds" and "prj" extensions needs no call: it takes
// its places among the mesh formats as a program that links the library starts.

namespace engine {

// Registers the mesh library's classes first, then this library's; safe to call any number
// of times.
void registerFormats3DSClasses();

} // namespace engine
