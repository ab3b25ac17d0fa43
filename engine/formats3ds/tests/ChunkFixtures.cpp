/*
 * Builds 3DS files in memory as test input, from single chunks up to whole scenes, and loads such
 * bytes back for checking. Nesting comes from ChunkBuilder::chunk(): the body callback runs
 * between writing a header and filling in its length, so a callback inside a callback becomes a
 * chunk inside a chunk. The scene helpers append at the builder's current position, and b.out()
 * writes to the same stream, so raw values and child chunks can alternate in file order. The
 * fixtures combine these helpers under a top chunk through buildFile() or, where the claimed
 * lengths matter, with headers written by hand.
 */
#include "ChunkFixtures.h"

#include "engine/formats3ds/Error3DS.h"

namespace engine::test {

// The length is unknown until the body has run, so the header goes out with 0 and finishHeader()
// patches it from the two positions, then leaves the writer at the chunk's end. The length counts
// the header's own six bytes: an empty chunk gets 6, a chunk with one short gets 8. An inner chunk
// is finished before the outer one takes its end position, which is what makes the outer length
// cover its children.
void ChunkBuilder::chunk(ChunkTag tag, const std::function<void()>& body)
{
    const std::int64_t start = m_writer.position();
    m_writer.writeHeader(tag, 0);
    // Calling an empty std::function throws, so a chunk without a body must skip the call.
    if (body)
        body();
    m_writer.finishHeader(start, m_writer.position());
}

// The text is stored in the fixtures' code page with a closing zero byte, so "ab" makes a chunk of
// 6 + 3 = 9 bytes.
void ChunkBuilder::stringChunk(ChunkTag tag, std::string_view text)
{
    chunk(tag, [&] { m_writer.writeString(text); });
}

void ChunkBuilder::shortChunk(ChunkTag tag, std::int16_t value)
{
    chunk(tag, [&] { m_writer.writeShort(value); });
}

void ChunkBuilder::integerChunk(ChunkTag tag, std::int32_t value)
{
    chunk(tag, [&] { m_writer.writeInteger(value); });
}

void ChunkBuilder::floatChunk(ChunkTag tag, float value)
{
    chunk(tag, [&] { m_writer.writeSingle(value); });
}

// A colour of three singles has the same layout as a point, so writePoint() serves for both; the
// chunk is 6 + 12 = 18 bytes long.
void ChunkBuilder::colorChunk(ChunkTag tag, float r, float g, float b)
{
    chunk(tag, [&] { m_writer.writePoint({ r, g, b }); });
}

void ChunkBuilder::byteColorChunk(ChunkTag tag, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    chunk(tag, [&] {
        m_writer.writeByte(red);
        m_writer.writeByte(green);
        m_writer.writeByte(blue);
    });
}

void ChunkBuilder::pointChunk(ChunkTag tag, Point3DS point)
{
    chunk(tag, [&] { m_writer.writePoint(point); });
}

// The ID and the parent link are separate: a child names its parent by the number given here as
// `id`, with -1 for no parent in these fixtures. Nothing checks that the parent exists, so a
// fixture may point anywhere.
void ChunkBuilder::node(ChunkTag tag, int id, std::string_view name, std::int16_t parent, const std::function<void()>& body,
    std::uint16_t flags1, std::uint16_t flags2)
{
    chunk(tag, [&] {
        // `id` is an int so that a negative value can mean "leave the chunk out"; others are cut
        // to 16 bits and should stay within 0 to 32767.
        if (id >= 0)
            shortChunk(ChunkTag::NodeId, static_cast<std::int16_t>(id));
        chunk(ChunkTag::NodeHdr, [&] {
            m_writer.writeString(name);
            m_writer.writeWord(flags1);
            m_writer.writeWord(flags2);
            // The parent comes last in the header, after both flag words, although it precedes
            // them in the parameter list.
            m_writer.writeShort(parent);
        });
        if (body)
            body();
    });
}

// The key count in the track header is taken from `keys`, so the two cannot disagree. `value` gets
// the key's index and must write that key's data straight to the builder's writer; without it the
// track holds key headers alone, as the hide track in writeKeyFramer() does. With no keys, the
// chunk is 6 bytes of chunk header and 14 of track header.
void ChunkBuilder::track(ChunkTag tag, const std::vector<KeyHeader3DS>& keys, const std::function<void(int key)>& value,
    std::uint16_t flags)
{
    chunk(tag, [&] {
        m_writer.writeTrackHeader({ flags, 0, 0, static_cast<std::uint32_t>(keys.size()) });
        for (std::size_t i = 0; i < keys.size(); ++i) {
            m_writer.writeKeyHeader(keys[i]);
            if (value)
                value(static_cast<int>(i));
        }
    });
}

// Nothing is added to the bytes, not even a count, so an empty vector gives a bare header of
// length 6.
void ChunkBuilder::rawChunk(ChunkTag tag, const std::vector<std::uint8_t>& bytes)
{
    chunk(tag, [&] { m_writer.writeData(bytes.data(), bytes.size()); });
}

// The count is a 16-bit word ahead of the points, so a list must stay within 65535 points for the
// count to match what follows. Two points make a chunk of 6 + 2 + 24 = 32 bytes.
void ChunkBuilder::pointArrayChunk(const std::vector<Point3DS>& points)
{
    chunk(ChunkTag::PointArray, [&] {
        m_writer.writeWord(static_cast<std::uint16_t>(points.size()));
        for (const Point3DS& point : points)
            m_writer.writePoint(point);
    });
}

void ChunkBuilder::texVertsChunk(const std::vector<TexVert3DS>& coords)
{
    chunk(ChunkTag::TexVerts, [&] {
        m_writer.writeWord(static_cast<std::uint16_t>(coords.size()));
        for (const TexVert3DS& coord : coords)
            m_writer.writeTexVertex(coord);
    });
}

// Material groups and smoothing masks belong inside the face array, behind the last face.
// `children` therefore runs before the chunk is closed, so that the array's length covers them
// too.
void ChunkBuilder::faceArrayChunk(const std::vector<Face3DS>& faces, const std::function<void()>& children)
{
    chunk(ChunkTag::FaceArray, [&] {
        m_writer.writeWord(static_cast<std::uint16_t>(faces.size()));
        for (const Face3DS& face : faces)
            m_writer.writeFace(face);
        if (children)
            children();
    });
}

// `faces` holds indices into the faces of the enclosing face array, and `material` must match a
// material's name for the two to be linked. Neither is checked here.
void ChunkBuilder::materialGroupChunk(std::string_view material, const std::vector<std::uint16_t>& faces)
{
    chunk(ChunkTag::MshMatGroup, [&] {
        m_writer.writeString(material);
        m_writer.writeWord(static_cast<std::uint16_t>(faces.size()));
        for (std::uint16_t face : faces)
            m_writer.writeWord(face);
    });
}

// No count is stored: the number of masks follows from the chunk's length alone. Three masks give
// 6 + 12 = 18 bytes, and (18 - 6) / 4 leads back to 3.
void ChunkBuilder::smoothGroupChunk(const std::vector<std::uint32_t>& masks)
{
    chunk(ChunkTag::SmoothGroup, [&] {
        for (std::uint32_t mask : masks)
            m_writer.writeCardinal(mask);
    });
}

// The name is bare text directly after the object's header, so it has to be written before the
// mesh chunk. `body` goes straight to chunk(), and an empty one gives a mesh chunk without
// contents.
void ChunkBuilder::meshObject(std::string_view name, const std::function<void()>& body)
{
    chunk(ChunkTag::NamedObject, [&] {
        m_writer.writeString(name);
        chunk(ChunkTag::NTriObject, body);
    });
}

// The bytes are taken after chunk() has returned, because only then does the top header carry its
// real length.
std::string buildFile(ChunkTag tag, const std::function<void(ChunkBuilder&)>& body)
{
    ChunkBuilder builder;
    builder.chunk(tag, [&] { body(builder); });
    return builder.bytes();
}

// The stream's name and the code page are set before loading, so that both are in place for errors
// raised and texts decoded on the way. The stream is a member declared ahead of the file, hence it
// is constructed first and destroyed last.
LoadedFile::LoadedFile(std::string_view bytes, const std::string& name) : stream(bytes)
{
    stream.setName(name);
    file.setCodePage(FixtureCodePage);
    file.loadFromStream(stream);
}

// Only Error3DS is turned into text. Another kind of exception passes through to the test, so it
// cannot be mistaken for an expected message.
std::string error3DSMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error3DS& error) {
        return error.what();
    }
    return "no error";
}

