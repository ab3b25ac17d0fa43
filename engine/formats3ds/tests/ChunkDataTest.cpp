/*
 * Checks how chunk contents become typed records: which record a tag gives, where decoding stops,
 * and which error is raised when the bytes run out. Most tests write a small file in memory
 * through OneChunk, load it and ask the reader for the record of its first chunk. Loading only
 * builds the tree; decoding happens on request and the result stays in the chunk until it is
 * freed. The later tests set the lengths against the content, to tell the limits of chunk, parent
 * and stream apart.
 */
#include "ChunkFixtures.h"

#include "engine/formats3ds/reader/ChunkDecoder.h"
#include "engine/formats3ds/reader/Error3DS.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;

// A mesh file holding one chunk of the tag with the data `write` writes, loaded; `after`
// writes what follows that chunk.
struct OneChunk {
    // The name given to the loaded file matters: the corrupt-data test expects it in the error's
    // message.
    OneChunk(ChunkTag tag, const std::function<void(ChunkWriter&)>& write, const std::function<void(ChunkBuilder&)>& after = {})
        : loaded(test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
              b.chunk(tag, [&] { write(b.out()); });
              if (after)
                  after(b);
          }),
            "one.3ds")
    {
    }

    // What `after` wrote is reached from here through sibling().
    Chunk3DS& chunk() { return *loaded.file.topChunk()->firstChild(); }
    template <class Record>
    const Record& record()
    {
        // The pointer is null when the chunk holds a different record type, so the mismatch is
        // thrown instead of dereferenced. The returned reference points into data owned by this
        // OneChunk; the tests that call record() on a temporary therefore copy the result with
        // `const auto` before the temporary is destroyed.
        const Record* decoded = loaded.file.readChunkDataAs<Record>(chunk());
        if (!decoded)
            throw std::runtime_error("the chunk decoded to another record");
        return *decoded;
    }

    LoadedFile loaded;
};

void shorts(ChunkWriter& out, std::initializer_list<std::int16_t> values)
{
    for (std::int16_t value : values)
        out.writeShort(value);
}

