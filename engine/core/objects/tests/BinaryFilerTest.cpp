/*
 * Pins down the byte format shared by BinaryWriter and BinaryReader: a one-byte tag, then the
 * value with its low byte first. written() turns writer calls into bytes and streamOf() turns
 * bytes back into a stream, so the tests compare whole byte strings and then read them back. The
 * extended float codec and the UTF-8 decoder are called directly, without a stream. Wrong tags,
 * cut data and impossible lengths have to end in tk::ReadError.
 */
#include "engine/core/math/ExtendedFloat.h"
#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/BinaryWriter.h"
#include "engine/core/objects/FilerCodePage.h"
#include "engine/core/objects/FilerUtf8.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

// Runs the callback on a fresh writer and returns what reached the stream. The bytes are taken
// while the writer is still alive, so a writer that held data back until its destructor would fail
// these tests.
template <typename Write>
Bytes written(Write write)
{
    tk::MemoryStream stream;
    BinaryWriter writer(stream);
    write(writer);
    return stream.bytes();
}

tk::MemoryStream streamOf(const Bytes& bytes)
{
    return tk::MemoryStream(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Tag 2 carries one signed byte, tag 3 two bytes and tag 4 four. The rows sit on both sides of
// each limit: 127 still fits tag 2, 128 does not and becomes 3, 0x80, 0. -129 is 0xFF7F in 16
// bits, so it is stored as 0x7F, 0xFF.
TEST(BinaryFilerTest, IntegersTakeTheSmallestTag)
{
    struct Case {
        int value;
        Bytes bytes;
    };
    const Case cases[] = {
        { 0, { 2, 0 } },
        { 127, { 2, 0x7F } },
        { 128, { 3, 0x80, 0 } },
        { -128, { 2, 0x80 } },
        { -129, { 3, 0x7F, 0xFF } },
        { 32767, { 3, 0xFF, 0x7F } },
        { 32768, { 4, 0, 0x80, 0, 0 } },
        { -32768, { 3, 0, 0x80 } },
        { -32769, { 4, 0xFF, 0x7F, 0xFF, 0xFF } },
        { std::numeric_limits<int>::min(), { 4, 0, 0, 0, 0x80 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Bytes bytes = written([&](BinaryWriter& w) { w.writeInteger(c.value); });
        EXPECT_EQ(bytes, c.bytes);
        auto stream = streamOf(bytes);
        BinaryReader reader(stream);
        EXPECT_EQ(reader.readInteger(), c.value);
    }
}

TEST(BinaryFilerTest, TagTableOfTheOtherValues)
{
    // A boolean has no data byte; the tag itself is the value.
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeBoolean(false); }), (Bytes { 8 }));
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeBoolean(true); }), (Bytes { 9 }));
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeListBegin(); w.writeListEnd(); }), (Bytes { 1, 0 }));
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeString(""); }), (Bytes { 18, 0, 0, 0, 0 }));
    // The count after tag 18 is in 16-bit units, not bytes: "abc" has count 3 and six bytes of
    // text. The four UTF-8 bytes below become the pair 0xD834, 0xDD1E, so their count is 2.
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeString("abc"); }), (Bytes { 18, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0 }));
    // U+1D11E takes two UTF-16 units.
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeString("\xF0\x9D\x84\x9E"); }),
        (Bytes { 18, 2, 0, 0, 0, 0x34, 0xD8, 0x1E, 0xDD }));
    // After tag 5 come eight bytes of significand, whose top bit is stored explicitly, then two
    // bytes with the sign and an exponent biased by 16383. 1.0 has only the top bit set and the
    // exponent 0x3FFF.
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeFloat(1.0L); }), (Bytes { 5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F }));
    // -2.5 is -1.25 * 2^1: the significand starts with 0xA0, the exponent is 16384 (0x4000), and
    // the sign bit turns that into 0xC000, stored as 0x00, 0xC0.
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeFloat(-2.5L); }), (Bytes { 5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0 }));
}

