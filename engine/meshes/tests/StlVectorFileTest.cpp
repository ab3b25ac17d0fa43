/*
 * Checks the STL reader and writer on files built in memory, in both the binary and the ASCII
 * form. Small builders turn triangles into bytes, the fixture loads those into its mesh list
 * through the format registry, and the tests compare the resulting vertices and normals, or the
 * error text. Because ASCII facets can be matched in one pass or read line by line, a large part
 * of the tests makes both ways meet the same text, cut at different places, and demands equal
 * results down to the bits. A load adds one mesh object to the list, so tests that load repeatedly
 * either clean the list first or look at its last object.
 */
#include "engine/meshes/StlVectorFile.h"

#include "engine/meshes/StlAsciiFacetScanner.h"
#include "TricklingStream.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/MeshesClasses.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The members stand in the order in which a facet is written, so the builders can emit them front
// to back.
struct Triangle {
    Vector3f normal;
    Vector3f a, b, c;
};

// A triangle in the z = 0 plane wound counter-clockwise seen from +z.
const Triangle Up { { 0, 0, 1 }, { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } };
// Its corners also agree with +z, but its normal has length 2, which shows whether the reader
// normalises it.
const Triangle Other { { 0, 0, 2 }, { 5, 5, 5 }, { 7, 5, 5 }, { 5, 8, 5 } };

// Writes the low byte first whatever the byte order of the machine: 0x01020304 becomes 04 03 02
// 01.
void putUint32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

// Stores the exact bits of each float, so special values such as not-a-number reach the reader
// unchanged.
void putPoint(std::string& bytes, const Vector3f& point)
{
    for (const float value : { point.x, point.y, point.z })
        putUint32(bytes, std::bit_cast<std::uint32_t>(value));
}

// Builds an 80-byte header, a 4-byte count and 50 bytes a triangle: twelve floats and a 2-byte
// attribute word. Two triangles make 84 + 2 * 50 = 184 bytes. Passing a count announces a number
// other than that of the triangles really written, for files that promise too much.
std::string binaryStl(const std::vector<Triangle>& triangles, std::optional<std::uint32_t> count = {},
    std::string header = std::string(80, '\0'))
{
    // Pads a short header and cuts a long one, so the count always starts at byte 80.
    header.resize(80, '\0');
    std::string bytes = header;
    putUint32(bytes, count.value_or(static_cast<std::uint32_t>(triangles.size())));
    for (const Triangle& t : triangles) {
        for (const Vector3f& point : { t.normal, t.a, t.b, t.c })
            putPoint(bytes, point);
        bytes += std::string(2, '\x7f'); // the attribute word is ignored
    }
    return bytes;
}

// Each facet takes exactly seven lines, which the line numbers in the expected errors rest on. The
// numbers have six decimals, so the text edits of the ASCII cases must spell them that way, as in
// "1.000000".
std::string asciiFacet(const Triangle& t)
{
    auto point = [](const Vector3f& p) {
        return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z);
    };
    return "  facet normal " + point(t.normal) + "\n    outer loop\n      vertex " + point(t.a) + "\n      vertex "
        + point(t.b) + "\n      vertex " + point(t.c) + "\n    endloop\n  endfacet\n";
}

std::string asciiStl(const std::vector<Triangle>& triangles)
{
    std::string text = "solid part\n";
    for (const Triangle& t : triangles)
        text += asciiFacet(t);
    return text + "endsolid part\n";
}

// Shares one mesh list between the loading helpers and the tests. The list is new for each test
// but not for each load, so a test that expects its object at index 0 has to clean the list
// between loads.
class StlTest : public ::testing::Test {
protected:
    void SetUp() override { registerMeshesClasses(); }

    // Loads the bytes into m_list through the registry's reader; returns the error, if any.
    std::optional<std::string> load(const std::string& bytes, const std::string& name = "part.stl")
    {
        // The reader is created on m_list and adds what it reads there, so a second load without
        // cleaning appends to the first.
        const auto file = meshFormatRegistry().findFromFileName(name).create(&m_list);
        tk::MemoryStream stream(bytes);
        stream.setName(name);
        try {
            file->loadFromStream(stream);
        } catch (const StlFileError& error) {
            // Other exception types are not caught and fail the test, so a problem in a file must
            // surface as this one type.
            return error.message();
        }
        return std::nullopt;
    }

    // Loads the bytes into an empty list: either one object of that many vertices and
    // normals (vertices >= 0), or an error holding `problem` and no object.
    void expectOutcome(const std::string& bytes, int vertices, const char* problem)
    {
        // Without this an object left from the case before would upset the counts below.
        m_list.clean();
        const std::optional<std::string> error = load(bytes);
        if (vertices < 0) {
            // A failed assertion leaves this helper but not the caller's loop, so the remaining
            // cases still run; it also guards the dereference on the next line.
            ASSERT_TRUE(error.has_value());
            EXPECT_NE(error->find(problem), std::string::npos) << *error;
            // A read that fails halfway must not leave a partial object behind.
            EXPECT_EQ(m_list.count(), 0);
        } else {
            ASSERT_EQ(error, std::nullopt);
            ASSERT_EQ(m_list.count(), 1);
            EXPECT_EQ(m_list.meshObject(0)->vertices().count(), vertices);
            EXPECT_EQ(m_list.meshObject(0)->normals().count(), vertices);
        }
    }

