/*
 * Pins down the exact bytes ChunkWriter produces and checks that ChunkInput reads them back. The
 * layout tests compare a hex dump with literal text, so a mistake shared by writer and reader
 * cannot cancel itself out. The reading tests wrap bytes in a memory stream and check positions as
 * well as values, across large reads, seeks and the stream's end.
 */
#include "ChunkFixtures.h"

#include "engine/formats3ds/reader/ChunkInput.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The loop variable is unsigned because plain char may be signed, and a byte such as 0xAB would
// then index the digits with a negative number. 0xAB gives digits 10 and 11, "AB".
std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Runs the callback on a fresh builder without a chunk around it, so the output starts at position
// 0 and holds nothing but what the callback wrote.
std::string written(const std::function<void(ChunkWriter&)>& write)
{
    test::ChunkBuilder builder;
    write(builder.out());
    return builder.bytes();
}

TEST(ChunkIoTest, WriterLaysValuesOutLittleEndian)
{
    struct Case {
        const char* name;
        std::function<void(ChunkWriter&)> write;
        const char* bytes;
    };
    // The edge cases are at the end: null data writes nothing even with a length of 4, and a fixed
    // string is padded with zeros to its size but not cut. "abcd" in a field of 3 keeps its four
    // letters and gets a closing zero, five bytes in all.
    const Case cases[] = {
        { "byte", [](ChunkWriter& out) { out.writeByte(0xAB); }, "AB" },
        { "short", [](ChunkWriter& out) { out.writeShort(-2); }, "FE FF" },
        { "word", [](ChunkWriter& out) { out.writeWord(0x1234); }, "34 12" },
        { "cardinal", [](ChunkWriter& out) { out.writeCardinal(0x89ABCDEF); }, "EF CD AB 89" },
        { "integer", [](ChunkWriter& out) { out.writeInteger(-1); }, "FF FF FF FF" },
        { "single", [](ChunkWriter& out) { out.writeSingle(1.0f); }, "00 00 80 3F" },
        { "double", [](ChunkWriter& out) { out.writeDouble(-2.0); }, "00 00 00 00 00 00 00 C0" },
        { "header", [](ChunkWriter& out) { out.writeHeader(ChunkTag::M3dmagic, 0x102); }, "4D 4D 02 01 00 00" },
        { "point", [](ChunkWriter& out) { out.writePoint({ 1, 0, -2 }); }, "00 00 80 3F 00 00 00 00 00 00 00 C0" },
        { "texture vertex", [](ChunkWriter& out) { out.writeTexVertex({ 0, 1 }); }, "00 00 00 00 00 00 80 3F" },
        { "face", [](ChunkWriter& out) { out.writeFace({ 1, 2, 3, 0x0102 }); }, "01 00 02 00 03 00 02 01" },
        { "track header", [](ChunkWriter& out) { out.writeTrackHeader({ 0x40, 1, 2, 3 }); },
            "40 00 01 00 00 00 02 00 00 00 03 00 00 00" },
        { "data", [](ChunkWriter& out) { out.writeData("\x01\x00\x02", 3); }, "01 00 02" },
        { "no data", [](ChunkWriter& out) { out.writeData(nullptr, 4); }, "" },
        { "string in the code page", [](ChunkWriter& out) { out.writeString("Дно"); }, "C4 ED EE 00" },
        { "fixed string padded", [](ChunkWriter& out) { out.writeFixedString("ab", 5); }, "61 62 00 00 00" },
        { "fixed string already full", [](ChunkWriter& out) { out.writeFixedString("abcd", 3); }, "61 62 63 64 00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(written(c.write)), c.bytes) << c.name;
}

// The leading 0xEE puts the header at offset 1, so a start position taken as 0 would show. The
// chunk ends at 10, giving length 10 - 1 = 9, and the trailing 0xFF proves that writing resumes
// behind the chunk, not behind the patched length.
TEST(ChunkIoTest, FinishHeaderStoresTheChunkLengthAndMovesToItsEnd)
{
    const std::string bytes = written([](ChunkWriter& out) {
        out.writeByte(0xEE);
        out.writeHeader(ChunkTag::MatName, 0);
        out.writeString("ab");
        const std::int64_t end = out.position();
        out.finishHeader(1, end);
        EXPECT_EQ(out.position(), end);
        out.writeByte(0xFF);
    });
    EXPECT_EQ(hex(bytes), "EE 00 A0 09 00 00 00 61 62 00 FF");
}

TEST(ChunkIoTest, KeyHeadersStoreTheParametersTheirFlagsAnnounce)
{
    struct Case {
        std::uint16_t flags;
        std::size_t length;
    };
    // The parameter of flag bit n has the value n + 1, so a parameter stored or read in the wrong
    // place shows up as a wrong number.
    const KeyHeader3DS full { 7, 0, 1, 2, 3, 4, 5 };
    // A key header is 6 bytes plus 4 for each of the five low bits set: 0x05 gives 6 + 8 = 14,
    // 0x1F gives 6 + 20 = 26. The bits of 0xFFE0 announce no parameter, yet the flags must come
    // back unchanged.
    for (const Case c : { Case { 0x00, 6 }, Case { 0x1F, 26 }, Case { 0x05, 14 }, Case { 0xFFE0, 6 }, Case { 0x10, 10 } }) {
        KeyHeader3DS key = full;
        key.rFlags = c.flags;
        tk::MemoryStream stream(written([&](ChunkWriter& out) { out.writeKeyHeader(key); }));
        EXPECT_EQ(stream.size(), static_cast<std::int64_t>(c.length)) << c.flags;

        ChunkInput input(stream);
        const KeyHeader3DS read = input.readKeyHeader();
        EXPECT_EQ(input.position(), static_cast<std::int64_t>(c.length));
        EXPECT_EQ(read.time, 7);
        EXPECT_EQ(read.rFlags, c.flags);
        const float stored[] = { read.tension, read.continuity, read.bias, read.easeTo, read.easeFrom };
        // A parameter whose bit is clear was not stored, so it must read as 0 and not as the value
        // the written key had.
        for (unsigned bit = 0; bit < 5; ++bit)
            EXPECT_EQ(stored[bit], (c.flags >> bit) & 1 ? static_cast<float>(bit + 1) : 0.0f) << c.flags << " bit " << bit;
    }
}

TEST(ChunkIoTest, InputReadsBackWhatTheWriterWrote)
{
    tk::MemoryStream stream(written([](ChunkWriter& out) {
        out.writeShort(-300);
        out.writeDouble(0.125);
        out.writeFace({ 4, 5, 6, 7 });
        out.writeTrackHeader({ 1, 2, 3, 4 });
        out.writeTexVertex({ 0.5f, 0.25f });
    }));
    ChunkInput input(stream);
    EXPECT_EQ(input.readShort(), -300);
    EXPECT_EQ(input.readDouble(), 0.125);
    const Face3DS face = input.readFace();
    // Each field gets a decimal digit of its own, so one comparison checks all four and their
    // order: 4 + 50 + 600 + 7000 = 7654. The track header below works the same way.
    EXPECT_EQ(face.v1 + face.v2 * 10 + face.v3 * 100 + face.flag * 1000, 7654);
    const TrackHeader3DS track = input.readTrackHeader();
    EXPECT_EQ(track.flags + track.nu1 * 10 + track.nu2 * 100 + track.keyCount * 1000, 4321u);
    const TexVert3DS vertex = input.readTexVert();
    EXPECT_EQ(vertex.u, 0.5f);
    EXPECT_EQ(vertex.v, 0.25f);
}

TEST(ChunkIoTest, BufferedReadsCrossTheBufferAndSeekAnywhere)
{
    // A stream larger than the input's buffer, whose byte i is i mod 251, with zero bytes
    // every 251 bytes.
    std::string bytes(200000, '\0');
    // The period of 251 does not divide a power of two, so bytes 65536 apart differ (by 25, modulo
    // 251) and data taken from the wrong block is noticed.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    tk::MemoryStream stream(bytes);
    ChunkInput input(stream);

    // The four bytes lie on both sides of offset 65536 and have the values 23, 24, 25 and 26.
    input.seek(65534);
    const std::uint32_t across = input.readCardinal();
    EXPECT_EQ(across, (65534u % 251) | (65535u % 251) << 8 | (65536u % 251) << 16 | (65537u % 251) << 24);

    // Starts just after a zero byte, so the text is the 250 bytes up to the next zero at 251 *
    // 301. The position ends one further, because the zero is consumed but not returned.
    input.seek(251 * 300 + 1);
    const std::string text = input.readBytesToZero(input.size());
    EXPECT_EQ(text.size(), 250u);
    EXPECT_EQ(input.position(), 251 * 301 + 1);

    std::string block(150000, '\0');
    input.seek(1000);
    input.read(block.data(), block.size());
    EXPECT_EQ(block, bytes.substr(1000, block.size()));

    // Goes back from 151000 to the stream's beginning, so data still held from the large read must
    // not be served here.
    input.seek(10);
    EXPECT_EQ(input.readByte(), 10);
}

TEST(ChunkIoTest, ReadsStopAtTheStreamsEndWithTheReadError)
{
    tk::MemoryStream stream(std::string("abc", 3));
    stream.setName("short.3ds");
    ChunkInput input(stream);

    // The argument is the position to stop at, not a count: from 1 with limit 2 only "b" is read,
    // and reaching the limit without a zero is no error.
    input.seek(1);
    EXPECT_EQ(input.readBytesToZero(2), "b");
    EXPECT_EQ(input.position(), 2);

    input.seek(0);
    // Caught by hand instead of with EXPECT_THROW because the message matters too: it must carry
    // the name given to the stream.
    try {
        input.readBytesToZero(100);
        FAIL() << "a string running past the stream's end was read";
    } catch (const tk::ReadError& error) {
        EXPECT_STREQ(error.what(), "Stream read error (short.3ds)");
    }
    // One byte is left at offset 2, half of a word. Seeking to 4, beyond the end, is itself
    // accepted; the read that follows raises the error.
    input.seek(2);
    EXPECT_THROW(input.readWord(), tk::ReadError);
    input.seek(4);
    EXPECT_THROW(input.readByte(), tk::ReadError);
}

} // namespace
} // namespace engine
