// Layouts name the toolkit's classes: this test program registers them at start-up, as a
// program does before it reads its first layout.

#include "toolkit/gui/GuiClasses.h"

#include <gtest/gtest.h>

namespace {

class GuiClasses : public ::testing::Environment {
public:
    void SetUp() override { tk::registerGuiClasses(); }
};

const ::testing::Environment* const guiClasses = ::testing::AddGlobalTestEnvironment(new GuiClasses);

} // namespace
