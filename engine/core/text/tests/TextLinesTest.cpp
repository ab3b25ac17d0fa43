/*
 * Reads CR LF lines from memory streams, comparing both the finished lines and the unfinished
 * rest, then writes lines and reads them back.
 */
#include "engine/core/text/TextLines.h"

#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::readLineCrLf;
using engine::writeLineCrLf;

namespace {

struct Lines {
    std::vector<std::string> complete;
    std::string rest; // what the stream held after the last CR LF
};

Lines readAll(const std::string& bytes)
{
    tk::MemoryStream stream(bytes);
    Lines lines;
    std::string line;
    while (readLineCrLf(stream, line))
        lines.complete.push_back(line);
    // The call that returned false cleared the line before reading on, so it holds just the bytes
    // after the last CR LF, not the previous line again.
    lines.rest = line;
    return lines;
}

} // namespace

TEST(TextLines, LinesEndOnlyAtCrLf)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> complete;
        std::string rest;
    };
    // Only the CR next to the LF belongs to the ending: in the third case two CRs precede the LF,
    // and the first of them stays in the line.
    const Case cases[] = {
        { "ab\r\ncd\r\n", { "ab", "cd" }, "" },
        { std::string("a\nb\r\n"), { "a\nb" }, "" },
        { "a\rb\r\r\n", { "a\rb\r" }, "" },
        { "\r\n\r\n", { "", "" }, "" },
        // The end of the stream ends a line that has no CR LF: the rest is handed back.
        { "ab\r\ncd", { "ab" }, "cd" },
        { "ab\r", {}, "ab\r" },
        { "", {}, "" },
        { std::string("x\0y\r\n", 5), { std::string("x\0y", 3) }, "" },
    };
    for (const Case& c : cases) {
        const Lines lines = readAll(c.bytes);
        EXPECT_EQ(lines.complete, c.complete) << c.bytes;
        EXPECT_EQ(lines.rest, c.rest) << c.bytes;
    }
}

TEST(TextLines, WrittenLinesReadBack)
{
    tk::MemoryStream stream;
    writeLineCrLf(stream, "first");
    writeLineCrLf(stream, "");
    // The LF inside this line follows a t, not a CR, so it does not end the line when read back.
    writeLineCrLf(stream, "last\n");
    EXPECT_EQ(stream.dataString(), "first\r\n\r\nlast\n\r\n");
    const Lines lines = readAll(stream.dataString());
    EXPECT_EQ(lines.complete, (std::vector<std::string> { "first", "", "last\n" }));
    EXPECT_EQ(lines.rest, "");
}
