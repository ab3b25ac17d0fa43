#pragma once
// The start-up registration of the scene library: the classes that scene streams may name
// and the item classes of the behaviour and effect collections.

namespace engine {

// Registers the engine core's classes first, then this library's; safe to call any number
// of times.
void registerSceneClasses();

} // namespace engine
