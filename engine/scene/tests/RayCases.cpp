/*
 * Asks the object for hit, point and normal, and after a hit asks again without outputs, so that
 * each hitting ray covers both ways to call the cast.
 */
#include "RayCases.h"

#include "MathExpectations.h"

#include <gtest/gtest.h>

namespace engine::test {

void checkRays(const BaseSceneObject& object, const std::vector<RayCase>& cases)
{
    for (const RayCase& c : cases) {
        Vector4f point;
        Vector4f normal;
        const bool hit = object.rayCastIntersect(c.start, c.vector, &point, &normal);
        // A mismatch ends this table but not the calling test, and keeps an empty expected point
        // from being read below.
        ASSERT_EQ(hit, c.point.has_value()) << c.what;
        if (!hit)
            continue;
        EXPECT_TRUE(isNear(point.xyz(), c.point->xyz(), 1e-4f)) << c.what << ": point";
        if (c.normal) {
            EXPECT_TRUE(isNear(normal.xyz(), c.normal->xyz(), 1e-4f)) << c.what << ": normal";
        }
        // Both outputs are optional.
        EXPECT_TRUE(object.rayCastIntersect(c.start, c.vector)) << c.what;
    }
}

} // namespace engine::test