// Tag 6 has a one-byte length, so 255 is the longest text it can hold: 1 + 1 + 255 = 257 bytes.
// One more byte of text needs tag 12 with a four-byte length, 1 + 4 + 256 = 261, where 256 is
// stored as 0, 1, 0, 0.
TEST(BinaryFilerTest, AnsiStringsSwitchToTheLongFormAt256Bytes)
{
    const Bytes short255 = written([](BinaryWriter& w) { w.writeAnsiString(std::string(255, 'x')); });
    ASSERT_EQ(short255.size(), 257u);
    EXPECT_EQ(short255[0], 6);
    EXPECT_EQ(short255[1], 255);
    const Bytes long256 = written([](BinaryWriter& w) { w.writeAnsiString(std::string(256, 'x')); });
    ASSERT_EQ(long256.size(), 261u);
    EXPECT_EQ((Bytes(long256.begin(), long256.begin() + 5)), (Bytes { 12, 0, 1, 0, 0 }));
    // Single-byte text is stored in the filer's code page: 1252 natively, where e-acute is 0xE9.
    const std::string ansi = tk::utf8ToAnsi("\xC3\xA9", filerCodePage());
    ASSERT_EQ(ansi.size(), 1u);
    // The expected byte comes from the same conversion instead of a constant, because on Windows
    // the filer's code page need not be 1252.
    EXPECT_EQ(written([](BinaryWriter& w) { w.writeAnsiString("\xC3\xA9"); }),
        (Bytes { 6, 1, static_cast<unsigned char>(ansi[0]) }));
#ifndef _WIN32
    EXPECT_EQ(static_cast<unsigned char>(ansi[0]), 0xE9);
#endif
}

TEST(BinaryFilerTest, ReadStringAcceptsEveryStoredForm)
{
    const Bytes forms[] = {
        { 6, 3, 'a', 'b', 'c' },
        { 12, 3, 0, 0, 0, 'a', 'b', 'c' },
        { 18, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0 },
        { 20, 3, 0, 0, 0, 'a', 'b', 'c' },
    };
    for (const Bytes& bytes : forms) {
        auto stream = streamOf(bytes);
        BinaryReader reader(stream);
        EXPECT_EQ(reader.readString(), "abc");
        // Nothing may be left over: a reader that took the length for the wrong unit would leave
        // the next value starting inside the text.
        EXPECT_EQ(stream.remaining(), 0);
    }
}

