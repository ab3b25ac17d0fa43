#pragma once
// The start-up registration of the scene library: the classes that scene streams may name
// and the item classes of the behaviour and effect collections.

#include <vector>

namespace tk {
class ClassInfo;
}

namespace engine {

// The component classes of this library that scene streams may name, in registration order.
const std::vector<const tk::ClassInfo*>& sceneClasses();

// Registers the classes of the libraries it builds on first (textures and materials, the
// engine core), then this library's; on Windows also the scene viewer (which registers the
// WGL context class when the first one is made) and the 3D text. Safe to call any number of times.
void registerSceneClasses();

} // namespace engine
