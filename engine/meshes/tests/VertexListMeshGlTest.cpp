// The vertex-list mesh drawn by the real driver in a top-level window's context; pixels are
// read from the back buffer before any swap.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/tests/WindowContext.h"
#include "engine/meshes/VertexListMesh.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <vector>

using namespace engine;
using engine::test::WindowContext;

namespace {

constexpr int viewSize = 100;

TEST(VertexListMeshGlTest, ANewMeshDrawsItsTriangleAndStaysUnlockedWithoutFastVertexMemory)
{
    // The window's frame takes from its size; the view keeps clear of it.
    WindowContext context(2 * viewSize, 2 * viewSize);
    context.createContext(nullptr);
    context.activate();
    EntryPoints& gl = context.gl();
    VertexListMesh mesh;
    // The driver offers no fast vertex memory.
    mesh.vertices().setLocked(true);
    EXPECT_FALSE(mesh.vertices().locked());

    // Seen along -z, x and y from -0.25 to 1.25: the triangle's corners (1, 0), (0, 1), (0, 0).
    gl.viewport(0, 0, viewSize, viewSize);
    gl.clearColor(0, 0, 1, 1);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.ortho(-0.25, 1.25, -0.25, 1.25, -10, 10);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
    RenderContextInfo rci;
    rci.glStates = &context.glStates();
    mesh.setObjectStyle({ ObjectStyle::DirectDraw });
    mesh.buildList(rci);
    gl.finish();
    std::vector<std::array<unsigned char, 4>> pixels(std::size_t(viewSize) * viewSize);
    gl.readPixels(0, 0, viewSize, viewSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const auto at = [&](float x, float y) {
        const int column = int((x + 0.25f) / 1.5f * viewSize), row = int((y + 0.25f) / 1.5f * viewSize);
        return pixels[std::size_t(row) * viewSize + column];
    };
    const auto blue = [](const std::array<unsigned char, 4>& pixel) { return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255; };
    // The records' colour is black: the triangle shows black on the blue background.
    for (const auto& inside : { at(0.2f, 0.2f), at(0.6f, 0.2f), at(0.2f, 0.6f) })
        EXPECT_TRUE(inside[0] == 0 && inside[1] == 0 && inside[2] == 0);
    for (const auto& outside : { at(0.8f, 0.8f), at(-0.1f, 0.5f), at(0.5f, -0.1f) })
        EXPECT_TRUE(blue(outside));
    int covered = 0;
    for (const auto& pixel : pixels)
        covered += !blue(pixel);
    // Half of the unit square of the view's (1.5 x 1.5) area, give or take the edges.
    EXPECT_NEAR(covered, viewSize * viewSize * 0.5 / 2.25, viewSize * 2);
    context.deactivate();
}

} // namespace
