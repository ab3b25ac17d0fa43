// The scene buffer's frames on the real driver: a buffer whose context comes from the context
// manager draws its scene over the background colour, lit by the scene's lights as seen from
// its camera; the back buffer is read before any swap.

#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/tests/WindowContext.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/LightSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace engine::test {
namespace {

constexpr int viewSize = 64;
using Pixel = std::array<unsigned char, 4>;

class SceneBufferGlTest : public ::testing::Test {
protected:
    SceneBufferGlTest()
    {
        contextManager().addContextClass(
            []() -> std::unique_ptr<Context> { return std::make_unique<WindowContext>(viewSize, viewSize); });
        camera = scene.objects().addNewChild<Camera>();
        camera->position().setZ(20);
        light = scene.objects().addNewChild<LightSource>();
        light->setLightStyle(LightStyle::Omni);
        light->position().setZ(30);
        quad = scene.objects().addNewChild<DirectOpenGl>();
        // A square of side 2 facing the camera, counter-clockwise as seen from it.
        quad->onRender = [](DirectOpenGl&, RenderContextInfo&) {
            EntryPoints& gl = currentGl();
            gl.color3f(1, 0, 0);
            gl.normal3f(0, 0, 1);
            gl.begin(GL_QUADS);
            gl.vertex3f(-1, -1, 0);
            gl.vertex3f(1, -1, 0);
            gl.vertex3f(1, 1, 0);
            gl.vertex3f(-1, 1, 0);
            gl.end();
        };
        buffer.setContextOptions({ BufferOption::DoubleBuffer, BufferOption::NoSwapBuffers });
        buffer.setBackgroundColor(0x00FF0000); // blue: colours are 0x00BBGGRR
        buffer.resize(0, 0, viewSize, viewSize);
        buffer.setCamera(camera);
        buffer.createRc(nullptr);
    }

    // The pixel at (x, y) from the bottom left of the back buffer (the window's frame may
    // leave its top and right edges outside the client area).
    Pixel pixelAt(int x, int y)
    {
        Pixel pixel {};
        buffer.renderingContext()->activate();
        currentGl().readPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        buffer.renderingContext()->deactivate();
        return pixel;
    }

    tk::Component viewer;
    Scene scene;
    Camera* camera { nullptr };
    LightSource* light { nullptr };
    DirectOpenGl* quad { nullptr };
    SceneBuffer buffer { &viewer };
};

TEST_F(SceneBufferGlTest, DrawsTheTreeOverTheBackground)
{
    buffer.setLighting(false);
    buffer.render();
    EXPECT_EQ(buffer.frameCount(), 1);
    const Pixel centre = pixelAt(viewSize / 2, viewSize / 2);
    EXPECT_GT(centre[0], 250);
    EXPECT_LT(centre[1], 5);
    EXPECT_LT(centre[2], 5);
    for (const auto& [x, y] : { std::pair { 1, 1 }, std::pair { 2, viewSize / 2 }, std::pair { viewSize / 2, 2 } }) {
        const Pixel corner = pixelAt(x, y);
        EXPECT_LT(corner[0], 5) << x << "," << y;
        EXPECT_GT(corner[2], 250) << x << "," << y;
    }

    // The camera moved aside: the square leaves the centre.
    camera->position().setX(5);
    buffer.render();
    EXPECT_GT(pixelAt(viewSize / 2, viewSize / 2)[2], 250);
}

TEST_F(SceneBufferGlTest, TheScenesLightsLightTheTree)
{
    buffer.render();
    const Pixel lit = pixelAt(viewSize / 2, viewSize / 2);
    light->setShining(false);
    buffer.render();
    const Pixel dark = pixelAt(viewSize / 2, viewSize / 2);
    // Lit by a white light facing it, the default material is bright grey; without the light
    // only the scene's ambient colour remains.
    EXPECT_GT(lit[0], 150);
    EXPECT_NEAR(lit[0], lit[1], 2);
    EXPECT_LT(dark[0], 40);
}

} // namespace
} // namespace engine::test
