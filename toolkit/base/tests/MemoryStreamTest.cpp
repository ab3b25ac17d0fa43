/*
 * Checks the stream held in memory: the position moves with reads, writes and seeks, writing
 * extends the data, and copying works between two streams. A plain read may return fewer bytes
 * than asked, while readBuffer and a copy of a given size throw when the data runs short.
 */
#include "toolkit/base/MemoryStream.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

using namespace tk;

TEST(MemoryStream, ReadWriteSeekAndGrow)
{
    MemoryStream stream;
    stream.writeBuffer("hello", 5);
    EXPECT_EQ(stream.size(), 5);
    // Two back from the end of five is 3, so "p!" overwrites "lo".
    EXPECT_EQ(stream.seek(-2, SeekOrigin::End), 3);
    stream.writeBuffer("p!", 2);
    EXPECT_EQ(stream.dataString(), "help!");

    // Writing past the end fills the gap with zeros.
    stream.setPosition(7);
    stream.writeBuffer("x", 1);
    // The length is given because the zeros inside would otherwise end the literal early.
    EXPECT_EQ(stream.dataString(), std::string("help!\0\0x", 8));

    stream.setPosition(1);
    char buffer[4] {};
    EXPECT_EQ(stream.read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "elp");
    EXPECT_EQ(stream.position(), 4);
    EXPECT_EQ(stream.remaining(), 4);

    stream.setSize(2);
    // Shrinking pulls the position back from 4 to the new end.
    EXPECT_EQ(stream.position(), 2);
    EXPECT_EQ(stream.read(buffer, 3), 0u);
}

TEST(MemoryStream, ShortReadsAndBadPositionsThrow)
{
    MemoryStream stream("abc");
    stream.setName("scene.dat");
    char buffer[8];
    try {
        stream.readBuffer(buffer, 4);
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error (scene.dat)");
    }
    EXPECT_THROW(stream.seek(-1, SeekOrigin::Begin), StreamError);
    // A position past the end is allowed; reads there return nothing and remaining() stops at zero
    // instead of going negative.
    stream.setPosition(10);
    EXPECT_EQ(stream.read(buffer, 1), 0u);
    EXPECT_EQ(stream.remaining(), 0);
}

TEST(MemoryStream, CopyFromCopiesWholeOrPart)
{
    MemoryStream source("0123456789");
    MemoryStream target;
    // A count of 0 asks for the whole source, not for nothing.
    EXPECT_EQ(target.copyFrom(source, 0), 10);
    EXPECT_EQ(target.dataString(), "0123456789");

    source.setPosition(2);
    MemoryStream part;
    part.copyFrom(source, 3);
    EXPECT_EQ(part.dataString(), "234");
    EXPECT_THROW(part.copyFrom(source, 100), ReadError);
}
