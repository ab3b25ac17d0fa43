#include "engine/meshes/SharedName.h"

namespace engine {

const std::string& SharedName::emptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace engine
