#pragma once

#include "toolkit/graphics/BitmapSurface.h"
#include "toolkit/graphics/Canvas.h"

#include <memory>

#include <windows.h>

namespace tk {

// A bitmap's rows in a DIB section, with a memory device context and a canvas made on
// first use; the context and canvas stay when the rows are reallocated.
class DibSurface : public BitmapSurface {
public:
    ~DibSurface() override;

    void reallocate(int width, int height, PixelFormat format, const Palette& palette) override;
    std::uint8_t* bits() override;
    void setPalette(const Palette& palette) override;

    HBITMAP handle() const { return m_bitmap; }
    HDC dc();
    Canvas& canvas();

private:
    void releaseBitmap();

    HBITMAP m_bitmap = nullptr;
    void* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_originalBitmap = nullptr;
    std::unique_ptr<Canvas> m_canvas;
};

} // namespace tk
