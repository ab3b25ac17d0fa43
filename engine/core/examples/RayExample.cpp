// Where a ray along x from the origin meets a sphere of radius 1 centred at x = 5.
#include "engine/core/math/RayIntersection.h"

#include <gtest/gtest.h>

TEST(EngineCoreExample, ARayMeetsASphereTwice)
{
    engine::Vector4f nearHit, farHit;
    const int hits = engine::intersectRayWithSphere({ 0, 0, 0, 1 }, { 1, 0, 0, 0 }, { 5, 0, 0, 1 }, 1, nearHit, farHit);
    EXPECT_EQ(hits, 2);
    EXPECT_FLOAT_EQ(nearHit.x, 4);
    EXPECT_FLOAT_EQ(farHit.x, 6);
}
