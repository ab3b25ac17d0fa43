/*
 * Checks how File3DS turns the bytes of a file into a tree of chunks. The tests write small files
 * with ChunkBuilder or take a fixture, load them from a stream, and compare the tags, positions
 * and sizes in the tree, or the error raised. Loading reads headers and steps over contents; a
 * chunk's data is decoded only when asked for, so a damaged file may fail at either stage. A
 * chunk's length includes its 6-byte header, and much of the arithmetic below rests on that.
 */
#include "ChunkFixtures.h"
#include "TestFolder.h"

#include "engine/formats3ds/reader/ChunkDump.h"
#include "engine/formats3ds/reader/Error3DS.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;

// Lists direct children only, in file order; an empty result means that the walk took nothing
// inside the chunk for a chunk.
std::vector<ChunkTag> tagsOfChildren(const Chunk3DS& parent)
{
    std::vector<ChunkTag> tags;
    for (const Chunk3DS* child = parent.firstChild(); child; child = child->sibling())
        tags.push_back(child->tag);
    return tags;
}

TEST(ChunkTreeWalkTest, ChildrenBeginWhereTheChunksOwnDataEnds)
{
    struct Case {
        ChunkTag tag;
        std::function<void(ChunkWriter&)> ownData;
    };
    // Returns a function that writes the given number of filler bytes. It captures count by value,
    // because it is called long after bytes() has returned.
    const auto bytes = [](int count) {
        return [count](ChunkWriter& out) {
            for (int i = 0; i < count; ++i)
                out.writeByte(0x4D); // never the start of a chunk the walk would take
        };
    };
    // The rows up to MESH_MATRIX have own data of a fixed length. The four after them hold a
    // string or a count, so the walk must read part of the data to learn where the children begin.
    const Case cases[] = {
        { ChunkTag::Mdata, bytes(0) },
        { ChunkTag::IntPercentage, bytes(2) },
        { ChunkTag::Color24, bytes(3) },
        { ChunkTag::MasterScale, bytes(4) },
        { ChunkTag::Kfseg, bytes(8) },
        { ChunkTag::DlLocalShadow2, bytes(10) },
        { ChunkTag::ColorF, bytes(12) },
        { ChunkTag::ViewportLayout, bytes(14) },
        { ChunkTag::ViewTop, bytes(16) },
        { ChunkTag::DlSpotlight, bytes(20) },
        { ChunkTag::Boundbox, bytes(24) },
        { ChunkTag::ViewUser, bytes(28) },
        { ChunkTag::NCamera, bytes(32) },
        { ChunkTag::MeshMatrix, bytes(48) },
        { ChunkTag::NamedObject, [](ChunkWriter& out) { out.writeString("Опора"); } },
        { ChunkTag::NodeHdr, [](ChunkWriter& out) { out.writeString("Опора"), out.writeData("123456", 6); } },
        { ChunkTag::Kfhdr,
            [](ChunkWriter& out) {
                // A short, a string with its terminator and an integer: the string's length
                // decides where the children begin.
                out.writeShort(1);
                out.writeString("кадры");
                out.writeInteger(100);
            } },
        { ChunkTag::FaceArray,
            [](ChunkWriter& out) {
                // The count leads the faces, so the own data is 2 + 2 * 8 = 18 bytes long, and the
                // children follow it.
                out.writeWord(2);
                out.writeFace({ 0x4D4D, 0x4D4D, 0x4D4D, 0x4D4D });
                out.writeFace({ 0x4D4D, 0x4D4D, 0x4D4D, 0x4D4D });
            } },
    };
    for (const Case& c : cases) {
        std::int64_t childPosition = 0;
        const std::string file = test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(c.tag, [&] {
                c.ownData(b.out());
                // The expected position is taken from the writer just after the own data, so it
                // needs no sum over the headers before it.
                childPosition = b.out().position();
                b.stringChunk(ChunkTag::MatName, "c");
                b.stringChunk(ChunkTag::MatName, "d");
            });
        });
        LoadedFile loaded(file);
        const Chunk3DS& chunk = *loaded.file.topChunk()->firstChild();
        ASSERT_EQ(tagsOfChildren(chunk), (std::vector { ChunkTag::MatName, ChunkTag::MatName })) << chunkTagName(c.tag);
        EXPECT_EQ(chunk.firstChild()->position, childPosition) << chunkTagName(c.tag);
        // The first child takes 8 bytes: 6 for the header, then "c" and its terminator.
        EXPECT_EQ(chunk.firstChild()->sibling()->position, childPosition + 8) << chunkTagName(c.tag);
    }
}