    std::vector<Vector3f> items(const AffineVectorList& list) const
    {
        // Copies the points out, so the result stays usable after the list is cleaned; an empty
        // list gives an empty vector.
        return { list.list(), list.list() + list.count() };
    }

    MeshObjectList m_list;
};

TEST_F(StlTest, RegistryFindsTheFormatByExtensionInAnyCase)
{
    const VectorFileClass& stl = meshFormatRegistry().findFromFileName("C:\\Data\\MOUNT.STL");
    // Compares addresses, since a class is identified by its one static info object.
    EXPECT_EQ(stl.info, &StlVectorFile::staticClassInfo());
    EXPECT_TRUE(stl.capabilities.read && stl.capabilities.write);
    EXPECT_EQ(tk::getClass("TGLSTLVectorFile"), &StlVectorFile::staticClassInfo());
}

TEST_F(StlTest, BinaryFacetsGiveThreeVerticesAndThreeFileNormalsEach)
{
    ASSERT_EQ(load(binaryStl({ Up, Other })), std::nullopt);
    ASSERT_EQ(m_list.count(), 1);
    const MeshObject& mesh = *m_list.meshObject(0);
    EXPECT_EQ(mesh.mode(), MeshObjectMode::Triangles);
    // Both normals agree with their corners, so neither triangle is reversed and the file order is
    // kept.
    EXPECT_EQ(items(mesh.vertices()), (std::vector<Vector3f> { Up.a, Up.b, Up.c, Other.a, Other.b, Other.c }));
    // The file normal is kept as stored, not normalised.
    EXPECT_EQ(items(mesh.normals()),
        (std::vector<Vector3f> { Up.normal, Up.normal, Up.normal, Other.normal, Other.normal, Other.normal }));
}

