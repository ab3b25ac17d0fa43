#pragma once

namespace skin {

// Registers the classes of the skin graphics that streams may name, once.
void registerSkinGraphicsClasses();

} // namespace skin