TEST(ChunkTreeWalkTest, TheWholeContentOfADataChunkIsItsOwnData)
{
    // Chunks in the content of a chunk that has no children are not read as chunks.
    for (ChunkTag tag : { ChunkTag::PointArray, ChunkTag::PosTrackTag, static_cast<ChunkTag>(0x1234) }) {
        const std::string file = test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            // The content is a well-formed chunk, so a walk that wrongly went inside would find a
            // child here.
            b.chunk(tag, [&] { b.stringChunk(ChunkTag::MatName, "c"); });
            b.chunk(ChunkTag::Kfdata);
        });
        LoadedFile loaded(file);
        // KFDATA is still found after the data chunk, so its content was stepped over by length.
        // The tag given as a bare number is treated in the same way.
        EXPECT_EQ(tagsOfChildren(*loaded.file.topChunk()), (std::vector { tag, ChunkTag::Kfdata })) << chunkTagName(tag);
        EXPECT_EQ(loaded.file.topChunk()->firstChild()->firstChild(), nullptr);
    }
}

TEST(ChunkTreeWalkTest, TheTopChunkTellsTheKindOfDatabase)
{
    struct Case {
        ChunkTag top;
        DatabaseType3DS type;
        std::size_t children;
    };
    for (const Case c : { Case { ChunkTag::M3dmagic, DatabaseType3DS::MeshFile, 1 },
             Case { ChunkTag::Cmagic, DatabaseType3DS::ProjectFile, 1 },
             Case { ChunkTag::Mlibmagic, DatabaseType3DS::MaterialFile, 1 },
             Case { ChunkTag::Mdata, DatabaseType3DS::Unknown, 0 },
             Case { static_cast<ChunkTag>(0x0001), DatabaseType3DS::Unknown, 0 } }) {
        // The content is the same in each case. Below a top chunk of unknown kind it is not read
        // at all, not even for MDATA, which does have children when it stands inside another file.
        LoadedFile loaded(test::buildFile(c.top, [](ChunkBuilder& b) { b.chunk(ChunkTag::MatEntry); }));
        EXPECT_EQ(loaded.file.databaseType(), c.type) << chunkTagName(c.top);
        EXPECT_EQ(tagsOfChildren(*loaded.file.topChunk()).size(), c.children) << chunkTagName(c.top);
    }
    // A file object that has loaded nothing answers Unknown instead of throwing.
    EXPECT_EQ(File3DS().databaseType(), DatabaseType3DS::Unknown);
}

TEST(ChunkTreeWalkTest, AFileShorterThanAHeaderRaisesTheReadError)
{
    // The length 5 is given because the text contains zero bytes, at which a plain C string would
    // end. Five bytes are one short of a header.
    for (const std::string& bytes : { std::string(), std::string("\x4D\x4D\x10\x00\x00", 5) }) {
        tk::MemoryStream stream(bytes);
        // The stream's name is set because the error message ends with it in brackets.
        stream.setName("tiny.3ds");
        File3DS file;
        try {
            file.loadFromStream(stream);
            FAIL() << "a file of " << bytes.size() << " bytes loaded";
        } catch (const tk::ReadError& error) {
            EXPECT_STREQ(error.what(), "Stream read error (tiny.3ds)");
        }
    }
}