namespace {

// Shared by sceneFile() and projectFile(), so a changed value here shows up in both.
void writeEditorSettings(ChunkBuilder& b)
{
    ChunkWriter& out = b.out();
    b.integerChunk(ChunkTag::MeshVersion, 3);
    b.floatChunk(ChunkTag::MasterScale, 2.5f);
    b.floatChunk(ChunkTag::LoShadowBias, 0.25f);
    b.shortChunk(ChunkTag::ShadowMapSize, 1024);
    // The two colours differ, pure red as bytes and pure green as singles, so a loaded result
    // shows which of the two it came from.
    b.chunk(ChunkTag::AmbientLight, [&] {
        b.byteColorChunk(ChunkTag::Color24, 255, 0, 0);
        b.colorChunk(ChunkTag::LinColorF, 0, 1, 0);
    });
    b.chunk(ChunkTag::SolidBgnd, [&] { b.colorChunk(ChunkTag::ColorF, 0.1f, 0.2f, 0.3f); });
    // A switch has no data; its presence is the whole message, and its length is 6.
    b.chunk(ChunkTag::UseSolidBgnd);
    b.chunk(ChunkTag::VGradient, [&] {
        out.writeSingle(0.75f);
        b.colorChunk(ChunkTag::ColorF, 1, 1, 1);
        b.colorChunk(ChunkTag::ColorF, 0.5f, 0.5f, 0.5f);
    });
    // writePoint() is used as shorthand for three singles in a row here, so four singles precede
    // the colour. The layer fog and the distance cue below do the same.
    b.chunk(ChunkTag::Fog, [&] {
        out.writePoint({ 1, 0.5f, 200 });
        out.writeSingle(0.75f);
        b.colorChunk(ChunkTag::ColorF, 0.5f, 0.5f, 0.5f);
    });
    b.chunk(ChunkTag::LayerFog, [&] {
        out.writePoint({ -10, 50, 0.25f });
        out.writeCardinal(0x100002);
        b.colorChunk(ChunkTag::ColorF, 0.25f, 0.5f, 1);
    });
    b.chunk(ChunkTag::DistanceCue, [&] {
        out.writePoint({ 0, 0, 500 });
        out.writeSingle(50);
        b.chunk(ChunkTag::DcueBgnd);
    });
    b.chunk(ChunkTag::UseDistanceCue);
}

// The fixed part is 38 bytes: seven shorts (14), then a single, a point and two singles (24). The
// camera's name follows, and an empty one still takes its zero byte.
void writeViewportData(ChunkBuilder& b, std::int16_t view, std::string_view camera)
{
    b.chunk(ChunkTag::ViewportData3, [&] {
        ChunkWriter& out = b.out();
        // Every element is spelled out as std::int16_t because `view` is one, and the list's type
        // can be deduced only from elements of the same type.
        for (std::int16_t value : { std::int16_t { 0x21 }, std::int16_t { 0 }, std::int16_t { 10 }, std::int16_t { 20 },
                 std::int16_t { 320 }, std::int16_t { 240 }, view })
            out.writeShort(value);
        out.writeSingle(1.5f);
        out.writePoint({ 1, 2, 3 });
        out.writeSingle(30);
        out.writeSingle(-15);
        out.writeString(camera);
    });
}

// Seven shorts of the layout's own come first, then the child chunks. The second viewport names
// "Camera01", which writeLightAndCamera() defines; in projectFile(), which has no objects, that
// name refers to nothing in the file.
void writeViewportLayout(ChunkBuilder& b)
{
    b.chunk(ChunkTag::ViewportLayout, [&] {
        for (std::int16_t value : { 0, 1, 1, 0, 0, 0, 0 })
            b.out().writeShort(value);
        b.chunk(ChunkTag::ViewportSize, [&] {
            for (std::uint16_t value : { 0, 0, 640, 480 })
                b.out().writeWord(value);
        });
        writeViewportData(b, 7, "");
        writeViewportData(b, -1, "Camera01");
    });
}

// Percentages and colours are not stored directly but as child chunks of the setting they belong
// to, which is why a plain shininess of 40 needs two levels.
void writeMaterial(ChunkBuilder& b, std::string_view name)
{
    b.chunk(ChunkTag::MatEntry, [&] {
        b.stringChunk(ChunkTag::MatName, name);
        b.chunk(ChunkTag::MatDiffuse, [&] { b.byteColorChunk(ChunkTag::Color24, 200, 150, 50); });
        b.chunk(ChunkTag::MatShininess, [&] { b.shortChunk(ChunkTag::IntPercentage, 40); });
        b.chunk(ChunkTag::MatTexmap, [&] {
            b.shortChunk(ChunkTag::IntPercentage, 100);
            b.stringChunk(ChunkTag::MatMapname, "brass.bmp");
            b.chunk(ChunkTag::MatMapTiling, [&] { b.out().writeWord(0x3); });
            b.floatChunk(ChunkTag::MatMapUscale, 2);
        });
    });
}

// Writes a mesh of one triangle by hand. The counts are literals here, so adding a point, face or
// texture vertex means changing the word in front of it as well.
void writeMesh(ChunkBuilder& b, std::string_view name)
{
    ChunkWriter& out = b.out();
    b.chunk(ChunkTag::NamedObject, [&] {
        out.writeString(name);
        b.chunk(ChunkTag::NTriObject, [&] {
            b.chunk(ChunkTag::PointArray, [&] {
                out.writeWord(3);
                out.writePoint({ 0, 0, 0 });
                out.writePoint({ 1, 0, 0 });
                out.writePoint({ 0, 1, 0.5f });
            });
            b.chunk(ChunkTag::PointFlagArray, [&] {
                out.writeWord(1);
                out.writeWord(7);
            });
            // The face uses points 0, 1 and 2 and carries flag word 0x6. The group puts face 0
            // into "Латунь", the name sceneFile() gives its material; renaming one without the
            // other breaks the link.
            b.chunk(ChunkTag::FaceArray, [&] {
                out.writeWord(1);
                out.writeFace({ 0, 1, 2, 0x6 });
                b.chunk(ChunkTag::MshMatGroup, [&] {
                    out.writeString("Латунь");
                    out.writeWord(1);
                    out.writeWord(0);
                });
                b.chunk(ChunkTag::SmoothGroup, [&] { out.writeCardinal(1); });
            });
            b.chunk(ChunkTag::TexVerts, [&] {
                out.writeWord(3);
                out.writeTexVertex({ 0, 0 });
                out.writeTexVertex({ 1, 0 });
                out.writeTexVertex({ 0, 1 });
            });
            // Twelve singles: three unit rows, then 10, 20, 30 as the last row.
            b.chunk(ChunkTag::MeshMatrix, [&] {
                for (float value : { 1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30 })
                    out.writeSingle(value);
            });
            b.chunk(ChunkTag::MeshColor, [&] { out.writeByte(5); });
        });
    });
}

// The names "Lamp" and "Camera01" are used again by the nodes in writeKeyFramer(), and "Camera01"
// by a viewport, so they have to change together.
void writeLightAndCamera(ChunkBuilder& b)
{
    ChunkWriter& out = b.out();
    b.chunk(ChunkTag::NamedObject, [&] {
        out.writeString("Lamp");
        b.chunk(ChunkTag::NDirectLight, [&] {
            out.writePoint({ 0, 0, 10 });
            b.colorChunk(ChunkTag::ColorF, 1, 1, 1);
            // The cone's singles are 30 and 45, the same values that the spot light node's hot and
            // fall tracks hold at time 0.
            b.chunk(ChunkTag::DlSpotlight, [&] {
                out.writePoint({ 0, 0, 0 });
                out.writeSingle(30);
                out.writeSingle(45);
                b.chunk(ChunkTag::DlLocalShadow2, [&] {
                    out.writeSingle(1);
                    out.writeSingle(3);
                    out.writeShort(512);
                });
                b.floatChunk(ChunkTag::DlSpotRoll, 15);
            });
            b.floatChunk(ChunkTag::DlMultiplier, 1.5f);
        });
    });
    b.chunk(ChunkTag::NamedObject, [&] {
        out.writeString("Camera01");
        b.chunk(ChunkTag::NCamera, [&] {
            out.writePoint({ 0, -100, 50 });
            out.writePoint({ 0, 0, 0 });
            out.writeSingle(0);
            out.writeSingle(50);
            b.chunk(ChunkTag::CamRanges, [&] {
                out.writeSingle(1);
                out.writeSingle(1000);
            });
        });
    });
}

// The nodes have IDs 0 to 4, and their parents refer to these: node 1 hangs below node 0, and the
// spot light's node 4 below node 1. Names tie nodes to the objects of the editor section, so
// "Двигатель" must match the mesh that sceneFile() writes.
void writeKeyFramer(ChunkBuilder& b)
{
    ChunkWriter& out = b.out();
    b.chunk(ChunkTag::Kfdata, [&] {
        b.chunk(ChunkTag::Kfhdr, [&] {
            out.writeShort(5);
            out.writeString("scene");
            out.writeInteger(100);
        });
        b.chunk(ChunkTag::Kfseg, [&] {
            out.writeInteger(0);
            out.writeInteger(100);
        });
        b.integerChunk(ChunkTag::Kfcurtime, 10);
        b.node(ChunkTag::ObjectNodeTag, 0, "Двигатель", -1, [&] {
            b.pointChunk(ChunkTag::Pivot, { 0.5f, 0.5f, 0 });
            b.chunk(ChunkTag::Boundbox, [&] {
                out.writePoint({ 0, 0, 0 });
                out.writePoint({ 1, 1, 0.5f });
            });
            // Flags 0x5 set bits 0 and 2, so the second key header stores tension and bias and
            // grows from 6 to 14 bytes. The value is (0, 0, key * 10), giving height 0 at time 0
            // and 10 at time 50. Together the track takes 14 + (6 + 12) + (14 + 12) = 58 bytes of
            // data.
            b.track(ChunkTag::PosTrackTag, { { .time = 0 }, { .time = 50, .rFlags = 0x5, .tension = 0.5f, .bias = -0.25f } },
                [&](int key) { out.writePoint({ 0, 0, key * 10.0f }); });
            b.track(ChunkTag::RotTrackTag, { { .time = 0 } }, [&](int) {
                out.writeSingle(1.5f);
                out.writePoint({ 0, 0, 1 });
            });
            b.track(ChunkTag::SclTrackTag, { { .time = 0 } }, [&](int) { out.writePoint({ 1, 1, 1 }); });
            b.floatChunk(ChunkTag::MorphSmooth, 30);
        }, 0x4018, 0x3);
        b.node(ChunkTag::ObjectNodeTag, 1, "$$$DUMMY", 0, [&] {
            b.stringChunk(ChunkTag::InstanceName, "Группа");
            // No value callback: a hide key is its header alone. Flags 0x18 set bits 3 and 4, for
            // the two ease parameters given.
            b.track(ChunkTag::HideTrackTag, { { .time = 10 }, { .time = 20, .rFlags = 0x18, .easeTo = 1, .easeFrom = 2 } });
            b.track(ChunkTag::MorphTrackTag, { { .time = 0 } }, [&](int) { out.writeString("Двигатель"); });
        });
        b.node(ChunkTag::CameraNodeTag, 2, "Camera01", -1, [&] {
            b.track(ChunkTag::PosTrackTag, { { .time = 0 } }, [&](int) { out.writePoint({ 0, -100, 50 }); });
            b.track(ChunkTag::FovTrackTag, { { .time = 0 } }, [&](int) { out.writeSingle(48); });
            b.track(ChunkTag::RollTrackTag, { { .time = 0 } }, [&](int) { out.writeSingle(0); });
        });
        // A camera and its target are two nodes with the same name; the tag tells them apart.
        b.node(ChunkTag::TargetNodeTag, 3, "Camera01", -1,
            [&] { b.track(ChunkTag::PosTrackTag, { { .time = 0 } }, [&](int) { out.writePoint({ 0, 0, 0 }); }); });
        b.node(ChunkTag::SpotlightNodeTag, 4, "Lamp", 1, [&] {
            b.track(ChunkTag::ColTrackTag, { { .time = 0 } }, [&](int) { out.writePoint({ 1, 0.5f, 0.25f }); });
            b.track(ChunkTag::HotTrackTag, { { .time = 0 } }, [&](int) { out.writeSingle(30); });
            b.track(ChunkTag::FallTrackTag, { { .time = 0 } }, [&](int) { out.writeSingle(45); });
        });
    });
}

} // namespace