TEST(BinaryFilerTest, ExtendedFloatsRoundTripBitExactly)
{
    // Both ends of the 80-bit range are covered: 1e-4950 lies below the smallest normal number
    // (about 3.4e-4932) and is therefore a denormal, while 1e4931 is close to the largest finite
    // value.
    const long double values[] = { 0.0L, -0.0L, 1.0L, -1.0L, 0.1L, 3.141592653589793238L, 1e-4950L, 1e4931L,
        std::numeric_limits<long double>::denorm_min(), std::numeric_limits<long double>::min(),
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity() };
    for (const long double value : values) {
        SCOPED_TRACE(static_cast<double>(value));
        const long double back = decodeExtended(encodeExtended(value));
        EXPECT_EQ(back, value);
        // The comparison above treats 0.0 and -0.0 as equal, so a lost sign would show only here.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    // NaN compares unequal even to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(decodeExtended(encodeExtended(std::numeric_limits<long double>::quiet_NaN()))));
    // The smallest denormal is the significand 1 with a zero exponent.
    EXPECT_EQ(encodeExtended(std::numeric_limits<long double>::denorm_min()),
        (ExtendedBytes { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
}

TEST(BinaryFilerTest, WrongTagsAndShortDataThrowReadErrors)
{
    struct Case {
        const char* what;
        Bytes bytes;
        // The lambdas in the table capture nothing, which lets them convert to this plain function
        // pointer.
        void (*read)(BinaryReader&);
    };
    // Lengths are signed 32-bit numbers: four 0xFF bytes are -1, and 0xFF, 0xFF, 0xFF, 0x7F is
    // 2147483647 units, whose byte count no longer fits an int. The string list announces
    // 0x10000000 entries with no data behind them. Each of these has to fail as a read error, not
    // as a failed allocation.
    const Case cases[] = {
        { "integer from a boolean", { 8 }, [](BinaryReader& r) { r.readInteger(); } },
        { "boolean from an integer", { 2, 1 }, [](BinaryReader& r) { r.readBoolean(); } },
        { "string from a float", { 5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F }, [](BinaryReader& r) { r.readString(); } },
        { "float from a string", { 6, 0 }, [](BinaryReader& r) { r.readFloat(); } },
        { "list begin from a list end", { 0 }, [](BinaryReader& r) { r.readListBegin(); } },
        { "list end from a list begin", { 1 }, [](BinaryReader& r) { r.readListEnd(); } },
        { "empty stream", {}, [](BinaryReader& r) { r.readInteger(); } },
        { "cut 32-bit integer", { 4, 1, 2 }, [](BinaryReader& r) { r.readInteger(); } },
        { "cut float", { 5, 0, 0 }, [](BinaryReader& r) { r.readFloat(); } },
        { "short string past the end", { 6, 10, 'a' }, [](BinaryReader& r) { r.readString(); } },
        { "negative long string", { 12, 0xFF, 0xFF, 0xFF, 0xFF }, [](BinaryReader& r) { r.readString(); } },
        { "huge wide string", { 18, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0 }, [](BinaryReader& r) { r.readString(); } },
        { "huge UTF-8 string", { 20, 0, 0, 0, 0x40 }, [](BinaryReader& r) { r.readString(); } },
        { "string list count beyond the data", { 8, 4, 0, 0, 0, 0x10 }, [](BinaryReader& r) { r.readStrings(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stream = streamOf(c.bytes);
        stream.setName("mesh.dat");
        BinaryReader reader(stream);
        try {
            c.read(reader);
            // Unlike FAIL(), this does not leave the function, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const tk::ReadError& e) {
            EXPECT_NE(std::string(e.what()).find("(mesh.dat)"), std::string::npos) << e.what();
        }
    }
    auto stream = streamOf({ 8 });
    BinaryReader reader(stream);
    // This stream was given no name, so the message must come without the parenthesised part. The
    // inner handler checks the text and rethrows, which lets EXPECT_THROW check the type as well.
    EXPECT_THROW(
        {
            try {
                reader.readInteger();
            } catch (const tk::ReadError& e) {
                EXPECT_STREQ(e.what(), "BinaryReader, read type error");
                throw;
            }
        },
        tk::ReadError);
}

TEST(BinaryFilerTest, StringListsDropTheirObjectReferences)
{
    const Bytes bytes = written([](BinaryWriter& w) { w.writeStrings({ "a", "b" }, true); });
    // The flag passed as true comes first (9), then the count as an integer (2, 2). Each string is
    // followed by the integer 0 in the place of its object reference.
    EXPECT_EQ(bytes, (Bytes { 9, 2, 2, 18, 1, 0, 0, 0, 'a', 0, 2, 0, 18, 1, 0, 0, 0, 'b', 0, 2, 0 }));
    // A stored reference (here 0x1234) is read and dropped.
    auto stream = streamOf({ 9, 2, 1, 6, 1, 'x', 3, 0x34, 0x12 });
    BinaryReader reader(stream);
    // The integer after "x" has to be consumed although its value is unused; in a longer list it
    // would otherwise be taken for the start of the next string.
    EXPECT_EQ(reader.readStrings(), (std::vector<std::string> { "x" }));
}

TEST(BinaryFilerTest, Utf8DecodingMendsWhatCannotBeUtf16)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string expected;
    };
    // One malformed sequence gives one U+FFFD, however many bytes it spans: the six-byte form
    // yields a single character, and so does the cut 0xE2, 0x82. 0xF4, 0x90, 0x80, 0x80 decodes to
    // 0x110000, one past the last code point.
    const Case cases[] = {
        { "ASCII", "ab", u"ab" },
        { "two bytes", "\xC3\xA9", u"\u00E9" },
        { "four bytes", "\xF0\x9D\x84\x9E", u"\U0001D11E" },
        { "lone continuation byte passes as its own value", "\x80", std::u16string(1, char16_t(0x80)) },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD" },
        { "five-byte form", "\xF8\x88\x80\x80\x80", u"\uFFFD" },
        { "six-byte form", "\xFD\xBF\xBF\xBF\xBF\xBF", u"\uFFFD" },
        { "cut short", "a\xE2\x82", u"a\uFFFD" },
        { "lead byte at the end", "a\xF0", u"a\uFFFD" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeFilerUtf8(c.bytes), c.expected);
    }
}

} // namespace
} // namespace engine