TEST(ChunkTreeWalkTest, AChunkShorterThanItsHeaderIsCorrupt)
{
    const std::string expected = std::string(messages3ds::InvalidChunkStructure) + " (short.3ds)";
    // Both lengths are below the 6 bytes of the header itself. A walk that accepted 0 would never
    // move forward.
    for (std::uint32_t size : { 0u, 5u }) {
        const std::string inner = test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            // Here the bad chunk is nested inside MDATA, while the file built below has it at the
            // very top. Both must give the same error.
            b.chunk(ChunkTag::Mdata, [&] { b.out().writeHeader(ChunkTag::MatName, size), b.out().writeData("abcdef", 6); });
        });
        ChunkBuilder top;
        top.out().writeHeader(ChunkTag::M3dmagic, size);
        for (const std::string& bytes : { inner, top.bytes() }) {
            tk::MemoryStream stream(bytes);
            stream.setName("short.3ds");
            File3DS file;
            try {
                file.loadFromStream(stream);
                FAIL() << "a chunk of length " << size << " was taken";
            } catch (const Error3DS& error) {
                EXPECT_EQ(error.what(), expected);
            }
        }
    }
}

TEST(ChunkTreeWalkTest, AChildEndsNoLaterThanItsParent)
{
    // The mesh's name chunk claims more than its parent holds, up to the 32-bit limit; the
    // walk goes on after the parent all the same.
    for (std::uint32_t claimed : { 40u, 0xFFFFFFF0u }) {
        // The large value shows why the end needs more than 32 bits: a chunk starting at 30 would
        // end at 0xFFFFFFF0 + 30, which wraps round to 14, before its own start.
        const std::string file = test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(ChunkTag::Mdata, [&] {
                b.chunk(ChunkTag::NamedObject, [&] {
                    b.out().writeString("Опора");
                    // Only a header is written, with no content behind it, so either claimed
                    // length reaches past the named object.
                    b.out().writeHeader(ChunkTag::NTriObject, claimed);
                });
            });
            b.chunk(ChunkTag::Kfdata);
        });
        LoadedFile loaded(file);
        const Chunk3DS& top = *loaded.file.topChunk();
        // KFDATA is found because the walk goes on from the end of MDATA, not from the end the
        // inner chunk claims.
        EXPECT_EQ(tagsOfChildren(top), (std::vector { ChunkTag::Mdata, ChunkTag::Kfdata })) << claimed;
        const Chunk3DS& mesh = *top.firstChild()->firstChild();
        ASSERT_EQ(tagsOfChildren(mesh), std::vector { ChunkTag::NTriObject });
        // The size is stored as claimed, not cut down to fit, so it does not tell by itself where
        // a chunk really ends.
        EXPECT_EQ(mesh.firstChild()->size, claimed);
    }
}

TEST(ChunkTreeWalkTest, BytesAfterTheLastWholeChildArePassedOver)
{
    const std::string file = test::buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        b.chunk(ChunkTag::Mdata, [&] {
            b.chunk(ChunkTag::UseFog);
            // Three bytes are half a header. They are too few to be a chunk, and the walk resumes
            // where MDATA ends instead of raising an error.
            b.out().writeData("\x4D\x4D\x00", 3);
        });
        b.chunk(ChunkTag::Kfdata);
    });
    LoadedFile loaded(file);
    EXPECT_EQ(tagsOfChildren(*loaded.file.topChunk()), (std::vector { ChunkTag::Mdata, ChunkTag::Kfdata }));
    EXPECT_EQ(tagsOfChildren(*loaded.file.topChunk()->firstChild()), std::vector { ChunkTag::UseFog });
}

TEST(ChunkTreeWalkTest, ATruncatedFileRaisesTheReadErrorKeepingWhatWasRead)
{
    const std::string whole = test::sceneFile();
    // The early cut leaves room for the top header and at least one more; the other falls in the
    // middle of the scene.
    for (std::size_t cut : { std::size_t { 20 }, whole.size() / 2 }) {
        tk::MemoryStream stream(whole.substr(0, cut));
        stream.setName("cut.3ds");
        File3DS file;
        EXPECT_THROW(file.loadFromStream(stream), tk::ReadError) << cut;
        // The exception leaves the object usable: the chunks read before the cut stay in the tree,
        // so a caller that catches the error can still look at them.
        ASSERT_NE(file.topChunk(), nullptr);
        EXPECT_EQ(file.topChunk()->tag, ChunkTag::M3dmagic);
        EXPECT_NE(file.topChunk()->firstChild(), nullptr);
    }
    // The headers of a file cut inside its last chunk's data are whole; that data is not.
    LoadedFile loaded(whole.substr(0, whole.size() - 1));
    Chunk3DS* last = findChunkInTree(loaded.file.topChunk(), ChunkTag::XdataString);
    ASSERT_NE(last, nullptr);
    EXPECT_THROW(loaded.file.readChunkData(*last), tk::ReadError);
}