TEST(ChunkDataTest, FixedLayoutsDecodeFieldByField)
{
    EXPECT_EQ(OneChunk(ChunkTag::M3dVersion, [](ChunkWriter& out) { out.writeInteger(-3); }).record<std::int32_t>(), -3);
    EXPECT_EQ(OneChunk(ChunkTag::NodeId, [](ChunkWriter& out) { out.writeShort(-1); }).record<std::int16_t>(), -1);
    // The top bit is set to show that a word stays unsigned: 0x8001 must come back as 32769, not
    // as a negative number.
    EXPECT_EQ(OneChunk(ChunkTag::MatMapTiling, [](ChunkWriter& out) { out.writeWord(0x8001); }).record<std::uint16_t>(), 0x8001);
    EXPECT_EQ(OneChunk(ChunkTag::MeshColor, [](ChunkWriter& out) { out.writeByte(200); }).record<std::uint8_t>(), 200);

    const auto color = OneChunk(ChunkTag::MatMapRcol, [](ChunkWriter& out) { out.writeData("\x01\x02\x03", 3); }).record<ByteColor3DS>();
    // Each channel gets its own decimal digit, 1 + 2 * 10 + 3 * 100 = 321, so two swapped channels
    // would change the sum.
    EXPECT_EQ(color.red + color.green * 10 + color.blue * 100, 321);

    // The standard views store their width before their target.
    const auto view = OneChunk(ChunkTag::ViewLeft, [](ChunkWriter& out) {
        out.writeSingle(40);
        out.writePoint({ 1, 2, 3 });
    }).record<ViewStandard3DS>();
    EXPECT_EQ(view.viewWidth, 40);
    EXPECT_EQ(view.viewTargetCoord.z, 3);

    // A point is three floats in a row, so the first call supplies the width and two angles, and
    // the single after it the bank angle: 40 + 10 + 20 + 5 = 75.
    const auto user = OneChunk(ChunkTag::ViewUser, [](ChunkWriter& out) {
        out.writePoint({ 40, 10, 20 });
        out.writeSingle(5);
        out.writePoint({ 1, 2, 3 });
    }).record<ViewUser3DS>();
    EXPECT_EQ(user.viewWidth + user.xyViewAngle + user.yzViewAngle + user.bankAngle, 75);
    EXPECT_EQ(user.viewTargetCoord.x, 1);

    const auto cubic = OneChunk(ChunkTag::MatAcubic, [](ChunkWriter& out) {
        out.writeByte(1);
        out.writeByte(2);
        out.writeShort(0x11);
        out.writeCardinal(256);
        out.writeCardinal(3);
    }).record<MatAcubic3DS>();
    EXPECT_EQ(cubic.shadeLevel + cubic.antialias, 3);
    EXPECT_EQ(cubic.flags, 0x11);
    EXPECT_EQ(cubic.mapSize, 256u);
    EXPECT_EQ(cubic.frameInterval, 3u);

    const auto info = OneChunk(ChunkTag::MeshTextureInfo, [](ChunkWriter& out) {
        out.writeWord(2);
        // Each float holds its own position, so an expected value names the place it was read
        // from. Five floats follow yTiling's predecessor up to iconScaling at 5; the matrix takes
        // 6 to 17, which makes xMatrix[11] 17, and cylIconHeight is the last, 20.
        for (int i = 0; i < 21; ++i)
            out.writeSingle(static_cast<float>(i));
    }).record<MeshTextureInfo3DS>();
    EXPECT_EQ(info.mapType, 2);
    EXPECT_EQ(info.yTiling, 1);
    EXPECT_EQ(info.iconScaling, 5);
    EXPECT_EQ(info.xMatrix[11], 17);
    EXPECT_EQ(info.cylIconHeight, 20);

    // The seven shorts count up from 1, so top is the second one stored and swapCur the last.
    const auto layout = OneChunk(ChunkTag::ViewportLayout, [](ChunkWriter& out) { shorts(out, { 1, 2, 3, 4, 5, 6, 7 }); })
                            .record<ViewportLayout3DS>();
    EXPECT_EQ(layout.top, 2);
    EXPECT_EQ(layout.swapCur, 7);

    // The seventh short is the view; -1 is the value that viewport reading turns into a camera
    // view. The name comes last because its length varies.
    const auto data = OneChunk(ChunkTag::ViewportData, [](ChunkWriter& out) {
        shorts(out, { 1, 2, 3, 4, 5, 6, -1 });
        out.writeSingle(0.5f);
        out.writePoint({ 1, 2, 3 });
        out.writeSingle(20);
        out.writeSingle(30);
        out.writeString("Камера");
    }).record<ViewportData3DS>();
    EXPECT_EQ(data.view, -1);
    EXPECT_EQ(data.zoomFactor, 0.5f);
    EXPECT_EQ(data.vertAng, 30);
    EXPECT_EQ(data.camName, "Камера");

    const auto header = OneChunk(ChunkTag::Kfhdr, [](ChunkWriter& out) {
        out.writeShort(5);
        out.writeString("сцена");
        out.writeInteger(250);
    }).record<KFHdr3DS>();
    EXPECT_EQ(header.revision, 5);
    EXPECT_EQ(header.fileName, "сцена");
    EXPECT_EQ(header.animLength, 250);

    // The two flag words are unsigned while the parent index is signed, so that it can hold -1.
    const auto node = OneChunk(ChunkTag::NodeHdr, [](ChunkWriter& out) {
        out.writeString("Опора");
        out.writeWord(0x4000);
        out.writeWord(0x2);
        out.writeShort(-1);
    }).record<NodeHdr3DS>();
    EXPECT_EQ(node.objName, "Опора");
    EXPECT_EQ(node.flags1, 0x4000);
    EXPECT_EQ(node.flags2, 0x2);
    EXPECT_EQ(node.parentIndex, -1);
}