// The helpers run in file order, and the names they share tie the sections together: the material
// to the mesh's group, the objects to the key framer's nodes.
std::string sceneFile()
{
    return buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        b.integerChunk(ChunkTag::M3dVersion, 3);
        b.chunk(ChunkTag::Mdata, [&] {
            writeEditorSettings(b);
            writeViewportLayout(b);
            writeMaterial(b, "Латунь");
            writeMesh(b, "Двигатель");
            writeLightAndCamera(b);
        });
        writeKeyFramer(b);
        b.chunk(ChunkTag::XdataSection, [&] {
            b.chunk(ChunkTag::XdataEntry, [&] {
                b.stringChunk(ChunkTag::XdataAppname, "Studio");
                b.stringChunk(ChunkTag::XdataString, "значение");
            });
        });
    });
}

// Parents are given by ID, which matters for the two nodes named "Опора": the lamp's parent 12
// picks the left one, where a name would fit both.
std::string hierarchyFile()
{
    return buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        // The object consists of its name alone, since only the names and nodes count in this
        // fixture.
        b.chunk(ChunkTag::Mdata, [&] { b.stringChunk(ChunkTag::NamedObject, "Двигатель"); });
        b.chunk(ChunkTag::Kfdata, [&] {
            b.node(ChunkTag::ObjectNodeTag, 10, "Двигатель", -1);
            b.node(ChunkTag::ObjectNodeTag, 11, "Коробка", 10);
            b.node(ChunkTag::ObjectNodeTag, 12, "Опора", 11, [&] { b.stringChunk(ChunkTag::InstanceName, "левая"); });
            b.node(ChunkTag::ObjectNodeTag, 13, "Опора", 11, [&] { b.stringChunk(ChunkTag::InstanceName, "правая"); });
            b.node(ChunkTag::LightNodeTag, 14, "Лампа", 12);
        });
    });
}

