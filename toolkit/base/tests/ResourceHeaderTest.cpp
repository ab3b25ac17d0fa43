// A component stream behind a 16-bit resource header reads as the bare stream does; a
// damaged header is refused with the stream's name.

#include "TestComponents.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/ResourceHeader.h"
#include "toolkit/base/Writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tk;
using namespace tk::test;

namespace {

// Puts the low byte first, so littleEndian(0x1030, 2) gives the bytes 30 10 in hex. The count must
// not exceed 4, since shifting a 32-bit value by 32 or more is undefined.
std::string littleEndian(std::uint32_t value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    return text;
}

// Type RCDATA by ordinal; the name as given (a string, or "\xFF" and an ordinal).
std::string resourceHeader(const std::string& name, std::uint32_t dataSize)
{
    // The fixed parts take 9 bytes, 3 before the name and 6 after it, so a header whose name is A
    // plus its NUL is 11 bytes long.
    return "\xFF" + littleEndian(10, 2) + name + littleEndian(0x1030, 2) + littleEndian(dataSize, 4);
}

std::string formStream()
{
    TestForm form;
    form.setName("Stored");
    form.setTag(42);
    MemoryStream binary;
    // The Writer is a temporary destroyed at the end of this statement, so dataString() runs after
    // its destructor.
    Writer(binary).writeRootComponent(form);
    return binary.dataString();
}

TEST(ResourceHeader, StreamsBehindANamedOrNumberedHeaderReadAsTheBareStream)
{
    registerTestClasses();
    const std::string bare = formStream();
    // The NUL that ends a name is appended by hand, because the conversion from a literal stops
    // before it. The third header declares 0 bytes of data though the form follows, so a declared
    // size below the real one must not stop the read.
    const std::string headed[] = {
        resourceHeader(std::string("TSTORED") + '\0', static_cast<std::uint32_t>(bare.size())) + bare,
        resourceHeader("\xFF" + littleEndian(7, 2), static_cast<std::uint32_t>(bare.size())) + bare,
        resourceHeader(std::string(1, '\0'), 0) + bare,
    };
    for (const std::string& bytes : headed) {
        MemoryStream stream(bytes);
        std::unique_ptr<Component> read(readComponentStream(stream, nullptr));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name(), "Stored");
        EXPECT_EQ(read->tag(), 42);
    }
}

TEST(ResourceHeader, OnlyAStreamStartingWithTheMarkerMoves)
{
    MemoryStream bare(formStream());
    EXPECT_FALSE(skipResourceHeader(bare));
    EXPECT_EQ(bare.position(), 0);
    MemoryStream empty;
    EXPECT_FALSE(skipResourceHeader(empty));
    const std::string header = resourceHeader(std::string("A") + '\0', 3);
    MemoryStream headed(header + "abc");
    EXPECT_TRUE(skipResourceHeader(headed));
    EXPECT_EQ(headed.position(), static_cast<std::int64_t>(header.size()));
}

TEST(ResourceHeader, DamagedHeadersAreRefusedWithTheStreamsName)
{
    const std::string header = resourceHeader(std::string("NAME") + '\0', 0);
    struct Case {
        std::string bytes;
        std::string problem;
    };
    // The whole header is 14 bytes. The first three cases keep only the marker, stop inside the
    // name after NAM, and lose the last byte of the data size. The 300 letters have no NUL, yet
    // the name's length must be reported and not the end of the stream. The last case declares 100
    // bytes and has 5.
    const Case cases[] = {
        { header.substr(0, 1), "cut short" },
        { header.substr(0, 6), "cut short" },
        { header.substr(0, header.size() - 1), "cut short" },
        { "\xFF" + littleEndian(10, 2) + std::string(300, 'N'), "name too long" },
        { resourceHeader(std::string("NAME") + '\0', 100) + "short", "data size beyond the end of the stream" },
    };
    for (const auto& test : cases) {
        MemoryStream stream(test.bytes);
        stream.setName("scene.res");
        try {
            skipResourceHeader(stream);
            ADD_FAILURE() << "no error for " << test.problem;
        } catch (const ReadError& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid resource header: " + test.problem + " (scene.res)");
        }
    }
}

} // namespace
