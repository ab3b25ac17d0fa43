#pragma once
// Helpers for the tests that draw through a real driver: a cleared viewport with identity
// matrices, and colour probes of its back buffer.

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

#include <array>
#include <cstdint>

namespace engine::test {

// The whole viewport cleared to black, both matrices the identity.
inline void resetView(EntryPoints& gl, int viewWidth, int viewHeight)
{
    gl.viewport(0, 0, viewWidth, viewHeight);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(GL_COLOR_BUFFER_BIT);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
}

// The colour at a point of the viewport, counted from its top left, as 0xRRGGBB.
inline unsigned probePixel(EntryPoints& gl, int x, int y, int viewHeight)
{
    std::array<std::uint8_t, 4> pixel {};
    gl.readPixels(x, viewHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
}

// Each channel within two steps.
inline bool nearColor(unsigned actual, unsigned expected)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a - e > 2 || e - a > 2)
            return false;
    }
    return true;
}

} // namespace engine::test
