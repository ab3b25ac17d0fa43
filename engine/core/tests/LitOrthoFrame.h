#pragma once
// A frame for drawing tests in a WindowContext's window (Windows only): cleared to opaque black,
// seen through an orthographic box with an identity model view, with the depth test and
// lighting by light 0 on through the context's state cache; its pixels are read back from the
// back buffer before any swap.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/tests/WindowContext.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine::test {

using Pixel = std::array<unsigned char, 4>;

struct OrthoBox {
    double left, right, bottom, top, zNear, zFar;
};

// Starts the frame on a viewport of width x height pixels; the render context info draws
// through the context's state cache.
inline RenderContextInfo startLitOrthoFrame(WindowContext& context, int width, int height, const OrthoBox& box)
{
    EntryPoints& gl = context.gl();
    gl.viewport(0, 0, width, height);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.ortho(box.left, box.right, box.bottom, box.top, box.zNear, box.zFar);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
    StateCache& states = context.glStates();
    states.enable(State::DepthTest);
    states.enable(State::Lighting);
    states.lighting().setLightEnabling(0, true);
    RenderContextInfo rci;
    rci.glStates = &states;
    return rci;
}

// Waits for the drawing and reads the frame's pixels (RGBA, rows from the bottom up).
inline std::vector<Pixel> finishedFramePixels(WindowContext& context, int width, int height)
{
    EntryPoints& gl = context.gl();
    gl.finish();
    std::vector<Pixel> pixels(std::size_t(width) * height);
    gl.readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace engine::test
