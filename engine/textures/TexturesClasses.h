#pragma once
// The one registration list of the textures library: the classes of this library that
// object streams may name, after those of the engine core.

namespace engine {

// Safe to call any number of times.
void registerTexturesClasses();

} // namespace engine
