/*
 * Supplies BitmapSurface::create() with a surface that keeps its pixels in ordinary memory.
 * Palettes are ignored here.
 */
#include "toolkit/graphics/BitmapSurface.h"

#include <vector>

namespace tk {

namespace {

class MemorySurface : public BitmapSurface {
public:
    void reallocate(int width, int height, PixelFormat format, const Palette&) override
    {
        // Every pixel is reset to zero, even at an unchanged size, and pointers from an earlier
        // bits() call become invalid.
        m_bytes.assign(static_cast<size_t>(rowStride(width, format)) * height, 0);
    }
    std::uint8_t* bits() override { return m_bytes.data(); }
    void setPalette(const Palette&) override {}

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace

std::unique_ptr<BitmapSurface> BitmapSurface::create()
{
    return std::make_unique<MemorySurface>();
}

} // namespace tk
