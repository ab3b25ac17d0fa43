/*
 * Checks the compression and decompression streams against each other and against zlib's own
 * functions. The helpers make two sorts of input, random bytes that hardly shrink and repetitive
 * text that shrinks well, and pack them either through CompressionStream or through zlib directly.
 * The tests then cover round trips, progress counts, seeking, misuse, damaged input and the output
 * cap. Seeds are fixed, so a failure can be repeated.
 */
#include "skin/data/ZlibStream.h"

#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace skin {
namespace {

// The standard fixes the sequence of mt19937 for a given seed, so the bytes are the same with
// every library. The cast keeps the low 8 bits of each number.
std::string randomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string result(count, '\0');
    for (char& c : result)
        c = static_cast<char>(random());
    return result;
}

// Each piece carries the length so far modulo 97, which gives text that repeats without being
// uniform: "mount 0; " is 9 characters long, so "mount 9; " follows, then "mount 18; ". The last
// piece may overshoot and is cut to count; a count of 0 gives an empty string.
std::string compressible(size_t count)
{
    std::string result;
    while (result.size() < count)
        result += "mount " + std::to_string(result.size() % 97) + "; ";
    result.resize(count);
    return result;
}

std::string compress(const std::string& data, CompressionLevel level = CompressionLevel::Max)
{
    tk::MemoryStream target;
    {
        CompressionStream stream(level, target);
        stream.writeBuffer(data.data(), data.size());
        // Without finish() the data would lack its last block and checksum. The scope also ends
        // the stream before the target is read.
        stream.finish();
    }
    return target.dataString();
}

// Reads the stream dry in blocks of the given size.
std::string readAll(DecompressionStream& stream, size_t block = 4096)
{
    std::string result;
    std::string buffer(block, '\0');
    // Only a read of 0 bytes ends the loop; a short block is appended and reading goes on.
    while (const size_t got = stream.read(buffer.data(), buffer.size()))
        result.append(buffer.data(), got);
    return result;
}

std::string zlibCompress(const std::string& data)
{
    // compressBound gives the worst-case size, enough even for data that grows. compress2 then
    // puts the real size into the same variable, and the string is cut to it.
    uLongf size = compressBound(data.size());
    std::string result(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(result.data()), &size,
                        reinterpret_cast<const Bytef*>(data.data()), data.size(), Z_DEFAULT_COMPRESSION),
              Z_OK);
    result.resize(size);
    return result;
}

TEST(ZlibStreamTest, RoundTripsAtEveryLevelAndBlockSize)
{
    // The inputs run from nothing to more than one internal buffer. Block sizes of 1, an odd 777
    // and 65536 make reads end in the middle of buffers as well as span them, 4 levels x 4 inputs
    // x 3 blocks = 48 combinations.
    const std::vector<std::string> inputs { "", "x", randomBytes(20000, 1), compressible(100000) };
    for (const CompressionLevel level : { CompressionLevel::None, CompressionLevel::Fastest, CompressionLevel::Default, CompressionLevel::Max })
        for (const std::string& input : inputs)
            for (const size_t block : { size_t(1), size_t(777), size_t(65536) }) {
                tk::MemoryStream source(compress(input, level));
                DecompressionStream stream(source);
                EXPECT_EQ(readAll(stream, block), input) << input.size() << " bytes in blocks of " << block;
                // Reading dry must leave the stream at its end, with the position counting
                // unpacked bytes and not packed ones.
                EXPECT_TRUE(stream.atEnd());
                EXPECT_EQ(stream.position(), static_cast<std::int64_t>(input.size()));
            }
}

TEST(ZlibStreamTest, InteroperatesWithZlib)
{
    for (const std::string& input : { std::string(), compressible(300000), randomBytes(50000, 2) }) {
        // First direction: zlib packs and the stream unpacks. The second half of the loop goes the
        // other way.
        tk::MemoryStream ours(zlibCompress(input));
        DecompressionStream stream(ours);
        EXPECT_EQ(readAll(stream), input);

        const std::string packed = compress(input);
        // The spare byte gives the empty input a buffer that is not empty, and lets output that is
        // one byte too long show up as a wrong size.
        std::string unpacked(input.size() + 1, '\0');
        uLongf size = unpacked.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                             reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
                  Z_OK);
        unpacked.resize(size);
        EXPECT_EQ(unpacked, input);
    }
}

