#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// Builds small BMP files by hand, so tests can show exactly which bytes a decoder meets:
// bmp(2, 1, 8).withPalette({...}).withPixels({...}).bytes().
struct BmpFixture {
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB entries
    std::vector<std::uint32_t> masks;    // written after a 40-byte header
    std::vector<std::uint8_t> pixels;

    BmpFixture withHeaderSize(std::uint32_t size) const { auto copy = *this; copy.headerSize = size; return copy; }
    BmpFixture withCompression(std::uint32_t value) const { auto copy = *this; copy.compression = value; return copy; }
    BmpFixture withPalette(std::vector<std::uint32_t> entries) const { auto copy = *this; copy.palette = entries; return copy; }
    BmpFixture withMasks(std::vector<std::uint32_t> values) const { auto copy = *this; copy.masks = values; return copy; }
    BmpFixture withPixels(std::vector<std::uint8_t> bytes) const { auto copy = *this; copy.pixels = bytes; return copy; }

    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out;
        auto u16 = [&](std::uint32_t v) {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        auto u32 = [&](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        const bool core = headerSize == 12;
        const std::uint32_t offset = static_cast<std::uint32_t>(
            14 + headerSize + masks.size() * 4 + palette.size() * (core ? 3 : 4));
        out.push_back('B');
        out.push_back('M');
        u32(offset + static_cast<std::uint32_t>(pixels.size()));
        u32(0);
        u32(offset);
        u32(headerSize);
        if (core) {
            u16(static_cast<std::uint32_t>(width));
            u16(static_cast<std::uint32_t>(height));
            u16(1);
            u16(bitCount);
        } else {
            u32(static_cast<std::uint32_t>(width));
            u32(static_cast<std::uint32_t>(height));
            u16(1);
            u16(bitCount);
            u32(compression);
            u32(static_cast<std::uint32_t>(pixels.size()));
            u32(0);
            u32(0);
            u32(static_cast<std::uint32_t>(palette.size()));
            u32(0);
            for (std::uint32_t i = 40; i < headerSize; ++i)
                out.push_back(0);
        }
        for (std::uint32_t mask : masks)
            u32(mask);
        for (std::uint32_t entry : palette) {
            out.push_back(static_cast<std::uint8_t>(entry));
            out.push_back(static_cast<std::uint8_t>(entry >> 8));
            out.push_back(static_cast<std::uint8_t>(entry >> 16));
            if (!core)
                out.push_back(0);
        }
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

inline BmpFixture bmp(std::int32_t width, std::int32_t height, std::uint16_t bitCount = 24)
{
    BmpFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.bitCount = bitCount;
    return fixture;
}