TEST(ChunkDataTest, ListsDecodeAsManyItemsAsTheirCountSays)
{
    const auto faces = OneChunk(ChunkTag::FaceArray, [](ChunkWriter& out) {
        out.writeWord(2);
        out.writeFace({ 0, 1, 2, 7 });
        out.writeFace({ 2, 1, 3, 0 });
    }).record<FaceArray3DS>();
    ASSERT_EQ(faces.faces.size(), 2u);
    EXPECT_EQ(faces.faces[1].v3, 3);

    // A count of zero is valid and gives an empty list, not an error.
    const auto group = OneChunk(ChunkTag::MshMatGroup, [](ChunkWriter& out) {
        out.writeString("Латунь");
        out.writeWord(0);
    }).record<MshMatGroup3DS>();
    EXPECT_EQ(group.materialName, "Латунь");
    EXPECT_TRUE(group.faces.empty());

    // No count is stored: the masks fill the content, two trailing bytes are ignored.
    const auto smoothing = OneChunk(ChunkTag::SmoothGroup, [](ChunkWriter& out) {
        out.writeCardinal(1);
        out.writeCardinal(0x80000000);
        out.writeWord(0xFFFF);
    }).record<SmoothGroup3DS>();
    EXPECT_EQ(smoothing.groups, (std::vector<std::uint32_t> { 1, 0x80000000 }));

    // The six names are stored without a count, so the record always reads six strings.
    const auto boxmap = OneChunk(ChunkTag::MshBoxmap, [](ChunkWriter& out) {
        for (const char* name : { "a", "b", "c", "d", "e", "Ж" })
            out.writeString(name);
    }).record<MshBoxmap3DS>();
    EXPECT_EQ(boxmap.materials[5], "Ж");

    // The last header field is the number of keys, here 2. The first key's flags 0x1F announce all
    // five spline parameters; the second key's flags are 0, so its value follows the key header at
    // once. A rotation stores its angle before the axis: the point { 1.5, 0, 1 } and the single 0
    // read as angle 1.5, x 0, y 1, z 0.
    const auto track = OneChunk(ChunkTag::RotTrackTag, [](ChunkWriter& out) {
        out.writeTrackHeader({ 0x40, 1, 2, 2 });
        out.writeKeyHeader({ .time = 0, .rFlags = 0x1F, .tension = 1, .continuity = 2, .bias = 3, .easeTo = 4, .easeFrom = 5 });
        out.writePoint({ 0.5f, 0, 0 }), out.writeSingle(1);
        out.writeKeyHeader({ .time = 10 });
        out.writePoint({ 1.5f, 0, 1 }), out.writeSingle(0);
    }).record<RotationTrack3DS>();
    EXPECT_EQ(track.header.flags, 0x40);
    EXPECT_EQ(track.header.nu2, 2u);
    ASSERT_EQ(track.keys.size(), 2u);
    EXPECT_EQ(track.keys[0].easeFrom, 5);
    EXPECT_EQ(track.keys[1].time, 10);
    ASSERT_EQ(track.values.size(), 2u);
    EXPECT_EQ(track.values[1].angle, 1.5f);
    EXPECT_EQ(track.values[1].y, 1);

    const auto morph = OneChunk(ChunkTag::MorphTrackTag, [](ChunkWriter& out) {
        out.writeTrackHeader({ 0, 0, 0, 1 });
        out.writeKeyHeader({ .time = 3 });
        out.writeString("Цель");
    }).record<MorphTrack3DS>();
    EXPECT_EQ(morph.values, std::vector<std::string> { "Цель" });

    // Hide keys carry no value, so one key header follows directly on the other and the value list
    // stays empty although there are two keys.
    const auto hide = OneChunk(ChunkTag::HideTrackTag, [](ChunkWriter& out) {
        out.writeTrackHeader({ 0, 0, 0, 2 });
        out.writeKeyHeader({ .time = 3 });
        out.writeKeyHeader({ .time = 8 });
    }).record<HideTrack3DS>();
    EXPECT_EQ(hide.keys.size(), 2u);
    EXPECT_TRUE(hide.values.empty());
}

