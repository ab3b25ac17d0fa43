/*
 * Checks that foldCase lowers letters of three scripts yet keeps apart letters that only look
 * alike, such as Cyrillic Р and Latin P.
 */
#include "toolkit/data/CaseFolding.h"

#include <gtest/gtest.h>

using tk::data::foldCase;

TEST(CaseFolding, LowersLatinGreekAndCyrillicLetters)
{
    EXPECT_EQ(foldCase("ОБОЗНАЧЕНИЕ Опоры ABC xyz 123"), "обозначение опоры abc xyz 123");
    EXPECT_EQ(foldCase("ЁЖ ЇҐЄІ ЎЈЉЊ"), "ёж їґєі ўјљњ");
    EXPECT_EQ(foldCase("ÄÖÜ ÇÉ Œ Ÿ ΣΩ"), "äöü çé œ ÿ σω");
    // Look-alike letters stay distinct.
    EXPECT_NE(foldCase("Ё"), foldCase("Е"));
    EXPECT_NE(foldCase("Р"), foldCase("P"));
}