TEST(ChunkTreeWalkTest, ExtraDataEntriesKeepOnlyTheirValues)
{
    LoadedFile loaded(test::xdataFile());
    const Chunk3DS& top = *loaded.file.topChunk();
    ASSERT_EQ(tagsOfChildren(top), (std::vector { ChunkTag::XdataSection, ChunkTag::MatName }));
    const Chunk3DS& section = *top.firstChild();
    ASSERT_EQ(tagsOfChildren(section), (std::vector { ChunkTag::XdataEntry, ChunkTag::XdataEntry, ChunkTag::XdataEntry }));

    const Chunk3DS& values = *section.firstChild();
    EXPECT_EQ(tagsOfChildren(values), (std::vector { ChunkTag::XdataAppname, ChunkTag::XdataGroup }));
    // A group's content is its own: nothing in it is read as chunks.
    EXPECT_TRUE(tagsOfChildren(*values.firstChild()->sibling()).empty());

    // The value reaching beyond its entry is dropped; the walk reads on right after its header.
    const Chunk3DS& dropped = *values.sibling();
    EXPECT_EQ(tagsOfChildren(dropped), (std::vector { ChunkTag::XdataString, ChunkTag::XdataShort }));
    // 8 is a 6-byte header and a 2-byte short, so the walk found its place again after the dropped
    // value.
    EXPECT_EQ(dropped.firstChild()->sibling()->size, 8u);

    // A tag outside the values ends its entry, with what follows it.
    EXPECT_TRUE(tagsOfChildren(*dropped.sibling()).empty());

    // The entry's own data is its whole content.
    const auto* raw = loaded.file.readChunkDataAs<RawData3DS>(const_cast<Chunk3DS&>(values));
    ASSERT_NE(raw, nullptr);
    // The 6 bytes taken off are the entry's own header. The raw bytes still include the headers of
    // the values inside, which are also in the tree as children.
    EXPECT_EQ(raw->bytes.size(), values.size - 6);
}

TEST(ChunkTreeWalkTest, AnyTagOutsideTheValuesEndsAnEntryWhateverLengthItClaims)
{
    // Zero bytes after an entry's last value, and a foreign header too short to be a chunk,
    // end the entry like any other tag outside the values; the walk goes on after the entry.
    const std::string_view endings[] = { std::string_view("\0\0\0\0\0\0\0\0", 8), std::string_view("\x01\x00\x03\x00\x00\x00", 6) };
    for (const std::string_view ending : endings) {
        const std::string file = test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(ChunkTag::XdataSection, [&] {
                b.chunk(ChunkTag::XdataEntry, [&] {
                    b.stringChunk(ChunkTag::XdataAppname, "Планировщик");
                    b.out().writeData(ending.data(), ending.size());
                });
                // This second entry and the MAT_NAME after the section are found only if the walk
                // continues from the end of the first entry.
                b.chunk(ChunkTag::XdataEntry, [&] { b.stringChunk(ChunkTag::XdataString, "второй"); });
            });
            b.stringChunk(ChunkTag::MatName, "после данных");
        });
        LoadedFile loaded(file);
        const Chunk3DS& section = *loaded.file.topChunk()->firstChild();
        EXPECT_EQ(tagsOfChildren(*loaded.file.topChunk()), (std::vector { ChunkTag::XdataSection, ChunkTag::MatName }));
        ASSERT_EQ(tagsOfChildren(section), (std::vector { ChunkTag::XdataEntry, ChunkTag::XdataEntry }));
        EXPECT_EQ(tagsOfChildren(*section.firstChild()), std::vector { ChunkTag::XdataAppname });
        EXPECT_EQ(tagsOfChildren(*section.firstChild()->sibling()), std::vector { ChunkTag::XdataString });
    }
}

