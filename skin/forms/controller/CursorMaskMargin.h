#pragma once
// How far below its hot spot a cursor's lowest visible row lies, read from the cursor's 1-bit
// mask bits as a bottom-up DIB gives them: a square AND mask, or an AND mask above an XOR
// mask of the same size (a monochrome cursor, twice as tall as wide). The bits come from the
// system and are read within their bounds; a mask that does not fit gives the fallback.

#include <cstdint>
#include <span>

namespace skin {

struct CursorMask {
    std::span<const std::uint8_t> bits;
    int width = 0;
    int height = 0;
    int hotSpotY = 0;
};

int cursorHeightMargin(const CursorMask& mask, int fallback);

} // namespace skin