std::string xdataFile()
{
    return buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        ChunkWriter& out = b.out();
        b.chunk(ChunkTag::XdataSection, [&] {
            b.chunk(ChunkTag::XdataEntry, [&] {
                b.stringChunk(ChunkTag::XdataAppname, "Планировщик");
                b.chunk(ChunkTag::XdataGroup, [&] {
                    b.chunk(ChunkTag::XdataDouble, [&] { out.writeDouble(0.125); });
                    b.chunk(ChunkTag::XdataLong, [&] { out.writeInteger(-7); });
                });
            });
            // The oversized header is written directly and not finished, so its claim of 106 stays
            // in the file. The entry around it still gets its true length, because chunk()
            // measures positions and ignores what inner headers claim.
            b.chunk(ChunkTag::XdataEntry, [&] {
                b.stringChunk(ChunkTag::XdataString, "первый");
                // A value claiming 100 bytes more than its entry holds, then one that fits.
                out.writeHeader(ChunkTag::XdataShort, 106);
                b.chunk(ChunkTag::XdataShort, [&] { out.writeShort(3); });
            });
            // The string behind tag 0x8010 is there to be noticed: if it turns up in a loaded
            // entry, reading went on past the tag.
            b.chunk(ChunkTag::XdataEntry, [&] {
                b.chunk(static_cast<ChunkTag>(0x8010), [&] { out.writeInteger(1); });
                b.stringChunk(ChunkTag::XdataString, "после конца");
            });
        });
        // Sits beside the extra-data section, not in it, so a reader that loses track of where the
        // section ends would run into it.
        b.stringChunk(ChunkTag::MatName, "после данных");
    });
}