// The order is kept when the product of the corners' unit normal and the file normal is positive
// or not a number, and reversed otherwise. Zero and perpendicular normals both give a product of
// 0, so they reverse it.
TEST_F(StlTest, CornersAreReversedWhenTheFileNormalDoesNotAgree)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector3f normal;
        bool reversed;
    } cases[] = {
        { "agreeing", { 0, 0, 3 }, false },
        { "opposed", { 0, 0, -1 }, true },
        { "zero", { 0, 0, 0 }, true },
        { "perpendicular", { 1, 0, 0 }, true },
        { "not a number", { nan, 0, 0 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.clean();
        Triangle t = Up;
        t.normal = c.normal;
        // ASCII text has no spelling for a not-a-number normal: the parser reads "nan" as zero.
        const bool nanNormal = c.normal.x != c.normal.x;
        // A not-a-number normal is tried in the binary form alone, since as text it would turn
        // into the zero normal, which gives the opposite outcome.
        for (const std::string& bytes : nanNormal ? std::vector { binaryStl({ t }) } : std::vector { binaryStl({ t }), asciiStl({ t }) }) {
            ASSERT_EQ(load(bytes), std::nullopt);
            // Reversing swaps the first and third corners and leaves the second in place.
            const std::vector<Vector3f> expected
                = c.reversed ? std::vector<Vector3f> { t.c, t.b, t.a } : std::vector<Vector3f> { t.a, t.b, t.c };
            // The list is cleaned once per case, not per form, so the ASCII load adds a second
            // object and the last one is the one to check.
            EXPECT_EQ(items(m_list.meshObject(m_list.count() - 1)->vertices()), expected);
        }
    }
}

TEST_F(StlTest, BinaryCases)
{
    std::string controlHeader(80, '\0');
    // The replacement is exactly 12 characters long, so the header keeps its 80 bytes while it
    // begins like the first line of an ASCII file.
    controlHeader.replace(0, 12, "solid\tpart\r\n");
    std::string trailing = binaryStl({ Up });
    trailing += "trailing bytes after the last facet";
    // The lengths are chosen against the layout: 60 bytes end inside the header, 82 inside the
    // count, and 84 + 50 + 30 = 164 bytes lie 30 bytes into the second record. Where the count
    // promises more than the file holds, the error names the first facet that is not complete, so
    // even a count of 4294967295 stops at facet 2.
    struct Case {
        const char* name;
        std::string bytes;
        int vertices; // -1: the read fails with `problem`
        const char* problem;
    } cases[] = {
        { "no facets", binaryStl({}), 0, nullptr },
        { "empty file", "", -1, "ends inside its 84-byte header" },
        { "header beginning with solid", binaryStl({ Up }, {}, "solid part, but binary"), 3, nullptr },
        { "header with control bytes, exact size", binaryStl({ Up, Other }, {}, controlHeader), 6, nullptr },
        { "bytes after the announced facets", trailing, 3, nullptr },
        { "header cut short", binaryStl({}).substr(0, 60), -1, "ends inside its 84-byte header" },
        { "count cut short", binaryStl({}).substr(0, 82), -1, "ends inside its 84-byte header" },
        { "one facet fewer than announced", binaryStl({ Up }, 2), -1, "ends inside facet 2 of the 2" },
        { "last record cut short", binaryStl({ Up, Other }).substr(0, 84 + 50 + 30), -1, "ends inside facet 2" },
        { "absurd count", binaryStl({ Up }, 0xFFFFFFFFu), -1, "ends inside facet 2 of the 4294967295" },
        { "header beginning with solid, count beyond the file", binaryStl({ Up }, 1000, "solid part"), -1,
            "ends inside facet 2 of the 1000" },
        { "header beginning with solid, bytes after the facets", binaryStl({ Up }, {}, "solid part") + "\1\2\3",
            3, nullptr },
        { "count beyond a signed integer", binaryStl({ Up }, 0x80000000u), -1, "ends inside facet 2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectOutcome(c.bytes, c.vertices, c.problem);
    }
}

TEST_F(StlTest, AsciiCases)
{
    const std::string good = asciiStl({ Up, Other });
    // Changes the first match alone, so the edits fall in the first facet. The text sought must be
    // there: otherwise find gives npos and replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    std::string upper = good;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string crLf;
    for (char c : good)
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Starts with the little-endian mark, so each character is followed by a zero byte; this works
    // because the text is pure ASCII.
    std::string utf16 = "\xFF\xFE";
    for (char c : good)
        utf16 += std::string { c, '\0' };
    struct Case {
        const char* name;
        std::string text;
        int vertices; // -1: the read fails with `problem`
        const char* problem;
    } cases[] = {
        { "lower case", good, 6, nullptr },
        { "upper case", upper, 6, nullptr },
        { "CR LF lines and a UTF-8 signature", "\xEF\xBB\xBF" + crLf, 6, nullptr },
        { "UTF-16 with its signature", utf16, 6, nullptr },
        // Every solid of a file goes into the one mesh object; blank lines may part them.
        { "two solids", good + asciiStl({ Up }), 9, nullptr },
        { "an empty solid, then another", "solid empty\nendsolid empty\n" + asciiStl({ Up }), 3, nullptr },
        { "blank lines between solids", good + "\n  \n" + asciiStl({ Up }) + asciiStl({ Other }), 12, nullptr },
        // Other text after a solid ends the model, as it always did.
        { "text after the first solid", good + "made by hand\n" + asciiStl({ Up }), 6, nullptr },
        { "a second solid cut short", good + "solid b\n", -1, "ends after line 17 where facet was expected" },
        { "no facets", "solid empty\nendsolid empty\n", 0, nullptr },
        { "commas and blanks between numbers", replaced("vertex 1.000000 0.000000 0.000000", "vertex 1,  0 ,0"), 6,
            nullptr },
        { "no final newline", good.substr(0, good.size() - 1), 6, nullptr },
        { "missing endloop", replaced("    endloop\n", ""), -1, "End of Loop Not Found at line 7" },
        { "missing endfacet", replaced("  endfacet\n", ""), -1, "End of Facet Not found at line 8" },
        { "empty line between facets", replaced("endfacet\n", "endfacet\n\n"), -1, "End of Facet Not found at line 10" },
        { "normal with four numbers", replaced("facet normal 0.000000 0.000000 1.000000", "facet normal 0 0 1 0"), -1,
            "Invalid Normal at line 2" },
        { "normal with two numbers", replaced("facet normal 0.000000 0.000000 1.000000", "facet normal 0 1"), -1,
            "Invalid Normal at line 2" },
        { "vertex with an extra field", replaced("vertex 1.000000 0.000000 0.000000", "vertex 1 0 0 1"), -1,
            "Invalid Vertex at line 5" },
        { "vertex with a missing field", replaced("vertex 1.000000 0.000000 0.000000", "vertex 1 0"), -1,
            "Invalid Vertex at line 5" },
        { "vertex keyword misspelt", replaced("vertex 1.000000 0.000000 0.000000", "vertexx 1 0 0"), -1,
            "Invalid Vertex at line 5" },
        { "no endsolid", good.substr(0, good.find("endsolid")), -1, "ends after line 15 where endsolid was expected" },
        { "cut inside a facet", good.substr(0, good.find("      vertex 1.0")), -1, "ends after line 4 where a vertex" },
        { "only the solid line", "solid lonely\n", -1, "ends after line 1 where facet was expected" },
        { "text that is not STL", "hello\nworld\n", -1, "nor with \"solid\" at line 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectOutcome(c.text, c.vertices, c.problem);
    }
}

// A load's whole result: the error, or the bits of every vertex and normal.
struct LoadResult {
    // When this is set the numbers are left empty, so two failed loads are equal exactly when
    // their messages are.
    std::optional<std::string> error;
    // Bits instead of floats, because a not-a-number differs from itself and -0 equals 0 when
    // compared as floats; either would hide or invent a difference.
    std::vector<std::uint32_t> bits;

    bool operator==(const LoadResult&) const = default;

    // GoogleTest finds this by argument-dependent lookup and uses it for failed comparisons;
    // giving the amount of numbers keeps a failure readable.
    friend void PrintTo(const LoadResult& result, std::ostream* out)
    {
        *out << (result.error ? *result.error : std::to_string(result.bits.size()) + " numbers");
    }
};

// Loads the text through a stream that hands out small pieces of the given size, with a list of
// its own, so that repeated loads cannot affect each other or m_list. The stream gets no name
// here, so the messages of two loads can be compared directly.
LoadResult loadTrickled(const std::string& text, std::size_t chunk)
{
    MeshObjectList list;
    TricklingStream stream(text, chunk);
    LoadResult result;
    try {
        StlVectorFile(&list).loadFromStream(stream);
    } catch (const StlFileError& error) {
        result.error = error.message();
        return result;
    }
    // A successful load leaves one object even when the file has no facets, so index 0 exists
    // here.
    const MeshObject& mesh = *list.meshObject(0);
    for (const AffineVectorList* items : { &mesh.vertices(), &mesh.normals() })
        for (int i = 0; i < items->count(); ++i)
            for (const float value : { items->get(i).x, items->get(i).y, items->get(i).z })
                result.bits.push_back(std::bit_cast<std::uint32_t>(value));
    return result;
}

TEST_F(StlTest, AsciiFacetsReadTheSameWhereverTheReadBlocksEnd)
{
    // Facets of the usual shape are matched in one pass over the block at hand, others are
    // read line by line; whichever does it, and wherever a block ends, a file gives the same
    // triangles or the same error as when every line is read on its own.
    const std::string usual = "  facet normal 0.000000e+00 -7.071068e-01 7.071068e-01\n    outer loop\n"
                              "      vertex 1.500000e+00 -2.000000e+00 3.000000e+00\n"
                              "      vertex -1.000000e+01 4.400000e-03 0.000000e+00\n"
                              "      vertex 2.500000e-01 1.000000e+02 -3.000000e+00\n    endloop\n  endfacet\n";
    const auto solid = [](const std::string& facets) { return "solid part\n" + facets + "endsolid part\n"; };
    // Changes each occurrence and then steps over the inserted text; without that step, replacing
    // one space by three would find its own output again and never end.
    const auto swapped = [&](std::string from, std::string to) {
        std::string text = usual;
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
        return text;
    };
    // Signs, leading zeros, missing digits before or after the point, both exponent letters, and
    // more digits than a float can hold.
    const std::string numbers = "facet normal +0 -0.0 1\nouter loop\nvertex 007.5 .5 5.\nvertex 1E+2 -1e-2 3\n"
                                "vertex 0.123456789012 123456789 -98765.4321e-3\nendloop\nendfacet\n";
    // Values around the smallest and largest floats and halfway between neighbours, where two ways
    // of rounding would part first. For example 16777217 is 2^24 + 1, which no float holds.
    const std::string edges = "facet normal 1e-45 -1.401298464e-45 3.4028236e38\nouter loop\nvertex 3.4028235e38 1e-38 "
                              "-0\nvertex 1e39 1E-50 16777217\nvertex 0.1 1.00000005960464477539062501 9999999e-10\n"
                              "endloop\nendfacet\n";
    // Fields that only resemble numbers. In the last vertex the comma also parts fields, so "1,5"
    // counts as two and the line has four.
    const std::string notNumbers = "facet normal nan inf -inf\nouter loop\nvertex NaN 1e 0x10\nvertex 1.0x -- .\n"
                                   "vertex +.e1 1,5 2\nendloop\nendfacet\n";
    // No outcome is listed, because the line-by-line load of the same text serves as the
    // reference; a case may well fail to load, as long as it does so with the same message. The
    // explicit length of 5 for some strings is needed to keep a zero byte in them. Cutting the
    // usual facet to 120 bytes ends it inside its first vertex line.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        { "the usual shape", solid(usual + usual + usual) },
        { "tabs", solid(usual + swapped("      ", "\t\t") + swapped(" ", "\t")) },
        { "CR LF", solid(usual + swapped("\n", "\r\n") + usual) },
        { "lone CR", swapped("\n", "\r") + solid(swapped("\n", "\r")) },
        { "CR LF to the end", solid(swapped("\n", "\r\n")) + "\r\n" },
        { "extra and trailing spaces", solid(swapped(" ", "   ") + swapped("\n", "  \n")) },
        { "upper case", solid(swapped("facet normal", "FACET NORMAL") + swapped("vertex", "VERTEX")) },
        { "mixed case", solid(swapped("outer loop", "OuTeR LoOp") + swapped("endloop", "EndLoop") + swapped("endfacet", "EndFacet")) },
        { "two spaces inside a keyword", solid(swapped("outer loop", "outer  loop") + swapped("facet normal", "facet  normal")) },
        { "tab after normal", solid(usual + swapped("normal ", "normal\t") + usual) },
        { "numbers of every form", solid(numbers + usual) },
        { "numbers at the edges of float", solid(edges + usual) },
        { "not numbers", solid(notNumbers + usual) },
        { "commas", solid(swapped("e+00 ", "e+00,") + usual) },
        { "control characters between fields", solid(swapped("e+00 ", std::string("e+00\v", 5)) + swapped("e+00 ", std::string("e+00\0", 5))) },
        { "bytes beyond ASCII", solid(usual + swapped("e+01 ", "e+01\xC2\xA0")) },
        { "words after keywords", solid(swapped("outer loop", "outer loop now") + swapped("endloop", "endloop.") + usual) },
        { "keyword glued to a number", solid(swapped("vertex ", "vertex") + usual) },
        { "a vertex with two numbers", solid(usual + swapped("vertex 1.500000e+00 ", "vertex ")) },
        { "a vertex with two numbers and a blank", solid(usual + swapped("e+00 3.000000e+00", "e+00 ")) },
        { "a vertex with four numbers", solid(usual + swapped("vertex 1.500000e+00", "vertex 1 1.500000e+00")) },
        { "trailing field separators", solid(usual + swapped("e+00\n", "e+00 ,\n")) },
        { "a blank line inside a facet", solid(usual + swapped("outer loop\n", "outer loop\n\n")) },
        { "a missing outer loop", solid(usual + swapped("    outer loop\n", "")) },
        { "a missing endloop", solid(usual + swapped("    endloop\n", "")) },
        { "a missing endfacet", solid(usual + swapped("  endfacet\n", "")) },
        { "a truncated last facet", "solid part\n" + usual + usual.substr(0, 120) },
        { "no line end after the last endfacet", "solid part\n" + usual + usual.substr(0, usual.size() - 1) },
        { "a CR ending the file", "solid part\n" + usual + swapped("\n", "\r").substr(0, usual.size()) },
        { "several solids", solid(usual) + "\n" + solid(usual + usual) },
        { "facets laid out unlike the one before", solid(usual + swapped("e+00 ", "e+00  ") + usual + swapped("\n", "\r\n") + swapped("\n", "\r")
            + swapped("\n", "\r") + "\n" + swapped("vertex ", "vertex\t") + swapped("endfacet", "ENDFACET") + swapped(" -", "  -") + usual) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One byte a read never puts a whole facet at hand, so each line is read on its own.
        const LoadResult lineByLine = loadTrickled(c.text, 1);
        // Tries each block size up to one beyond the text, so that block ends fall all over the
        // facets and the last rounds get the whole text in one read.
        for (std::size_t chunk = 2; chunk <= c.text.size() + 1; ++chunk)
            ASSERT_EQ(loadTrickled(c.text, chunk), lineByLine) << "blocks of " << chunk << " bytes";
    }
}

TEST_F(StlTest, OnlyFacetsOfTheUsualShapeAreScannedInOnePass)
{
    const std::string usual = "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n endloop\nendfacet\n";
    // Each call uses a new scanner, so no layout learnt from an earlier text can influence the
    // result.
    const auto scan = [](const std::string& text, StlFacet& facet) { return StlAsciiFacetScanner().scan(text, facet); };
    StlFacet facet;
    // The scan returns the bytes it consumed, up to and including the line end after endfacet; 0
    // means the facet does not match and nothing was taken.
    ASSERT_EQ(scan(usual + "endsolid\n", facet), usual.size());
    EXPECT_EQ(facet.normal, (Vector3f { 0, 0, 1 }));
    EXPECT_EQ(facet.corners[1], (Vector3f { 1, 0, 0 }));
    // Cut anywhere, the facet is left to the line reader (a CR at the end may be half a CR LF).
    for (std::size_t length = 0; length < usual.size(); ++length)
        EXPECT_EQ(scan(usual.substr(0, length), facet), 0u) << length;
    std::string crLf = usual;
    crLf.replace(crLf.size() - 1, 1, "\r");
    // A CR as the very last byte is refused, since a LF might follow in the next block. With the
    // LF there both are consumed, hence one byte more; with any other character the CR alone ends
    // the line.
    EXPECT_EQ(scan(crLf, facet), 0u);
    EXPECT_EQ(scan(crLf + "\n", facet), crLf.size() + 1);
    EXPECT_EQ(scan(crLf + "x", facet), crLf.size());
    // Each of these replaces the first line; the rest of the facet, from the outer loop on, is of
    // the usual shape, so the first line alone causes the refusal.
    for (const char* unusual : { "endsolid\n", "facet normal\t0 0 1\n", "facet normal 0,0,1\n", "\vfacet normal 0 0 1\n" })
        EXPECT_EQ(scan(unusual + usual.substr(usual.find(" outer")), facet), 0u) << unusual;
}

TEST_F(StlTest, AFacetComparedWithTheLastOnesLayoutReadsAsItsOwnKeywordsWould)
{
    // The scanner keeps the text around the last facet's numbers and compares the next facet
    // with it first. Whatever facet it learnt from, each facet must give what a scanner that
    // knows no layout gives: the same length and numbers, or no match.
    const std::string usual = "  facet normal 0.000000e+00 -7.071068e-01 7.071068e-01\n    outer loop\n"
                              "      vertex 1.500000e+00 -2.000000e+00 3.000000e+00\n"
                              "      vertex -1.000000e+01 4.400000e-03 0.000000e+00\n"
                              "      vertex 2.500000e-01 1.000000e+02 -3.000000e+00\n    endloop\n  endfacet\n";
    const auto swapped = [&](std::string from, std::string to) {
        std::string text = usual;
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
        return text;
    };
    // With CR alone as line end, what follows the last one decides how much belongs to the facet.
    // The variants below therefore add a LF or a second CR.
    const std::string lone = swapped("\n", "\r");
    // Includes facets that the scanner refuses, since a refused facet must not spoil what is known
    // of the layout for the next one. The variants differ from the usual facet in spacing, line
    // ends, keyword case, number length or missing lines.
    const std::string facets[] = {
        usual,
        swapped("e+00 ", "e+00   "),
        swapped(" -", "  -"),
        swapped("      ", "\t"),
        swapped(" ", "\t"),
        swapped("vertex ", "vertex\t"),
        swapped("vertex ", "vertex"),
        swapped("normal ", "normal\t"),
        swapped("normal ", "normal  "),
        swapped("\n", "\r\n"),
        swapped("\n", " \n"),
        lone,
        lone + "\n",
        lone.substr(0, lone.size() - 1) + "\r\r",
        swapped("endloop", "ENDLOOP"),
        swapped("outer loop", "outer  loop"),
        swapped("outer loop", "outer loop now"),
        swapped("e-03 ", "e-03, "),
        swapped("e+02", "e+02\v"),
        swapped("4.400000e-03", "4.4e-3x"),
        swapped("4.400000e-03", "0.123456789012"),
        swapped("4.400000e-03", "nan"),
        swapped("4.400000e-03", "-"),
        swapped("    endloop\n", ""),
        swapped("endfacet\n", "endfacet\n\n"),
        swapped("\n      vertex 2.5", "\n\n      vertex 2.5"),
    };
    // The long run of blanks keeps the end of the text well away from the facet, so no pair is
    // refused merely because the text runs out.
    const std::string after = "endsolid part\n" + std::string(200, ' ');
    // Compared as bits, so that a zero with the wrong sign counts as a difference too.
    const auto facetBits = [](const StlFacet& facet) {
        std::vector<std::uint32_t> bits;
        for (const Vector3f& point : { facet.normal, facet.corners[0], facet.corners[1], facet.corners[2] })
            for (const float value : { point.x, point.y, point.z })
                bits.push_back(std::bit_cast<std::uint32_t>(value));
        return bits;
    };
    // Runs each facet after each other one and after itself, in both orders.
    for (const std::string& learnt : facets) {
        for (const std::string& next : facets) {
            SCOPED_TRACE("learnt from:\n" + learnt + "\nthen:\n" + next);
            StlAsciiFacetScanner fresh;
            // Both results start out as zeros, so what a scan without a match leaves in them can
            // be compared as well.
            StlFacet expected {};
            const std::size_t expectedLength = fresh.scan(next + after, expected);
            StlAsciiFacetScanner scanner;
            StlFacet facet {};
            // The length is not checked, because the facet learnt from may itself be refused; the
            // point is what the scanner does afterwards.
            scanner.scan(learnt + next + after, facet);
            StlFacet got {};
            const std::size_t length = scanner.scan(next + after, got);
            EXPECT_EQ(length, expectedLength);
            EXPECT_EQ(facetBits(got), facetBits(expected));
        }
    }
}

TEST_F(StlTest, LargeAsciiFilesReadBlockByBlock)
{
    // A line longer than a block, CR LF line ends that fall across blocks, and facets that
    // grow longer on the way, beyond the room made from the first block's lines.
    std::string text = "solid long\r\n" + std::string(3 << 20, ' ');
    // The 3 MiB of blanks above stand before the first facet line. From facet 20000 on, 40 blanks
    // after the normal and another 40 on the first vertex line make each facet 80 bytes longer, so
    // an estimate from the early facets falls short.
    const int facets = 40000;
    for (int i = 0; i < facets; ++i) {
        const std::string pad(i < facets / 2 ? 0 : 40, ' ');
        text += "facet normal 0 0 1" + pad + "\r\nouter loop\r\nvertex 0 0 " + std::to_string(i) + pad
            + "\r\nvertex 1 0 0\r\nvertex 0 1 0\r\nendloop\r\nendfacet\r\n";
    }
    text += "endsolid\r\n";
    ASSERT_EQ(load(text), std::nullopt);
    const AffineVectorList& vertices = m_list.meshObject(0)->vertices();
    ASSERT_EQ(vertices.count(), 3 * facets);
    // However the room was guessed on the way, none is left over at the end.
    EXPECT_EQ(vertices.capacity(), vertices.count());
    // Checks the last facet by its index, stored as z: 39999, which a float holds exactly. A facet
    // lost or doubled on the way would shift it.
    EXPECT_EQ(vertices.get(3 * (facets - 1)), (Vector3f { 0, 0, float(facets - 1) }));
    // The same file with lone CR line ends.
    std::string oldMac;
    // Drops each LF that follows a CR, which turns every CR LF into a lone CR.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\n' && i > 0 && text[i - 1] == '\r'))
            oldMac += text[i];
    m_list.clean();
    ASSERT_EQ(load(oldMac), std::nullopt);
    EXPECT_EQ(m_list.meshObject(0)->vertices().count(), 3 * facets);
}

TEST_F(StlTest, LargeOutputsKeepEveryFacetWhereverTheirPagesWereMapped)
{
    // Outputs of several megabytes, whose pages are mapped a stretch at a time ahead of the
    // writes: binary, with its room made once, and ASCII whose first facets are long, so that
    // the room made from the first block is outgrown several times. Every fifth facet's normal
    // disagrees with its corners.
    const int facets = 120000;
    // At 12 bytes a point, 120000 facets need 360000 * 12 = 4320000 bytes for the vertices and as
    // many for the normals.
    std::vector<Triangle> triangles;
    std::vector<Vector3f> corners, normals;
    for (int i = 0; i < facets; ++i) {
        const float z = float(i);
        const Triangle t { { 0, 0, i % 5 == 0 ? -1.0f : 1.0f }, { 0, 0, z }, { 1, 0, z }, { 0, 1, z } };
        triangles.push_back(t);
        // The expected order after reading: facets 0, 5, 10 and so on have a normal of -1 against
        // corners facing +z, so their first and third corners swap. The normals stay as the file
        // has them.
        corners.insert(corners.end(), { i % 5 == 0 ? t.c : t.a, t.b, i % 5 == 0 ? t.a : t.c });
        normals.insert(normals.end(), 3, t.normal);
    }
    // The ASCII file starts with a few hundred long copies of the first facet; its numbers are
    // written as integers, which read quickly.
    const int longFacets = 301;
    std::string ascii = "solid part\n";
    // The 2000 leading blanks make these facets many times longer than those that follow, so room
    // worked out from them is far too small for the whole file.
    for (int i = 0; i < longFacets; ++i)
        ascii += std::string(2000, ' ') + asciiFacet(triangles[0]);
    for (int i = 0; i < facets; ++i) {
        const std::string z = std::to_string(i);
        ascii += std::string("facet normal 0 0 ") + (i % 5 == 0 ? "-1" : "1") + "\nouter loop\nvertex 0 0 " + z
            + "\nvertex 1 0 " + z + "\nvertex 0 1 " + z + "\nendloop\nendfacet\n";
    }
    ascii += "endsolid part\n";
    std::vector<Vector3f> asciiCorners, asciiNormals;
    for (int i = 0; i < longFacets; ++i) {
        // The copies are of facet 0, whose corners are already in reversed order here, so they can
        // be taken over as they are.
        asciiCorners.insert(asciiCorners.end(), corners.begin(), corners.begin() + 3);
        asciiNormals.insert(asciiNormals.end(), normals.begin(), normals.begin() + 3);
    }
    asciiCorners.insert(asciiCorners.end(), corners.begin(), corners.end());
    asciiNormals.insert(asciiNormals.end(), normals.begin(), normals.end());

    for (const bool binary : { true, false }) {
        SCOPED_TRACE(binary ? "binary" : "ASCII");
        // Needed so that index 0 below is the object of this round and not the binary one.
        m_list.clean();
        ASSERT_EQ(load(binary ? binaryStl(triangles) : ascii), std::nullopt);
        const MeshObject& mesh = *m_list.meshObject(0);
        // Compares inside EXPECT_TRUE on purpose: EXPECT_EQ would try to print the vectors on a
        // failure, and these hold hundreds of thousands of points.
        EXPECT_TRUE(items(mesh.vertices()) == (binary ? corners : asciiCorners));
        EXPECT_TRUE(items(mesh.normals()) == (binary ? normals : asciiNormals));
        EXPECT_EQ(mesh.vertices().capacity(), mesh.vertices().count());
    }
}

TEST_F(StlTest, AsciiNumbersGoThroughTheLocaleFreeParser)
{
    // The corners wind counter-clockwise about +z even with the odd field read as zero: the edges
    // (11.5, -2.25) and (1.5, 0.75) have a cross product of 12. So they come back in file order.
    const std::string clean = "solid s\nfacet normal 0 0 1e0\nouter loop\nvertex -1.5 2.25 x\nvertex 1E1 0 0\n"
                              "vertex 0 +3 0\nendloop\nendfacet\nendsolid\n";
    ASSERT_EQ(load(clean), std::nullopt);
    ASSERT_EQ(m_list.count(), 1);
    // A field that is not a number reads as zero.
    EXPECT_EQ(items(m_list.meshObject(0)->vertices()),
        (std::vector<Vector3f> { { -1.5f, 2.25f, 0 }, { 10, 0, 0 }, { 0, 3, 0 } }));
}

TEST_F(StlTest, AsciiNumbersAreRoundedToTheNearestFloatWhateverTheirSize)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // The long entries test that size alone does not decide. With 100000 zeros after the point the
    // digit 1 stands for 1e-100001, and the exponent of 100005 brings it back to 10000. Values too
    // large become infinity and those too small zero.
    struct Case {
        std::string text;
        float expected;
    } cases[] = {
        { "1e999", infinity },
        { "-1E999999999999", -infinity },
        { "1e-999", 0 },
        { "123456789012345678901234567890", 123456789012345678901234567890.0f },
        { "1.00000005960464477539062501", 1.00000005960464477539062501f },
        { "1.401298464e-45", 1.401298464e-45f },
        { "0." + std::string(100000, '0') + "1e100005", 10000.0f },
        { std::string(5000, '9'), infinity },
        // Not numbers of the grammar: zero.
        { "nan", 0 },
        { "inf", 0 },
        { "0x10", 0 },
        { "1e", 0 },
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, because some of the numbers are thousands of digits long.
        SCOPED_TRACE(c.text.substr(0, 40));
        m_list.clean();
        // The tested number is the x of a corner on the x axis. The other two corners have y or z
        // equal to 1, so the search below can match just this one. For a value of 0 the triangle's
        // normal is perpendicular to the file normal, and the corner ends up third.
        const std::string text = "solid s\nfacet normal 0 0 1\nouter loop\nvertex " + c.text
            + " 0 0\nvertex 0 1 0\nvertex 0 0 1\nendloop\nendfacet\nendsolid\n";
        ASSERT_EQ(load(text), std::nullopt);
        const AffineVectorList& vertices = m_list.meshObject(0)->vertices();
        ASSERT_EQ(vertices.count(), 3);
        // The corners may have been reversed to agree with the normal: find the first one.
        const Vector3f* first = std::find_if(vertices.list(), vertices.list() + 3,
            [](const Vector3f& corner) { return corner.y == 0 && corner.z == 0; });
        // Guards the dereference below: end of range means that no corner lay on the x axis.
        ASSERT_NE(first, vertices.list() + 3);
        EXPECT_EQ(first->x, c.expected);
    }
}

TEST_F(StlTest, ADamagedFileNamesItselfAndLeavesTheListAsItWas)
{
    // Puts an object into the list beforehand, so the end of the test can tell an untouched list
    // from one that was emptied or added to.
    ASSERT_EQ(load(binaryStl({ Other })), std::nullopt);
    const auto path = std::filesystem::temp_directory_path() / "stl-test-damaged.stl";
    {
        // The inner block closes the stream, so the bytes are on disk before the file is read;
        // binary mode keeps them from being translated on Windows.
        std::ofstream out(path, std::ios::binary);
        // The first record ends at byte 84 + 50 = 134, so 150 bytes reach 16 bytes into the
        // second.
        out << binaryStl({ Up, Up }).substr(0, 150);
    }
    StlVectorFile file(&m_list);
    try {
        file.loadFromFile(path.string());
        // Reached when nothing was thrown; without it the test would pass over a missing error.
        FAIL() << "a damaged file loaded";
    } catch (const StlFileError& error) {
        EXPECT_EQ(error.message(),
            "Cannot read the STL file " + path.string() + ": the file ends inside facet 2 of the 2 its header announces.");
    }
    std::filesystem::remove(path);
    ASSERT_EQ(m_list.count(), 1);
    EXPECT_EQ(items(m_list.meshObject(0)->vertices()), (std::vector<Vector3f> { Other.a, Other.b, Other.c }));
}

TEST_F(StlTest, WritingStoresTheVisibleTrianglesAndReadsBackInTheSameWinding)
{
    auto* shown = new MeshObject(&m_list);
    // Both windings, and a degenerate triangle whose computed normal is zero.
    shown->vertices().add(Up.a, Up.b, Up.c);
    // The same triangle wound the other way. Its computed normal points to -z, so the file normal
    // agrees and the order survives the round trip.
    shown->vertices().add(Up.a, Up.c, Up.b);
    shown->vertices().add(Other.a, Other.b, Other.c);
    shown->vertices().add(Vector3f { 1, 1, 1 }, Vector3f { 1, 1, 1 }, Vector3f { 2, 2, 2 });
    auto* hidden = new MeshObject(&m_list);
    hidden->vertices().add(Other.a, Other.b, Other.c);
    // Hidden objects are skipped, so the file should hold the four triangles of the first object
    // alone.
    hidden->setVisible(false);

    tk::MemoryStream stream;
    StlVectorFile(&m_list).saveToStream(stream);
    const std::string bytes = stream.dataString();
    // 84 bytes before the records and four records of 50 make 284; the hidden triangle would have
    // made it 334.
    ASSERT_EQ(bytes.size(), 84u + 4 * 50);
    // The 18 characters of text and 62 zero bytes fill the 80 bytes of the header.
    EXPECT_EQ(bytes.substr(0, 80), "Scene3D STL export" + std::string(62, '\0'));
    // The count 4 with its low byte first. The length is given because the zeros would otherwise
    // end the string after one byte.
    EXPECT_EQ(bytes.substr(80, 4), std::string("\x04\0\0\0", 4));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bytes.substr(84 + 50 * i + 48, 2), std::string(2, '\0'));

    MeshObjectList readBack;
    tk::MemoryStream input(bytes);
    // Reads into a second list, so the written objects stay untouched for the comparison.
    StlVectorFile(&readBack).loadFromStream(input);
    ASSERT_EQ(readBack.count(), 1);
    const MeshObject& mesh = *readBack.meshObject(0);
    const std::vector<Vector3f> written = items(shown->vertices());
    std::vector<Vector3f> read = items(mesh.vertices());
    // The degenerate triangle's zero normal reverses it on reading; the others keep their order.
    EXPECT_EQ(std::vector<Vector3f>(read.begin(), read.begin() + 9), std::vector<Vector3f>(written.begin(), written.begin() + 9));
    // Points 9 to 11 are the fourth triangle. Its normal of zero gives a product of 0, which
    // counts as disagreement, so the first and third corners swap.
    EXPECT_EQ(std::vector<Vector3f>(read.begin() + 9, read.end()), (std::vector<Vector3f> { written[11], written[10], written[9] }));
    for (int i = 0; i < 3; ++i) {
        const Vector3f* p = written.data() + 3 * i;
        // The objects carried no normals, so what was written must be the normal computed from the
        // corners, and it is repeated for each of the three.
        const Vector3f normal = triangleNormal(p[0], p[1], p[2]);
        for (int corner = 0; corner < 3; ++corner)
            EXPECT_EQ(mesh.normals().get(3 * i + corner), normal);
    }
    EXPECT_EQ(mesh.normals().get(9), (Vector3f { 0, 0, 0 }));
}

} // namespace
} // namespace engine