TEST(ZlibStreamTest, CompressionCountsAndProgress)
{
    tk::MemoryStream target;
    CompressionStream stream(CompressionLevel::None, target);
    // With no input yet the rate is 0 and not the result of a division by zero.
    EXPECT_EQ(stream.compressionRate(), 0.0f);
    int blocks = 0;
    stream.onProgress = [&] { ++blocks; };
    const std::string input = randomBytes(100000, 3);
    stream.writeBuffer(input.data(), input.size());
    // A seek by 0 from the current place is the one seek a compression stream allows; it reports
    // the bytes taken in.
    EXPECT_EQ(stream.seek(0, tk::SeekOrigin::Current), 100000);
    // One notice per full block that went out, none for the input taken in.
    EXPECT_GE(blocks, 1);
    // Output leaves in blocks of 8192 bytes, so before finish() the target holds whole blocks
    // only.
    EXPECT_EQ(target.size() % 8192, 0);
    EXPECT_EQ(blocks, target.size() / 8192);
    stream.finish();
    EXPECT_GT(target.size(), 100000);
    // finish() sends the last, partly filled block, which counts as a notice too, hence the
    // rounding up. A little over 100000 bytes make 12 full blocks and a rest: 13 notices.
    EXPECT_EQ(blocks, (target.size() + 8191) / 8192);
    // Level None stores the bytes and adds headers, so the output is larger than the input and the
    // rate falls below zero.
    EXPECT_LT(stream.compressionRate(), 0.0f);

    tk::MemoryStream packed;
    CompressionStream squeezed(CompressionLevel::Max, packed);
    const std::string text = compressible(100000);
    squeezed.writeBuffer(text.data(), text.size());
    squeezed.finish();
    EXPECT_GT(squeezed.compressionRate(), 90.0f);
}

TEST(ZlibStreamTest, WrongUseThrows)
{
    tk::MemoryStream target;
    CompressionStream compression(CompressionLevel::Default, target);
    char byte = 0;
    EXPECT_THROW(compression.read(&byte, 1), CompressionError);
    EXPECT_THROW(compression.seek(1, tk::SeekOrigin::Current), CompressionError);
    EXPECT_THROW(compression.seek(0, tk::SeekOrigin::Begin), CompressionError);
    // After finish() the data is closed and further writing is refused, even of a single byte.
    compression.finish();
    EXPECT_THROW(compression.write(&byte, 1), CompressionError);

    tk::MemoryStream source(compress(compressible(10000)));
    DecompressionStream decompression(source);
    EXPECT_THROW(decompression.write(&byte, 1), DecompressionError);
    // Moves ahead to 100 so that the seeks to 99 and to 50 below are real steps back. Of the
    // backward seeks only the one to 0 is allowed, as the next test shows.
    decompression.seek(100, tk::SeekOrigin::Begin);
    EXPECT_THROW(decompression.seek(-1, tk::SeekOrigin::Current), DecompressionError);
    EXPECT_THROW(decompression.seek(50, tk::SeekOrigin::Begin), DecompressionError);
    EXPECT_THROW(decompression.seek(0, tk::SeekOrigin::End), DecompressionError);
    // The same call was seen to throw above, so the handler is reached. Catching ZlibError also
    // shows that it is a base of DecompressionError.
    try {
        decompression.write(&byte, 1);
    } catch (const ZlibError& error) {
        EXPECT_EQ(error.message(), "Invalid stream operation");
    }
}

TEST(ZlibStreamTest, SeeksForwardAndRestartsWhereTheStreamBegan)
{
    const std::string input = compressible(30000);
    const std::string prefix(100, 'p');
    tk::MemoryStream source(prefix + compress(input));
    source.setPosition(100);
    DecompressionStream stream(source);
    EXPECT_EQ(stream.seek(20000, tk::SeekOrigin::Begin), 20000);
    EXPECT_EQ(stream.seek(5, tk::SeekOrigin::Current), 20005);
    // A seek to the place already reached must change nothing; the 3 bytes read next prove it.
    EXPECT_EQ(stream.seek(20005, tk::SeekOrigin::Begin), 20005);
    char bytes[3];
    stream.readBuffer(bytes, 3);
    EXPECT_EQ(std::string(bytes, 3), input.substr(20005, 3));
    // The data ends at 30000. Running out is a read error and not damage, and the stream can still
    // be rewound afterwards.
    EXPECT_THROW(stream.seek(40000, tk::SeekOrigin::Begin), tk::ReadError);

    // Back to the start of the compressed data, not to the start of the source.
    EXPECT_EQ(stream.seek(0, tk::SeekOrigin::Begin), 0);
    EXPECT_EQ(readAll(stream), input);

    // Someone else moving the source between reads does not disturb the stream.
    stream.seek(0, tk::SeekOrigin::Begin);
    std::string first(1000, '\0');
    stream.readBuffer(first.data(), first.size());
    // Position 3 lies in the prefix, so a stream that went by the source's own position would read
    // 'p' bytes as packed data.
    source.setPosition(3);
    EXPECT_EQ(first + readAll(stream), input);
}

