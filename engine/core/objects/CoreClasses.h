#pragma once
// The registration list of the engine core: each persistent class describes itself beside its
// own code (its staticClassInfo()), and this list makes the ones that object streams may name
// known to the class registry.

namespace engine {

// Registers the classes that object streams may name and reads the system colour vectors;
// programs and test programs call it at start-up. Safe to call any number of times.
void registerCoreClasses();

} // namespace engine