std::string emptyChunksFile()
{
    return buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        ChunkWriter& out = b.out();
        b.chunk(ChunkTag::Mdata, [&] {
            b.chunk(ChunkTag::AmbientLight);
            b.chunk(ChunkTag::UseFog);
            // Two kinds of emptiness: this object has not even a name's zero byte (length 6),
            // while the next one stores an empty name, which is one zero byte.
            b.chunk(ChunkTag::NamedObject);
            b.chunk(ChunkTag::NamedObject, [&] {
                out.writeString("");
                b.chunk(ChunkTag::NTriObject, [&] {
                    b.chunk(ChunkTag::PointArray, [&] { out.writeWord(0); });
                    b.chunk(ChunkTag::FaceArray, [&] {
                        out.writeWord(0);
                        b.chunk(ChunkTag::MshMatGroup, [&] {
                            out.writeString("");
                            out.writeWord(0);
                        });
                        b.chunk(ChunkTag::SmoothGroup);
                    });
                });
            });
            b.chunk(ChunkTag::MatEntry);
        });
        b.chunk(ChunkTag::Kfdata, [&] {
            b.chunk(ChunkTag::ObjectNodeTag);
            // A negative ID leaves NODE_ID out, so this node has a header but no number, while the
            // one before it has neither.
            b.node(ChunkTag::ObjectNodeTag, -1, "", -1, [&] { b.track(ChunkTag::PosTrackTag, {}); });
        });
        b.chunk(static_cast<ChunkTag>(0x0001));
    });
}