TEST(ChunkDataTest, UninterpretedContentIsKeptRawAndContainersHaveNoData)
{
    // The length is passed explicitly because the first byte is zero and would end a C string.
    EXPECT_EQ(OneChunk(ChunkTag::ProcData, [](ChunkWriter& out) { out.writeData("\x00\x01\x02", 3); }).record<RawData3DS>().bytes,
        (std::vector<std::uint8_t> { 0, 1, 2 }));
    EXPECT_EQ(OneChunk(static_cast<ChunkTag>(0x1234), [](ChunkWriter& out) { out.writeWord(7); }).record<RawData3DS>().bytes.size(),
        2u);
    EXPECT_EQ(OneChunk(ChunkTag::Smagic, [](ChunkWriter& out) { out.writeByte(9); }).record<RawData3DS>().bytes.size(), 1u);

    // Builds a chunk, asks for its data and reports whether it still has none. MDATA's content
    // here is a child chunk's header, which belongs to the tree and not to a record. PARENT_NAME
    // stays without data even though the file stores a string in it.
    const auto noData = [](ChunkTag tag, const std::function<void(ChunkWriter&)>& write) {
        OneChunk one(tag, write);
        one.loaded.file.readChunkData(one.chunk());
        return one.chunk().data == nullptr;
    };
    EXPECT_TRUE(noData(static_cast<ChunkTag>(0x0001), [](ChunkWriter&) { }));
    EXPECT_TRUE(noData(ChunkTag::Mdata, [](ChunkWriter& out) { out.writeHeader(ChunkTag::UseFog, 6); }));
    EXPECT_TRUE(noData(ChunkTag::XdataGroup, [](ChunkWriter& out) { out.writeWord(1); }));
    EXPECT_TRUE(noData(ChunkTag::ParentName, [](ChunkWriter& out) { out.writeString("из файла"); }));
}

TEST(ChunkDataTest, DataIsDecodedOnceUntilFreed)
{
    LoadedFile loaded(test::sceneFile());
    // PARENT_NAME is exempt because loading itself may give it data; on other chunks data at this
    // point would mean that loading had decoded them.
    visitChunkTree(*loaded.file.topChunk(), [](Chunk3DS& chunk, int) {
        EXPECT_TRUE(!chunk.data || chunk.tag == ChunkTag::ParentName) << "loading decoded " << chunkTagName(chunk.tag);
    });

    // Writing 99 into the record tells a kept record from a fresh one: a second decoding would
    // give 2.5 again. That value returns only after freeChunkData, which shows that the change
    // never reached the stream.
    Chunk3DS& scale = *findChunkInTree(loaded.file.topChunk(), ChunkTag::MasterScale);
    *loaded.file.readChunkDataAs<float>(scale) = 99;
    EXPECT_EQ(*loaded.file.readChunkDataAs<float>(scale), 99);
    freeChunkData(scale);
    EXPECT_EQ(scale.data, nullptr);
    EXPECT_EQ(*loaded.file.readChunkDataAs<float>(scale), 2.5f);
}

TEST(ChunkDataTest, TextsAreDecodedThroughTheReadersCodePage)
{
    const std::string file = test::buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) { b.stringChunk(ChunkTag::NamedObject, "Опора"); });
    // Both rounds read the same bytes, CE EF EE F0 E0 for the name. Code page 1251 turns them into
    // the Cyrillic word and 1252 into accented Latin letters, so the result depends on the
    // reader's setting alone.
    for (const auto& [codePage, name] : { std::pair { 1251, "Опора" }, std::pair { 1252, "Îïîðà" } }) {
        tk::MemoryStream stream(file);
        File3DS reader;
        reader.setCodePage(codePage);
        reader.loadFromStream(stream);
        EXPECT_EQ(*reader.readChunkDataAs<std::string>(*reader.topChunk()->firstChild()), name) << codePage;
    }
}

