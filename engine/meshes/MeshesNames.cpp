#include "engine/meshes/MeshesNames.h"

namespace engine {

const tk::EnumNames& meshAutoCenteringNames()
{
    static const tk::EnumNames names { "macCenterX", "macCenterY", "macCenterZ", "macUseBarycenter",
        "macRestorePosition" };
    return names;
}

const tk::EnumNames& meshNormalsOrientationNames()
{
    static const tk::EnumNames names { "mnoDefault", "mnoInvert" };
    return names;
}

} // namespace engine
