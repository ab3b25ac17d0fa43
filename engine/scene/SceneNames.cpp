#include "engine/scene/SceneNames.h"

namespace engine {

const tk::EnumNames& proxyOptionNames()
{
    static const tk::EnumNames names { "pooEffects", "pooObjects", "pooTransformation" };
    return names;
}

} // namespace engine
