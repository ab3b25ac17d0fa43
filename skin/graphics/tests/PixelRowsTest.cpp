#include "skin/graphics/PixelRows.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace skin {
namespace {

struct BlendCase {
    Color fore;
    Color back;
    Color plain;
    Color widened;
};

TEST(PixelRowsTest, BothBlendFormulasPerPixel)
{
    const BlendCase cases[] = {
        // Red at alpha 128 over opaque blue: the plain form weighs the background by 127
        // and makes the result opaque, the widened form weighs it by 128 and blends alpha.
        { 0x80FF0000, 0xFF0000FF, 0xFF7F007E, 0xBF7F007F },
        // Alpha 0: both forms give the background exactly.
        { 0x00123456, 0x80ABCDEF, 0x80ABCDEF, 0x80ABCDEF },
        // Alpha 255: the plain form gives the foreground, the widened pixel form (255F + B) / 256.
        { 0xFF808080, 0xFF000000, 0xFF808080, 0xFF7F7F7F },
        { 0x40FFFFFF, 0x00000000, 0xFF3F3F3F, 0x103F3F3F },
    };
    for (const BlendCase& c : cases) {
        EXPECT_EQ(blendPixel(c.fore, c.back, BlendForm::Plain), c.plain) << std::hex << c.fore << " over " << c.back;
        EXPECT_EQ(blendPixel(c.fore, c.back, BlendForm::Widened), c.widened) << std::hex << c.fore << " over " << c.back;
    }
}

TEST(PixelRowsTest, BlendRowKeepsTheEarlyCasesInBothForms)
{
    for (BlendForm form : { BlendForm::Plain, BlendForm::Widened }) {
        const std::vector<Color> source { 0x00123456, 0xFF123456, 0x80FF0000 };
        std::vector<Color> target { 0x11223344, 0x11223344, 0xFF0000FF };
        blendRow(source.data(), target.data(), 3, form);
        EXPECT_EQ(target[0], 0x11223344u);
        EXPECT_EQ(target[1], 0xFF123456u);
        EXPECT_EQ(target[2], form == BlendForm::Plain ? 0xFF7F007Eu : 0xBF7F007Fu);
    }
}

// The per-pixel formula over a row, as the widened row must give it.
std::vector<Color> widenedByPixel(const std::vector<Color>& source, std::vector<Color> target, size_t first, size_t count)
{
    for (size_t i = first; i < first + count; ++i) {
        const std::uint8_t alpha = alphaOf(source[i]);
        if (alpha == 255)
            target[i] = source[i];
        else if (alpha != 0)
            target[i] = blendPixel(source[i], target[i], BlendForm::Widened);
    }
    return target;
}

// The widened row runs eight or four pixels at a time with vector code and the rest one by
// one; on every instruction set the processor has, every pixel must come out as the
// per-pixel formula says, whatever its alpha (the edges 0, 1, 254 and 255 above all), its
// place in the row, the row's length and where the row starts in memory.
TEST(PixelRowsTest, WidenedRowAgreesWithThePixelFormulaOnEveryInstructionSet)
{
    std::mt19937 random(7);
    const std::uint8_t edgeAlphas[] { 0, 1, 254, 255, 128, 127 };
    for (BlendInstructions instructions : { BlendInstructions::Scalar, BlendInstructions::Sse2, BlendInstructions::Avx2 }) {
        if (!blendInstructionsAvailable(instructions))
            continue;
        for (size_t count : { 1, 3, 4, 5, 7, 8, 9, 15, 17, 31, 64, 257 }) {
            for (size_t start : { 0, 1, 3 }) {
                std::vector<Color> source(start + count), target(start + count);
                for (size_t i = 0; i < source.size(); ++i) {
                    source[i] = withAlpha(random(), edgeAlphas[(i + count) % std::size(edgeAlphas)]);
                    target[i] = random();
                }
                const std::vector<Color> expected = widenedByPixel(source, target, start, count);
                blendRowWidened(source.data() + start, target.data() + start, static_cast<int>(count), instructions);
                EXPECT_EQ(target, expected) << "instructions " << static_cast<int>(instructions) << ", count " << count
                                            << ", start " << start;
            }
        }
    }
}

// Whole ranges of both channels at the edge alphas, through the row the library runs.
TEST(PixelRowsTest, WidenedRowAgreesWithThePixelFormulaOverEveryChannelValue)
{
    for (std::uint32_t alpha : { 0u, 1u, 2u, 127u, 128u, 254u, 255u }) {
        std::vector<Color> source, target;
        for (std::uint32_t fore = 0; fore < 256; ++fore)
            for (std::uint32_t back = 0; back < 256; back += 5) {
                source.push_back(alpha << 24 | fore << 16 | (255 - fore) << 8 | fore);
                target.push_back(back << 24 | back << 16 | fore << 8 | (255 - back));
            }
        const std::vector<Color> expected = widenedByPixel(source, target, 0, source.size());
        blendRow(source.data(), target.data(), static_cast<int>(source.size()), BlendForm::Widened);
        EXPECT_EQ(target, expected) << "alpha " << alpha;
    }
}

TEST(PixelRowsTest, X86ProcessorsRunTheWidenedForm)
{
#if defined(__x86_64__)
    EXPECT_TRUE(cpuHasMmx());
    EXPECT_EQ(activeBlendForm(), BlendForm::Widened);
#endif
    EXPECT_TRUE(mmxFromCpuid(true, 0x00000600, 1u << 23));
    EXPECT_FALSE(mmxFromCpuid(true, 0x00000400, 1u << 23)); // family 4
    EXPECT_FALSE(mmxFromCpuid(true, 0x00000500, 0));
    EXPECT_FALSE(mmxFromCpuid(false, 0x00000600, 1u << 23));
}

TEST(PixelRowsTest, TransparentRowSkipsTheKeyColourWhateverItsAlpha)
{
    const std::vector<Color> source { 0x007F007F, 0xFF7F007F, 0x00123456, 0x807F007E };
    std::vector<Color> target(4, 0x11111111);
    transparentRow(source.data(), target.data(), 4);
    EXPECT_EQ(target, (std::vector<Color> { 0x11111111, 0x11111111, 0xFF123456, 0xFF7F007E }));
}

TEST(PixelRowsTest, RowRoutinesIgnoreCountsBelowOne)
{
    std::vector<Color> row { 1, 2, 3 };
    const std::vector<Color> before = row;
    copyRow(row.data() + 1, row.data(), 0);
    fillRow(row.data(), -1, 9);
    setAlphaRow(row.data(), 0, 9);
    blendRow(row.data() + 1, row.data(), -5);
    transparentRow(row.data() + 1, row.data(), 0);
    EXPECT_EQ(row, before);
    copyRow(row.data(), row.data() + 1, 2); // overlapping rows move like memmove
    EXPECT_EQ(row, (std::vector<Color> { 1, 1, 2 }));
}

TEST(PixelRowsTest, RectangleRoutinesCoverTheirRowsAndColumnsOnly)
{
    std::vector<Color> bits(4 * 3, 0x01020304);
    fillRectRows(bits.data(), 4, 0xAA, 1, 2, 0, 1); // rows 0..1, columns 1..2
    setAlphaRectRows(bits.data(), 4, 0x77, 2, 0, 2, 0); // row 2, column 0
    fillRectRows(bits.data(), 4, 0xBB, 0, 3, 1, 0); // last row before the first: nothing
    const std::vector<Color> expected {
        0x01020304, 0xAA, 0xAA, 0x01020304,
        0x01020304, 0xAA, 0xAA, 0x01020304,
        0x77020304, 0x01020304, 0x01020304, 0x01020304,
    };
    EXPECT_EQ(bits, expected);
}

} // namespace
} // namespace skin
