#include "app/ViewMotion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace app;

TEST(ViewMotion, WheelNotchesZoomByInverseRatios)
{
    EXPECT_NEAR(wheelZoomRatio(120), 1.011276, 1e-6);
    EXPECT_NEAR(wheelZoomRatio(120) * wheelZoomRatio(-120), 1.0, 1e-6);
    EXPECT_EQ(wheelZoomRatio(0), 1.0f);
    // A camera 99 units from its target moves about 1.12 units back for a notch forward.
    EXPECT_NEAR((wheelZoomRatio(120) - 1) * 99, 1.116, 1e-3);
}

TEST(ViewMotion, PanMovesTheModelAcrossTheLineOfSight)
{
    const float perPixel = 99 * 0.132f / 100; // distance 99, focal length 100, scale 1
    struct Case {
        engine::Vector3f camera;
        int dX, dY;
        engine::Vector3f expected;
    } cases[] = {
        // Looking along +Z: the screen's right is −X, up is +Y.
        { { 0, 0, -10 }, -10, 0, { -10 * perPixel, 0, 0 } },
        { { 0, 0, -10 }, 0, 5, { 0, 5 * perPixel, 0 } },
        // Looking along −X from +X: right is −Z.
        { { 20, 0, 0 }, -1, -2, { 0, -2 * perPixel, -perPixel } },
        // A raised camera: up tilts towards it, stays unit length and square to the sight line.
        { { 0, 10, -10 }, 0, 10, { 0, 10 * perPixel * std::sqrt(0.5f), 10 * perPixel * std::sqrt(0.5f) } },
    };
    for (const Case& c : cases) {
        const engine::Vector4f moved = panTranslation({ c.camera, 99, 100, 1 }, c.dX, c.dY);
        EXPECT_NEAR(moved.x, c.expected.x, 1e-5) << c.dX << "," << c.dY;
        EXPECT_NEAR(moved.y, c.expected.y, 1e-5) << c.dX << "," << c.dY;
        EXPECT_NEAR(moved.z, c.expected.z, 1e-5) << c.dX << "," << c.dY;
        EXPECT_EQ(moved.w, 0);
    }
    // A doubled scene scale halves the pan.
    EXPECT_NEAR(panTranslation({ { 0, 0, -10 }, 99, 100, 2 }, -10, 0).x, -5 * perPixel, 1e-5);
}

TEST(ViewMotion, SliderRangeGivesComponentsUpTo6375)
{
    EXPECT_EQ(sliderColourComponent(0), 0.0f);
    EXPECT_EQ(sliderColourComponent(40), 1.0f);
    EXPECT_EQ(sliderColourComponent(255), 6.375f);
}

} // namespace
