#include "skin/graphics/PixelRows.h"

#include <gtest/gtest.h>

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

// The widened row runs four pixels at a time with vector code and the rest one by one;
// every pixel must come out as the per-pixel formula says, whatever its place in the row.
TEST(PixelRowsTest, WidenedRowAgreesWithThePixelFormulaAtEveryLength)
{
    std::mt19937 random(7);
    for (int count : { 1, 3, 4, 5, 8, 17, 64 }) {
        std::vector<Color> source(static_cast<size_t>(count)), target(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            source[static_cast<size_t>(i)] = random();
            target[static_cast<size_t>(i)] = random();
        }
        source[0] = withAlpha(source[0], 255);
        if (count > 1)
            source[1] = withAlpha(source[1], 0);
        std::vector<Color> expected = target;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t alpha = alphaOf(source[static_cast<size_t>(i)]);
            if (alpha == 255)
                expected[static_cast<size_t>(i)] = source[static_cast<size_t>(i)];
            else if (alpha != 0)
                expected[static_cast<size_t>(i)] = blendPixel(source[static_cast<size_t>(i)], target[static_cast<size_t>(i)],
                                                              BlendForm::Widened);
        }
        blendRow(source.data(), target.data(), count, BlendForm::Widened);
        EXPECT_EQ(target, expected) << "count " << count;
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