TEST(ChunkTreeWalkTest, DeepNestingNeedsNoDeepStack)
{
    // Deep enough that loading, searching, dumping, copying or freeing with one call per level
    // would risk running out of stack.
    constexpr int Depth = 50000;
    LoadedFile loaded(test::deepFile(Depth));
    Chunk3DS* innermost = findChunkInTree(loaded.file.topChunk(), ChunkTag::NamedObject);
    ASSERT_NE(innermost, nullptr);
    EXPECT_EQ(*loaded.file.readChunkDataAs<std::string>(*innermost), "Дно");

    int deepest = 0;
    visitChunkTree(*loaded.file.topChunk(), [&](Chunk3DS&, int depth) { deepest = std::max(deepest, depth); });
    // The top chunk has depth 0, so a deepest level of 50001 means a path of 50002 chunks.
    EXPECT_EQ(deepest, Depth + 1);

    tk::StringList lines;
    loaded.file.dumpDataBase(lines, DumpLevel3DS::Medium);
    // One line more than there are chunks on that path; the last line is the name decoded from the
    // innermost chunk.
    EXPECT_EQ(lines.count(), Depth + 3);
    // Thirteen tabs at a depth of 50001: the dump's indentation does not grow with the depth
    // without limit.
    EXPECT_EQ(lines[lines.count() - 1], std::string(13, '\t') + "Name: Дно");

    std::unique_ptr<Chunk3DS> copy = cloneChunkTree(loaded.file.topChunk());
    EXPECT_NE(findChunkInTree(copy.get(), ChunkTag::NamedObject), nullptr);
    freeChunkChain(copy);
    loaded.file.clearLists();
    // clearLists drops the chunk tree as well as the lists, so pointers such as innermost no
    // longer point to anything.
    EXPECT_EQ(loaded.file.topChunk(), nullptr);
}

TEST(ChunkTreeWalkTest, ProgressIsReportedForEveryHeaderOutsideExtraDataEntries)
{
    const std::string bytes = test::xdataFile();
    tk::MemoryStream stream(bytes);
    File3DS file;
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    // The handler has to be set before loading, since the calls come during the load.
    file.setOnLoadProgress([&](std::int64_t position, std::int64_t max) { calls.emplace_back(position, max); });
    file.loadFromStream(stream);

    // The first call gives position 0 and the size of the file. The later ones pass 0 as the
    // maximum, so a handler has to remember the size from the first.
    std::vector<std::pair<std::int64_t, std::int64_t>> expected { { 0, static_cast<std::int64_t>(bytes.size()) } };
    const Chunk3DS& section = *file.topChunk()->firstChild();
    expected.emplace_back(section.position, 0);
    // The entries themselves are reported, but the values inside them are not, though they are in
    // the tree as well.
    for (const Chunk3DS* entry = section.firstChild(); entry; entry = entry->sibling())
        expected.emplace_back(entry->position, 0);
    expected.emplace_back(section.sibling()->position, 0);
    EXPECT_EQ(calls, expected);
}

TEST(ChunkTreeWalkTest, FilesOpenByNameAndStreamsLoadWithoutOne)
{
    const std::string path = (testsupport::testFolder() / "Сцена.3ds").string();
    const std::string bytes = test::sceneFile();
    // The file's name is not plain ASCII, so saving and opening have to agree on how they treat
    // it.
    tk::MemoryStream(bytes).saveToFile(path);

    File3DS fromFile(path);
    EXPECT_EQ(fromFile.fileName(), path);
    EXPECT_EQ(fromFile.databaseType(), DatabaseType3DS::MeshFile);
    tk::StringList lines;
    fromFile.dumpDataBase(lines, DumpLevel3DS::Terse);
    // A loose lower bound: the test wants to know that the dump has content, not its exact length.
    EXPECT_GT(lines.count(), 50);

    tk::MemoryStream stream(bytes);
    // Loading again into the same object replaces the tree and clears the file name, since a
    // stream has none to offer.
    fromFile.loadFromStream(stream);
    EXPECT_EQ(fromFile.fileName(), "");
    EXPECT_EQ(fromFile.databaseType(), DatabaseType3DS::MeshFile);

    File3DS missing;
    EXPECT_THROW(missing.loadFromFile(path + ".absent"), tk::Exception);
    // A failed open leaves no half-built tree behind.
    EXPECT_EQ(missing.topChunk(), nullptr);
}

} // namespace
} // namespace engine
