/*
 * Builds the shared options with their defaults on first use.
 */
#include "engine/formats3ds/import/Import3DSOptions.h"

namespace engine {

Import3DSOptions& import3DSOptions()
{
    static Import3DSOptions options;
    return options;
}

} // namespace engine
