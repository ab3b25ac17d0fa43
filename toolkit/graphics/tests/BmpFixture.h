/*
 * Gathers the header fields, palette, masks and pixel bytes of a BMP file and lays them out in
 * file order when bytes() is called. Nothing is validated, so a test can describe a broken file as
 * easily as a good one. The setters change a copy, so several cases can start from one base
 * fixture. File size and pixel offset are computed from the parts.
 */
#pragma once

#include "toolkit/graphics/ByteWriter.h"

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
    // Copied as given, so row padding, row order and run-length codes are up to the test: a 24-bit
    // row of one pixel needs 4 bytes, not 3.
    std::vector<std::uint8_t> pixels;

    BmpFixture withHeaderSize(std::uint32_t size) const { auto copy = *this; copy.headerSize = size; return copy; }
    BmpFixture withCompression(std::uint32_t value) const { auto copy = *this; copy.compression = value; return copy; }
    BmpFixture withPalette(std::vector<std::uint32_t> entries) const { auto copy = *this; copy.palette = entries; return copy; }
    BmpFixture withMasks(std::vector<std::uint32_t> values) const { auto copy = *this; copy.masks = values; return copy; }
    BmpFixture withPixels(std::vector<std::uint8_t> bytes) const { auto copy = *this; copy.pixels = bytes; return copy; }

    std::vector<std::uint8_t> bytes() const
    {
        tk::ByteWriter out;
        const bool core = headerSize == 12;
        // Two palette entries after a 40-byte header give 14 + 40 + 0 + 8 = 62; the 12-byte header
        // takes 3 bytes per entry.
        const std::uint32_t offset = static_cast<std::uint32_t>(
            14 + headerSize + masks.size() * 4 + palette.size() * (core ? 3 : 4));
        out.u8('B');
        out.u8('M');
        out.u32(offset + static_cast<std::uint32_t>(pixels.size()));
        out.u32(0);
        out.u32(offset);
        out.u32(headerSize);
        if (core) {
            out.u16(static_cast<std::uint32_t>(width));
            out.u16(static_cast<std::uint32_t>(height));
            out.u16(1);
            out.u16(bitCount);
        } else {
            // The cast keeps the bits of a negative value: a height of -2, which in a BMP means
            // rows stored top-down, becomes 0xFFFFFFFE.
            for (std::int32_t value : {width, height})
                out.u32(static_cast<std::uint32_t>(value));
            out.u16(1);
            out.u16(bitCount);
            out.u32(compression);
            out.u32(static_cast<std::uint32_t>(pixels.size()));
            for (int i = 0; i < 2; ++i)
                out.u32(0);
            out.u32(static_cast<std::uint32_t>(palette.size()));
            out.u32(0);
            // Zeros fill a longer header up to its declared size, or the offset above would be
            // wrong; 108 adds 68 bytes.
            for (std::uint32_t i = 40; i < headerSize; ++i)
                out.u8(0);
        }
        for (std::uint32_t mask : masks)
            out.u32(mask);
        for (std::uint32_t entry : palette) {
            // Blue goes first: 0x00112233 is written as 33 22 11.
            for (int shift : {0, 8, 16})
                out.u8(entry >> shift);
            if (!core)
                out.u8(0);
        }
        out.bytes(pixels.data(), pixels.size());
        return std::move(out.result());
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
