#pragma once
// Expectations on the records of the 3DS reader, shared by its tests.

#include "engine/formats3ds/reader/Records3DS.h"

#include <gtest/gtest.h>

namespace engine::test {

inline void expectColor(const Color3DS& color, float r, float g, float b, const char* what)
{
    EXPECT_FLOAT_EQ(color.r, r) << what;
    EXPECT_FLOAT_EQ(color.g, g) << what;
    EXPECT_FLOAT_EQ(color.b, b) << what;
}

} // namespace engine::test
