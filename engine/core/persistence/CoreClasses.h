#pragma once
// The engine core's stored class names live in one table (CoreClasses.cpp): every class of
// this library that names itself in a stream gets its ClassInfo there.

namespace engine {

// Registers the classes that object streams may name; safe to call any number of times.
void registerCoreClasses();

} // namespace engine
