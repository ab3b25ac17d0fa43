// A program that links the 3DS library and refers to none of its functions or classes: the
// reader registered itself as the program started, and the registry finds it by extension.
#include "engine/meshes/MeshFormatRegistry.h"
#include "toolkit/base/ClassInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LinkedFormatsTest, ModelsAndProjectsAreFoundWithNoRegistrationCall)
{
    for (const char* name : { "a.3ds", "B.PRJ" })
        EXPECT_EQ(meshFormatRegistry().findFromFileName(name).info->name(), "TGL3DSVectorFile") << name;
}

} // namespace
} // namespace engine
