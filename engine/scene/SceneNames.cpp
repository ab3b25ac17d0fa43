#include "engine/scene/SceneNames.h"

namespace engine {

const tk::EnumNames& proxyOptionNames()
{
    static const tk::EnumNames names { "pooEffects", "pooObjects", "pooTransformation" };
    return names;
}

const tk::EnumNames& objectsSortingNames()
{
    static const tk::EnumNames names { "osInherited", "osNone", "osRenderFarthestFirst", "osRenderBlendedLast",
        "osRenderNearestFirst" };
    return names;
}

const tk::EnumNames& visibilityCullingNames()
{
    static const tk::EnumNames names { "vcInherited", "vcNone", "vcObjectBased", "vcHierarchical" };
    return names;
}

const tk::EnumNames& camInvarianceModeNames()
{
    static const tk::EnumNames names { "cimNone", "cimPosition", "cimOrientation" };
    return names;
}

} // namespace engine
