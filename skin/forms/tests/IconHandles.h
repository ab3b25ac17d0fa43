#pragma once
// Icons made for tests: a monochrome one (its mask and image in one 1-bit bitmap) and a
// 32-bit colour one, green at one alpha with an opaque mask, optionally with one pixel of
// another alpha in its middle. The caller destroys them. And whether a handle still names a
// live icon.

#include <cstdint>
#include <vector>

#include <windows.h>

namespace skin::test {

inline HICON makeMonochromeIcon(int size)
{
    // The top half is the AND mask (a clear 2-pixel frame), the bottom half the XOR image.
    const int stride = ((size + 15) / 16) * 2;
    std::vector<std::uint8_t> bits(static_cast<size_t>(stride) * size * 2, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            if (edge)
                bits[static_cast<size_t>(y * stride + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
            else if ((x + y) % 2)
                bits[static_cast<size_t>((size + y) * stride + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        }
    }
    HBITMAP mask = CreateBitmap(size, size * 2, 1, 1, bits.data());
    ICONINFO info { TRUE, 0, 0, mask, nullptr };
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    return icon;
}

inline HICON makeColorIcon(int size, int alpha, int middleAlpha = -1)
{
    BITMAPINFO header {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = size;
    header.bmiHeader.biHeight = -size;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!color)
        return nullptr;
    auto* rows = static_cast<std::uint32_t*>(pixels);
    for (int i = 0; i < size * size; ++i)
        rows[i] = std::uint32_t(alpha) << 24 | 0x0000C000;
    if (middleAlpha >= 0)
        rows[(size / 2) * size + size / 2] = std::uint32_t(middleAlpha) << 24 | 0x0000C000;
    std::vector<std::uint8_t> maskBits(static_cast<size_t>(((size + 15) / 16) * 2) * size, 0);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits.data());
    ICONINFO info { TRUE, 0, 0, mask, color };
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

// The system still knows the icon: it has not been destroyed.
inline bool iconAlive(HICON icon)
{
    ICONINFO info {};
    if (!icon || !GetIconInfo(icon, &info))
        return false;
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return true;
}

} // namespace skin::test