// Avoids buildFile(), which would replace the top chunk's false length with the real one. The
// chunks made with chunk() in between have true lengths, so the false ones are confined to the
// three headers written by hand.
std::string overlongChunksFile()
{
    ChunkBuilder b;
    ChunkWriter& out = b.out();
    out.writeHeader(ChunkTag::M3dmagic, 0xFFFFFFFF);
    b.chunk(ChunkTag::Mdata, [&] {
        b.chunk(ChunkTag::NamedObject, [&] {
            out.writeString("Длинный");
            b.chunk(ChunkTag::NTriObject, [&] {
                // The claimed length is chosen near the 32-bit limit. This header starts at byte
                // 32 (four headers and the 8-byte name), and 32 + 0xFFFFFFF0 wraps to 16 in 32-bit
                // arithmetic, an end lying before the chunk's start.
                out.writeHeader(ChunkTag::ProcData, 0xFFFFFFF0);
                out.writeCardinal(2);
            });
        });
    });
    out.writeHeader(ChunkTag::SmoothGroup, 0xFFFFFFF0);
    out.writeCardinal(1);
    return b.bytes();
}

// The materials sit directly below the top chunk, without an editor section around them.
std::string materialLibraryFile()
{
    return buildFile(ChunkTag::Mlibmagic, [](ChunkBuilder& b) {
        writeMaterial(b, "Латунь");
        writeMaterial(b, "Steel");
    });
}

