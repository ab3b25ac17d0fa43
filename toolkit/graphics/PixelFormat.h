#pragma once

namespace tk {

// How a bitmap stores its pixels. Storage exists for Bit8 (palette indices), Bit24 (B, G, R)
// and Bit32 (B, G, R, A); Device means "whatever suits the display", which is Bit32 here.
enum class PixelFormat { Device, Bit1, Bit4, Bit8, Bit15, Bit16, Bit24, Bit32, Custom };

// Bytes per pixel of a stored format (1, 3 or 4); 0 for a format without storage.
int bytesPerPixel(PixelFormat format);

// The stride of a row: whole pixels padded to a multiple of four bytes.
int rowStride(int width, PixelFormat format);

} // namespace tk
