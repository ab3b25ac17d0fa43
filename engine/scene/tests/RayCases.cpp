#include "RayCases.h"

#include <gtest/gtest.h>

namespace engine::test {

void expectNear(const Vector4f& actual, const Vector4f& expected, const char* what, const char* which)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << ": " << which;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << ": " << which;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what << ": " << which;
}

void checkRays(const BaseSceneObject& object, const std::vector<RayCase>& cases)
{
    for (const RayCase& c : cases) {
        Vector4f point;
        Vector4f normal;
        const bool hit = object.rayCastIntersect(c.start, c.vector, &point, &normal);
        ASSERT_EQ(hit, c.point.has_value()) << c.what;
        if (!hit)
            continue;
        expectNear(point, *c.point, c.what, "point");
        if (c.normal)
            expectNear(normal, *c.normal, c.what, "normal");
        // Both outputs are optional.
        EXPECT_TRUE(object.rayCastIntersect(c.start, c.vector)) << c.what;
    }
}

} // namespace engine::test