TEST(ZlibStreamTest, StopsAtTheEndMarkerWithBytesLeftOver)
{
    const std::string input = compressible(5000);
    const std::string packed = compress(input);
    const std::string trailer = "trailing bytes that are not part of the data";
    tk::MemoryStream source(packed + trailer);
    DecompressionStream stream(source);
    // The block is larger than the whole output, so a single read asks past the end marker; it
    // must stop there and not take the trailer for more data.
    EXPECT_EQ(readAll(stream, 100000), input);
    EXPECT_EQ(readAll(stream), "");
    // The source stands right behind the compressed data.
    EXPECT_EQ(source.position(), static_cast<std::int64_t>(packed.size()));
    std::string rest(trailer.size(), '\0');
    source.readBuffer(rest.data(), rest.size());
    EXPECT_EQ(rest, trailer);
}

TEST(ZlibStreamTest, DamagedDataThrows)
{
    // Random bytes hardly shrink, so the middle of the packed data is content and damage there is
    // sure to matter.
    const std::string packed = compress(randomBytes(30000, 4));
    std::string corrupt = packed;
    corrupt[packed.size() / 2] ^= 0x55;
    corrupt[packed.size() / 2 + 1] ^= 0x55;
    std::string badChecksum = packed;
    // The last byte belongs to the checksum. All the data unpacks correctly here, and only the
    // final comparison can fail.
    badChecksum.back() ^= 1;
    // A header asking for a preset dictionary: such data can never be read.
    const std::string dictionary { '\x78', '\xBB', '\0', '\0', '\0', '\1', '\3', '\0' };
    struct Case {
        const char* name;
        std::string data;
    };
    // Input that ends too early must throw, not pass as a shorter result. That includes no input
    // at all, as even empty data has a header and a checksum.
    for (const Case& c : { Case { "truncated", packed.substr(0, packed.size() - 10) },
                           Case { "truncated in the header", packed.substr(0, 1) },
                           Case { "empty", "" },
                           Case { "corrupt", corrupt },
                           Case { "wrong checksum", badChecksum },
                           Case { "not zlib", "hello, world" },
                           Case { "preset dictionary", dictionary } }) {
        tk::MemoryStream source(c.data);
        DecompressionStream stream(source);
        EXPECT_THROW(readAll(stream), DecompressionError) << c.name;
        // A fresh source, because the failed read has moved the first one.
        tk::MemoryStream whole(c.data);
        tk::MemoryStream target;
        EXPECT_THROW(unpackStream(target, whole), DecompressionError) << c.name;
    }
}

TEST(ZlibStreamTest, OutputIsCapped)
{
    // 10 MiB of zeros shrink about a thousandfold, to well under 20000 bytes: a small input with
    // an output ten times the 1 MiB cap used below.
    const std::string bomb = compress(std::string(10 << 20, '\0'));
    ASSERT_LT(bomb.size(), 20000u);
    tk::MemoryStream source(bomb);
    DecompressionStream stream(source, 1 << 20);
    EXPECT_THROW(readAll(stream), DecompressionError);

    tk::MemoryStream whole(bomb);
    tk::MemoryStream target;
    EXPECT_THROW(unpackStream(target, whole, 1 << 20), DecompressionError);
    // The failed attempt has consumed part of the source, so it is rewound before the next.
    whole.setPosition(0);
    tk::MemoryStream roomy;
    // The cap equals the output size exactly and must not raise; only output beyond it does.
    unpackStream(roomy, whole, 10 << 20);
    EXPECT_EQ(roomy.size(), 10 << 20);
}

TEST(ZlibStreamTest, PackAndUnpackWholeStreams)
{
    for (const std::string& input : { std::string(), compressible(70000) }) {
        tk::MemoryStream source(input);
        // Leaves the source at its end. packStream must still pack all of it, so it cannot start
        // from the current position.
        source.setPosition(static_cast<std::int64_t>(input.size()));
        tk::MemoryStream packed;
        packStream(source, packed);
        // The 8 bytes are a 2-byte header, at least 2 bytes of empty block and a 4-byte checksum.
        EXPECT_GE(packed.size(), 8) << "an empty input still makes a complete zlib stream";
        tk::MemoryStream unpacked;
        // Nothing here rewinds packed after it was written, so the two calls must between them
        // start unpacking at its beginning.
        unpackStream(unpacked, packed);
        EXPECT_EQ(unpacked.dataString(), input);
    }
}

} // namespace
} // namespace skin