// The drawer and weld settings are siblings of the editor section, and that section holds settings
// and viewports but no objects.
std::string projectFile()
{
    return buildFile(ChunkTag::Cmagic, [](ChunkBuilder& b) {
        b.chunk(ChunkTag::Mdata, [&] {
            writeEditorSettings(b);
            writeViewportLayout(b);
        });
        b.chunk(ChunkTag::CMdrawer, [&] { b.out().writeString("meshes"); });
        b.chunk(ChunkTag::CAutoWeld, [&] { b.out().writeShort(1); });
    });
}

// Computes the lengths up front and writes the headers in a loop, so the nesting costs no
// recursion here however large `depth` is. `depth` must not be negative; with 0 the name chunk
// sits directly below the top chunk.
std::string deepFile(int depth)
{
    ChunkBuilder b;
    ChunkWriter& out = b.out();
    // The name chunk's length: its header and "Дно", three bytes in the code page plus the closing
    // zero.
    const std::uint32_t innermost = 6 + 4;
    // A chunk's length covers all headers from its own down, plus the name chunk. For depth 2 the
    // lengths are 28, 22, 16 and 10, and the file is 6 + 6 + 6 + 10 = 28 bytes long.
    out.writeHeader(ChunkTag::M3dmagic, static_cast<std::uint32_t>(6 * (depth + 1)) + innermost);
    // Counts down because the outermost chunk comes first and is the longest; odd levels get one
    // container tag and even levels the other.
    for (int level = depth; level > 0; --level)
        out.writeHeader(level % 2 ? ChunkTag::Mdata : ChunkTag::XdataSection, static_cast<std::uint32_t>(6 * level) + innermost);
    out.writeHeader(ChunkTag::NamedObject, innermost);
    out.writeString("Дно");
    return b.bytes();
}

// Builds every file anew on each call. The last entry's top chunk is a material name, a
// well-formed chunk whose tag is none of the file tags used by the other builders here.
std::vector<std::pair<std::string, std::string>> seedFiles()
{
    return {
        { "scene.3ds", sceneFile() },
        { "hierarchy.3ds", hierarchyFile() },
        { "xdata.3ds", xdataFile() },
        { "empty-chunks.3ds", emptyChunksFile() },
        { "overlong.3ds", overlongChunksFile() },
        { "objects.3ds", objectsFile() },
        { "unusual-objects.3ds", unusualObjectsFile() },
        { "repeated-names.3ds", repeatedNamesFile() },
        { "many-objects.3ds", manyObjectsFile(40) },
        { "library.mli", materialLibraryFile() },
        { "project.prj", projectFile() },
        { "deep.3ds", deepFile(500) },
        { "unknown-top.bin", buildFile(ChunkTag::MatName, [](ChunkBuilder& b) { b.out().writeString("x"); }) },
    };
}

} // namespace engine::test
