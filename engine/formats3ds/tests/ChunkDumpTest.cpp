/*
 * Checks the text dump of a loaded chunk tree line by line. dump() runs the whole database through
 * dumpDataBase, while dataLines() dumps the data of a single chunk; both pass the list through
 * lines() so that it can be compared as a vector. The three levels build on each other: terse
 * prints chunk headers, medium adds decoded data, and maximum adds array elements and flag names.
 */
#include "ChunkFixtures.h"
#include "GoldenDumps.h"

#include "engine/formats3ds/reader/ChunkDump.h"
#include "engine/formats3ds/reader/Error3DS.h"
#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;

std::vector<std::string> lines(const tk::StringList& list)
{
    std::vector<std::string> result;
    for (int i = 0; i < list.count(); ++i)
        result.push_back(list[i]);
    return result;
}

std::vector<std::string> dump(File3DS& file, DumpLevel3DS level)
{
    tk::StringList list;
    file.dumpDataBase(list, level);
    return lines(list);
}

// The lines of the chunk's own data, dumped alone at depth 0.
std::vector<std::string> dataLines(const std::function<void(ChunkBuilder&)>& chunk, DumpLevel3DS level = DumpLevel3DS::Medium)
{
    // The callback's first chunk is the one dumped, and its header line is not part of the result.
    // Data lines sit one tab deeper than their chunk, so depth 0 gives one tab.
    LoadedFile loaded(test::buildFile(ChunkTag::M3dmagic, chunk));
    tk::StringList list;
    dumpChunkData(loaded.file, list, *loaded.file.topChunk()->firstChild(), level, 0);
    return lines(list);
}

TEST(ChunkDumpTest, TheSceneDumpsAsItsGoldenText)
{
    LoadedFile loaded(test::sceneFile());
    tk::StringList list;
    // Set so that the joined text matches the golden text whatever the list's default line break
    // is.
    list.setLineBreak("\n");
    loaded.file.dumpDataBase(list, DumpLevel3DS::Maximum);
    EXPECT_EQ(list.text(), test::SceneMaximumDump);

    // Whatever the user's decimal separator, the dump writes '.'; the tests run in a locale
    // with ',' too.
    if (const char* expected = std::getenv("EXPECTED_DECIMAL_SEPARATOR")) {
        EXPECT_EQ(tk::userFormatSettings().decimalSeparator, expected[0]);
    }
}

TEST(ChunkDumpTest, TheLevelsAddDataAndThenArrayElements)
{
    LoadedFile loaded(test::sceneFile());
    const std::vector<std::string> terse = dump(loaded.file, DumpLevel3DS::Terse);
    const std::vector<std::string> medium = dump(loaded.file, DumpLevel3DS::Medium);
    const std::vector<std::string> maximum = dump(loaded.file, DumpLevel3DS::Maximum);
    for (const std::string& line : terse)
        EXPECT_NE(line.find("Chunk "), std::string::npos) << line;
    EXPECT_LT(terse.size(), medium.size());
    EXPECT_LT(medium.size(), maximum.size());

    // The values probe the number format: 0.126 rounds to 0.13, -0.001 must print as 0.00 without
    // a minus sign, and 1e6 is written out without an exponent or digit grouping.
    const auto points = [](ChunkBuilder& b) {
        b.chunk(ChunkTag::PointArray, [&] {
            b.out().writeWord(3);
            for (float x : { 1.0f, -2.5f, 1e6f })
                b.out().writePoint({ x, 0.126f, -0.001f });
        });
    };
    EXPECT_EQ(dataLines(points), std::vector<std::string> { "\t3 Vertices" });
    EXPECT_EQ(dataLines(points, DumpLevel3DS::Maximum),
        (std::vector<std::string> { "\t3 Vertices", "\tVertex 0 at  1.00,  0.13,  0.00", "\tVertex 1 at  -2.50,  0.13,  0.00",
            "\tVertex 2 at  1000000.00,  0.13,  0.00" }));
}

TEST(ChunkDumpTest, ATerseDumpOfATopChunkAloneIsOneLine)
{
    // Length 8 is the 6-byte header, the letter and its zero byte. Even at the maximum level an
    // unknown top chunk gives just its header line.
    LoadedFile unknown(test::buildFile(static_cast<ChunkTag>(0x1234), [](ChunkBuilder& b) { b.out().writeString("x"); }));
    EXPECT_EQ(dump(unknown.file, DumpLevel3DS::Maximum), std::vector<std::string> { "Chunk UNKNOWN_CHUNK ($1234), Length is 8 ($8)" });

    LoadedFile named(test::buildFile(ChunkTag::MatName, [](ChunkBuilder& b) { b.out().writeString("x"); }));
    EXPECT_EQ(dump(named.file, DumpLevel3DS::Terse), std::vector<std::string> { "Chunk MAT_NAME ($A000), Length is 8 ($8)" });
    // A terse dump must not decode: the chunk still has no data afterwards.
    EXPECT_EQ(named.file.topChunk()->data, nullptr);

    File3DS none;
    EXPECT_TRUE(dump(none, DumpLevel3DS::Maximum).empty());
}

TEST(ChunkDumpTest, TagsHaveTheirExactNames)
{
    struct Case {
        std::uint16_t tag;
        const char* name;
    };
    // The blanks at the end of two of the names belong to them and must be kept.
    for (const Case c : { Case { 0x0001, "UNKNOWN_CHUNK" }, Case { 0xFFFF, "DUMMY" }, Case { 0x8008, "XDATA_procedure" },
             Case { 0x0998, "Container" }, Case { 0xCA50, "C_DXFNAME_SRC " }, Case { 0xCAA0, "C_SMOOTH_ANG " },
             Case { 0x4D4D, "M3DMAGIC" }, Case { 0x0000, "NULL_CHUNK" }, Case { 0x80F0, "PARENT_NAME" } })
        EXPECT_EQ(chunkTagName(static_cast<ChunkTag>(c.tag)), c.name) << c.tag;
    int named = 0;
    // The counter is wider than a tag on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // never end the loop. Adding or losing a name changes the total expected below.
    for (unsigned tag = 0; tag <= 0xFFFF; ++tag)
        named += chunkTagName(static_cast<ChunkTag>(tag)) != "UNKNOWN_CHUNK";
    EXPECT_EQ(named, 589);
}

