/*
 * Checks the conversions between UTF-8, UTF-16 and wide strings, first with sound text in both
 * directions, then with broken input, which has to yield U+FFFD instead of an error.
 */
#include "toolkit/base/Unicode.h"

#include <gtest/gtest.h>

using namespace tk;

TEST(Unicode, RoundTripsAcrossAllEncodingLengths)
{
    // ASCII, Cyrillic (2 bytes), euro sign (3 bytes), an emoji outside the BMP (4 bytes).
    const std::string text = "A \xD0\x9E\xD0\xBF\xD0\xBE\xD1\x80\xD0\xB0 \xE2\x82\xAC \xF0\x9F\x98\x80";
    const std::u16string utf16 = utf8ToUtf16(text);
    EXPECT_EQ(utf16, u"A Опора € \U0001F600");
    EXPECT_EQ(utf16ToUtf8(utf16), text);
    EXPECT_EQ(fromWide(toWide(text)), text);
    EXPECT_EQ(toWide(text), L"A Опора € \U0001F600");
}

TEST(Unicode, MalformedInputBecomesReplacementCharacters)
{
    struct Case {
        std::string input;
        std::u16string expected;
    };
    // Broken bytes are replaced one by one and not per sequence: E2 82 before z gives two marks
    // and the z survives, and a surrogate encoded in three bytes gives three.
    const Case cases[] = {
        { "a\x80z", u"a\uFFFDz" },                 // stray continuation byte
        { "a\xD0", u"a\uFFFD" },                   // truncated sequence at the end
        { "\xC0\xAF", u"\uFFFD\uFFFD" },           // overlong slash
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" }, // encoded surrogate
        { "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "\xE2\x82z", u"\uFFFD\uFFFDz" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToUtf16(c.input), c.expected) << c.input;

    // A surrogate without its partner becomes one U+FFFD, which is EF BF BD in UTF-8, and the x
    // after it is kept.
    EXPECT_EQ(utf16ToUtf8(std::u16string { char16_t(0xD800), u'x' }), "\xEF\xBF\xBDx");
    EXPECT_EQ(utf16ToUtf8(std::u16string { char16_t(0xDC00) }), "\xEF\xBF\xBD");
}
