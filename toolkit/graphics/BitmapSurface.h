#pragma once

#include "toolkit/graphics/PixelBuffer.h"

#include <cstdint>
#include <memory>

namespace tk {

// The memory a bitmap keeps its rows in: plain memory without a desktop, a DIB section with
// a memory device context on Windows. Rows are top first, padded to four bytes.
class BitmapSurface {
public:
    static std::unique_ptr<BitmapSurface> create();
    virtual ~BitmapSurface() = default;

    // Replaces the rows by fresh zeroed ones of the given shape; width or height 0 frees them.
    virtual void reallocate(int width, int height, PixelFormat format, const Palette& palette) = 0;
    // The rows, after any drawing still pending on them has finished.
    virtual std::uint8_t* bits() = 0;
    virtual void setPalette(const Palette& palette) = 0;
};

} // namespace tk