TEST(ChunkDumpTest, IndentationStopsAtTwelveTabs)
{
    EXPECT_EQ(dumpIndent(-1), "");
    EXPECT_EQ(dumpIndent(3), "\t\t\t");
    EXPECT_EQ(dumpIndent(14), dumpIndent(12));
    EXPECT_EQ(dumpIndent(12).size(), 12u);

    LoadedFile loaded(test::deepFile(14));
    const std::vector<std::string> deep = dump(loaded.file, DumpLevel3DS::Medium);
    ASSERT_EQ(deep.size(), 17u);
    // The header's indent is capped at 12 tabs, but its data line puts one more tab in front of
    // the capped indent, hence 13 below.
    EXPECT_EQ(deep[15], std::string(12, '\t') + "Chunk NAMED_OBJECT ($4000), Length is 10 ($A)");
    EXPECT_EQ(deep[16], std::string(13, '\t') + "Name: Дно");
}

TEST(ChunkDumpTest, FlagWordsListTheirNames)
{
    const auto tiling = [](std::uint16_t flags) {
        return dataLines([&](ChunkBuilder& b) { b.chunk(ChunkTag::MatMapTiling, [&] { b.out().writeWord(flags); }); });
    };
    EXPECT_EQ(tiling(0), std::vector<std::string> { "\tMap Flags:  NONE" });
    EXPECT_EQ(tiling(0x3), std::vector<std::string> { "\tMap Flags:  TEX_DECAL,  TEX_MIRROR" });
    // 0x240 is 0x200 + 0x40, two bits and so two names.
    EXPECT_EQ(tiling(0x240), std::vector<std::string> { "\tMap Flags:  TEX_ALPHA_SOURCE,  TEX_RGB_TINT" });

    const auto node = [](std::uint16_t flags1, std::uint16_t flags2, DumpLevel3DS level) {
        return dataLines([&](ChunkBuilder& b) {
            b.chunk(ChunkTag::NodeHdr, [&] {
                b.out().writeString("Опора");
                b.out().writeWord(flags1);
                b.out().writeWord(flags2);
                b.out().writeShort(3);
            });
        }, level);
    };
    // 0x9804 is 0x8000 + 0x1000 + 0x0800 + 0x0004, which gives four names under the first flag
    // word. The medium level below keeps the hexadecimal words and leaves out the names.
    EXPECT_EQ(node(0x9804, 0x80, DumpLevel3DS::Maximum),
        (std::vector<std::string> { "\tObject Name: Опора", "\tFlags 1: $9804", "\tNODE_RENDOB_HIDE", "\tHIDE_NODE",
            "\tFAST_NODE", "\tNODE_CALC_PATH", "\tFlags 2: $80", "\tNODE_MORPH_OB", "\tParent 3" }));
    EXPECT_EQ(node(0x9804, 0x80, DumpLevel3DS::Medium),
        (std::vector<std::string> { "\tObject Name: Опора", "\tFlags 1: $9804", "\tFlags 2: $80", "\tParent 3" }));
}

TEST(ChunkDumpTest, KeysListTheParametersTheyStore)
{
    tk::StringList list;
    // The flags decide what is printed, not the values: 0x5 has bits 0 and 2, tension and bias, so
    // the continuity of 9 does not appear. In the next call 0x1A has bits 1, 3 and 4: continuity,
    // ease to and ease from.
    dumpKeyHeaderLine(list, { .time = -5, .rFlags = 0x5, .tension = 0.126f, .continuity = 9, .bias = -1 }, 1);
    dumpKeyHeaderLine(list, { .time = 7, .rFlags = 0x1A, .continuity = 2, .easeTo = 0.5f, .easeFrom = 1 }, 0);
    EXPECT_EQ(lines(list), (std::vector<std::string> { "\tFrame -5, Tens 0.13, Bias -1.00", "Frame 7, Cont 2.00, Ease to 0.50, Ease from 1.00" }));
}

TEST(ChunkDumpTest, AFailureToDecodeEndsTheDumpKeepingItsLines)
{
    LoadedFile loaded(test::buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        b.integerChunk(ChunkTag::M3dVersion, 3);
        // One float where a colour needs three, so decoding this chunk fails.
        b.chunk(ChunkTag::ColorF, [&] { b.out().writeSingle(1); });
        b.chunk(ChunkTag::Kfdata);
    }));
    tk::StringList list;
    EXPECT_THROW(loaded.file.dumpDataBase(list, DumpLevel3DS::Medium), Error3DS);
    // The failing chunk's header line is there because it is added before its data is decoded;
    // KFDATA after it is never reached. The top length is 6 + 10 + 10 + 6 = 32.
    EXPECT_EQ(lines(list), (std::vector<std::string> { "Chunk M3DMAGIC ($4D4D), Length is 32 ($20)",
                               "\tChunk M3D_VERSION ($2), Length is 10 ($A)", "\t\tVersion 3",
                               "\tChunk COLOR_F ($10), Length is 10 ($A)" }));
    // The terse dump decodes nothing, so it gets through.
    EXPECT_EQ(dump(loaded.file, DumpLevel3DS::Terse).size(), 4u);
}

} // namespace
} // namespace engine