TEST(ChunkDataTest, DataThatDoesNotFitItsChunkIsCorrupt)
{
    const std::string corrupt = std::string(messages3ds::InvalidChunkStructure) + " (one.3ds)";
    // 64 bytes follow the chunk, so a decoder that ran past its end would find something to read
    // and succeed. The error must therefore come from the chunk's limit and not from the end of
    // the stream.
    const auto followed = [](ChunkBuilder& b) { b.chunk(ChunkTag::Kfdata, [&] { b.out().writeData(std::string(64, 'x').data(), 64); }); };
    struct Case {
        ChunkTag tag;
        std::function<void(ChunkWriter&)> write;
    };
    // Each case promises more than it stores. COLOR_F needs three floats and has one; the point
    // list announces 3 points and holds 1; the face list announces 65535 and holds none. The
    // position track's key count is the largest 32-bit number, so multiplying it by a key's size
    // in 32 bits would wrap round to something small. The scale track has its complete key header,
    // with all five parameters, but lacks the scale value after it.
    const Case cases[] = {
        { ChunkTag::ColorF, [](ChunkWriter& out) { out.writeSingle(1); } },
        { ChunkTag::PointArray, [](ChunkWriter& out) { out.writeWord(3), out.writePoint({}); } },
        { ChunkTag::PointFlagArray, [](ChunkWriter& out) { out.writeWord(2), out.writeWord(0); } },
        { ChunkTag::FaceArray, [](ChunkWriter& out) { out.writeWord(65535); } },
        { ChunkTag::TexVerts, [](ChunkWriter& out) { out.writeWord(2), out.writeTexVertex({}); } },
        { ChunkTag::MshMatGroup, [](ChunkWriter& out) { out.writeString("a"), out.writeWord(1); } },
        { ChunkTag::PosTrackTag, [](ChunkWriter& out) { out.writeTrackHeader({ 0, 0, 0, 0xFFFFFFFF }); } },
        { ChunkTag::HideTrackTag, [](ChunkWriter& out) { out.writeTrackHeader({ 0, 0, 0, 2 }), out.writeKeyHeader({}); } },
        { ChunkTag::SclTrackTag,
            [](ChunkWriter& out) { out.writeTrackHeader({ 0, 0, 0, 1 }), out.writeKeyHeader({ .rFlags = 0x1F }); } },
    };
    for (const Case& c : cases) {
        // Kept outside the try block, so that an error raised while loading is not taken for the
        // decoding error expected here.
        OneChunk one(c.tag, c.write, followed);
        try {
            one.loaded.file.readChunkData(one.chunk());
            FAIL() << chunkTagName(c.tag) << " decoded beyond its chunk";
        } catch (const Error3DS& error) {
            EXPECT_EQ(error.what(), corrupt) << chunkTagName(c.tag);
        }
        // The same chunk at the end of a file that is cut short.
        OneChunk last(c.tag, c.write);
        EXPECT_THROW(last.loaded.file.readChunkData(last.chunk()), Error3DS) << chunkTagName(c.tag);
    }
}

TEST(ChunkDataTest, DataEndsWhereTheWalkCutItsChunkShort)
{
    // Each chunk claims 40 bytes more than its mesh holds; the material after the mesh is not
    // its data.
    const auto cutShort = [](ChunkTag tag, const std::function<void(ChunkWriter&)>& write, std::uint32_t dataBytes) {
        // The length is written by hand: 6 bytes of header, the real data and 40 bytes too many.
        // dataBytes must match what `write` puts out, or the excess is no longer 40. The enclosing
        // mesh is written with its true length and so is the limit that holds.
        return test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(ChunkTag::NTriObject, [&] {
                b.out().writeHeader(tag, 6 + dataBytes + 40);
                write(b.out());
            });
            b.chunk(ChunkTag::MatEntry, [&] { b.stringChunk(ChunkTag::MatName, "Соседний материал"); });
        });
    };
    const auto claimed = [](LoadedFile& loaded) -> Chunk3DS& {
        return *loaded.file.topChunk()->firstChild()->firstChild();
    };

    // Two points need 24 bytes after the count, but the mesh ends after 12. The 14 data bytes are
    // the count's 2 and one point's 12.
    LoadedFile points(
        cutShort(ChunkTag::PointArray, [](ChunkWriter& out) { out.writeWord(2), out.writePoint({ 1, 2, 3 }); }, 14));
    EXPECT_THROW(points.file.readChunkData(claimed(points)), Error3DS);

    // The name has no zero byte, so the end of the mesh must stop it; otherwise it would run on
    // into the material's header.
    LoadedFile name(cutShort(ChunkTag::NamedObject, [](ChunkWriter& out) { out.writeData("Pin", 3); }, 3));
    EXPECT_EQ(*name.file.readChunkDataAs<std::string>(claimed(name)), "Pin");

    LoadedFile raw(cutShort(ChunkTag::ProcData, [](ChunkWriter& out) { out.writeData("\x01\x02", 2); }, 2));
    EXPECT_EQ(raw.file.readChunkDataAs<RawData3DS>(claimed(raw))->bytes, (std::vector<std::uint8_t> { 1, 2 }));

    // A copy of the tree reads within the same bounds.
    std::unique_ptr<Chunk3DS> copy = cloneChunkTree(raw.file.topChunk());
    // Freed before the copy is read, so that the copy cannot borrow the original's record. By its
    // claimed length it would read 42 bytes; the limit it carries over leaves 2.
    freeChunkData(claimed(raw));
    Chunk3DS& copied = *copy->firstChild()->firstChild();
    EXPECT_EQ(raw.file.readChunkDataAs<RawData3DS>(copied)->bytes.size(), 2u);
}

