/*
 * Folds UTF-8 text to lower case one code point at a time: foldCase() decodes, maps through
 * lowerCase() and encodes again, so texts can be compared by their folded forms.
 */
#include "toolkit/data/CaseFolding.h"

#include "toolkit/base/Unicode.h"

namespace tk::data {

namespace {

bool inRange(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// Blocks where upper- and lower-case letters alternate; `upperIsEven` tells which comes first.
struct AlternatingBlock {
    char32_t first;
    char32_t last;
    bool upperIsEven;
};

// 0x0138 lies between the first two blocks because it has no upper-case partner. After it the
// parity flips: 0x0139 is upper case and odd, and maps to 0x013A.
constexpr AlternatingBlock alternatingBlocks[] {
    { 0x0100, 0x0137, true },  { 0x0139, 0x0148, false }, { 0x014A, 0x0177, true },
    { 0x0179, 0x017E, false }, { 0x0460, 0x0481, true },  { 0x048A, 0x04BF, true },
    { 0x04C1, 0x04CE, false }, { 0x04D0, 0x04FF, true },
};

} // namespace

char32_t lowerCase(char32_t c)
{
    // The exceptions inside the ranges are the multiplication sign 0x00D7 and 0x03A2, which holds
    // no letter.
    if (inRange(c, U'A', U'Z') || (inRange(c, 0x00C0, 0x00DE) && c != 0x00D7) ||
        (inRange(c, 0x0391, 0x03AB) && c != 0x03A2) || inRange(c, 0x0410, 0x042F))
        return c + 0x20;
    if (inRange(c, 0x0400, 0x040F))
        return c + 0x50;
    if (c == 0x0178)
        return 0x00FF;
    if (c == 0x04C0)
        return 0x04CF;
    for (const AlternatingBlock& block : alternatingBlocks) {
        if (inRange(c, block.first, block.last) && ((c % 2 == 0) == block.upperIsEven))
            return c + 1;
    }
    return c;
}

std::string foldCase(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    size_t pos = 0;
    // decodeUtf8() must move pos forward, or this loop would not end.
    while (pos < text.size())
        appendUtf8(folded, lowerCase(decodeUtf8(text, pos)));
    return folded;
}

} // namespace tk::data
