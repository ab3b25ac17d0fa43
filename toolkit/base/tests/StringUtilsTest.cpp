#include "toolkit/base/StringUtils.h"

#include "toolkit/base/CodePage.h"

#include <gtest/gtest.h>

using namespace tk;

TEST(StringUtils, TrimAndCase)
{
    EXPECT_EQ(trim(" \t\x01 a b \r\n"), "a b");
    EXPECT_EQ(trimLeft("  a "), "a ");
    EXPECT_EQ(trimRight("  a "), "  a");
    // Blanks are spaces, tabs and line breaks only; other control characters stay.
    EXPECT_EQ(trimBlanks(" \t\x01 a b\r\n"), "\x01 a b");
    EXPECT_EQ(trimBlanks(" \r\n "), "");
    EXPECT_EQ(upperCase("abc \xD0\xB0"), "ABC \xD0\xB0");
    EXPECT_EQ(ansiUpperCase("abc \xD0\xB0\xD1\x91 \xC3\xA9"), "ABC \xD0\x90\xD0\x81 \xC3\x89");
    EXPECT_EQ(ansiLowerCase("\xD0\x9E\xD0\x9F\xD0\x9E\xD0\xA0\xD0\x90"), "\xD0\xBE\xD0\xBF\xD0\xBE\xD1\x80\xD0\xB0");
    EXPECT_TRUE(sameText("TButton", "tbutton"));
    EXPECT_FALSE(sameText("\xD0\xB0", "\xD0\x90"));
    EXPECT_TRUE(ansiSameText("\xD0\xB0", "\xD0\x90"));
    EXPECT_LT(compareText("a", "B"), 0);
    EXPECT_GT(ansiCompareText("b", "A"), 0);
    EXPECT_LT(ansiCompareText("ab", "ABC"), 0);
}

TEST(StringUtils, FoldsLatinGreekAndCyrillicLetters)
{
    EXPECT_EQ(ansiLowerCase("ОБОЗНАЧЕНИЕ Опоры ABC xyz 123"), "обозначение опоры abc xyz 123");
    EXPECT_EQ(ansiLowerCase("ЁЖ ЇҐЄІ ЎЈЉЊ"), "ёж їґєі ўјљњ");
    EXPECT_EQ(ansiLowerCase("ÄÖÜ ÇÉ Œ Ÿ ΣΩ"), "äöü çé œ ÿ σω");
    EXPECT_EQ(ansiUpperCase("äöü çé œ ÿ σω ς × ÷"), "ÄÖÜ ÇÉ Œ Ÿ ΣΩ ς × ÷");
    // Look-alike letters stay distinct.
    EXPECT_FALSE(ansiSameText("Ё", "Е"));
    EXPECT_FALSE(ansiSameText("Р", "P"));
}

// The Cyrillic letters from U+04C0 on were once folded by the data layer's locate but not by
// the comparisons here, so the same two names matched in one place and not in the other.
TEST(StringUtils, FoldsTheCyrillicSupplementLettersBothWays)
{
    struct Pair {
        const char* upper;
        const char* lower;
    };
    const Pair pairs[] {
        { "Ӏ", "ӏ" }, { "Ӂ", "ӂ" }, { "Ӎ", "ӎ" }, { "Ӑ", "ӑ" }, { "Ә", "ә" }, { "Ӫ", "ӫ" },
        { "Ӹ", "ӹ" }, { "Ӿ", "ӿ" },
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(ansiLowerCase(pair.upper), pair.lower) << pair.upper;
        EXPECT_EQ(ansiUpperCase(pair.lower), pair.upper) << pair.lower;
        EXPECT_TRUE(ansiSameText(std::string("Опора ") + pair.upper, std::string("опора ") + pair.lower))
            << pair.upper;
    }
    // Neighbours across a block edge are not partners.
    EXPECT_FALSE(ansiSameText("ӏ", "Ӑ"));
    EXPECT_FALSE(ansiSameText("ҿ", "Ӏ"));
}

TEST(StringUtils, IdentifiersAndFileNames)
{
    EXPECT_TRUE(isValidIdent("Button_1"));
    EXPECT_TRUE(isValidIdent("_x"));
    EXPECT_TRUE(isValidIdent("SpeedButtonПодключится"));
    EXPECT_TRUE(isValidIdent("NELсжппn2"));
    for (const char* bad : { "", "1a", "a b", "a.b", "\xD0", "a\xFF" "b", "\xD0\x90\xD0" })
        EXPECT_FALSE(isValidIdent(bad)) << bad;
    EXPECT_EQ(extractFileExt("Data\\3D_Data.STL"), ".STL");
    EXPECT_EQ(extractFileExt("dir.d/file"), "");
    EXPECT_EQ(extractFileName("C:\\Data\\a.stl"), "a.stl");
    EXPECT_EQ(extractFilePath("Data/a.stl"), "Data/");
    EXPECT_EQ(changeFileExt("a.b.obj", ".mtl"), "a.b.mtl");
}

TEST(CodePage, CyrillicAndWesternRoundTrip)
{
    const std::string cyrillic = "\xCE\xEF\xEE\xF0\xE0 \xB8"; // "Опора ё" in 1251
    EXPECT_EQ(ansiToUtf8(cyrillic, 1251), "\xD0\x9E\xD0\xBF\xD0\xBE\xD1\x80\xD0\xB0 \xD1\x91");
    EXPECT_EQ(utf8ToAnsi(ansiToUtf8(cyrillic, 1251), 1251), cyrillic);
    EXPECT_EQ(ansiToUtf8("\x80\xE9", 1252), "\xE2\x82\xAC\xC3\xA9");
    // Characters the code page lacks become '?'.
    EXPECT_EQ(utf8ToAnsi("\xD0\x9E\xE2\x82\xAC", 1252), "?\x80");
}