TEST(ChunkDataTest, DataReachingBeyondTheStreamRaisesTheReadError)
{
    // Files cut short inside the data of their last chunk, whose length claims a little or
    // very much more than the file holds; nothing of that length is allocated.
    for (std::uint32_t claimed : { 994u, 0xFFFFFFF0u }) {
        for (ChunkTag tag : { ChunkTag::ProcData, ChunkTag::PointArray, ChunkTag::SmoothGroup }) {
            ChunkBuilder b;
            b.out().writeHeader(ChunkTag::M3dmagic, claimed + 6);
            b.out().writeHeader(tag, claimed);
            // As a little-endian count these bytes say 40 points, or 480 bytes. That fits the 988
            // content bytes of the smaller claim, so the chunk's limit raises no objection and the
            // end of the stream is what stops the reading.
            b.out().writeData("\x28\x00", 2);
            LoadedFile cut(b.bytes());
            EXPECT_THROW(cut.file.readChunkData(*cut.file.topChunk()->firstChild()), tk::ReadError)
                << chunkTagName(tag) << ' ' << claimed;
        }
    }
}

TEST(ChunkDataTest, AStringWithoutItsZeroByteEndsWithItsChunk)
{
    // The string stops after four bytes, so the next chunk must still be found at its proper
    // place. The name also uses up the whole content, which leaves no room for a child.
    OneChunk one(ChunkTag::NamedObject, [](ChunkWriter& out) { out.writeData("Name", 4); },
        [](ChunkBuilder& b) { b.stringChunk(ChunkTag::MatName, "next"); });
    EXPECT_EQ(one.record<std::string>(), "Name");
    EXPECT_EQ(*one.loaded.file.readChunkDataAs<std::string>(*one.chunk().sibling()), "next");
    EXPECT_EQ(one.chunk().firstChild(), nullptr);

    // Strings that find no bytes left are empty.
    const auto boxmap = OneChunk(ChunkTag::MshBoxmap, [](ChunkWriter& out) { out.writeString("only"); }).record<MshBoxmap3DS>();
    EXPECT_EQ(boxmap.materials[0], "only");
    EXPECT_EQ(boxmap.materials[5], "");
}

TEST(ChunkDataTest, InitChunkDataGivesAZeroedRecordOfTheTagsType)
{
    // Made without a file or a size: the tag alone decides the record's type.
    Chunk3DS color(ChunkTag::ColorF);
    ASSERT_NE(initChunkData(color), nullptr);
    EXPECT_EQ(color.dataAs<Color3DS>()->g, 0);

    Chunk3DS raw(ChunkTag::ProcData);
    // The size includes the 6-byte header, so 10 leaves four content bytes, all zero.
    raw.size = 10;
    ASSERT_NE(initChunkData(raw), nullptr);
    EXPECT_EQ(raw.dataAs<RawData3DS>()->bytes, std::vector<std::uint8_t>(4));

    for (ChunkTag tag : { ChunkTag::NamedObject, ChunkTag::Mdata, ChunkTag::ProcData }) {
        Chunk3DS none(tag);
        // A size of 6 means no content. Each chunk is given a record first, to show that
        // initChunkData drops the old one even when it creates nothing in its place.
        none.size = 6;
        none.data = std::make_unique<ChunkData>(1.0f);
        EXPECT_EQ(initChunkData(none), nullptr) << chunkTagName(tag);
        EXPECT_EQ(none.data, nullptr);
    }
}

} // namespace
} // namespace engine
