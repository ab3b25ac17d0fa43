/*
 * Turns a chunk's content into the record its tag calls for, or makes an unfilled record for a
 * chunk that has no content to read. Decoding takes the empty record for the tag, moves the shared
 * input to the content, and has the filler read the fields in file order. Fixed-size values and
 * counts are checked against the chunk's end and the stream's end before they are read or given
 * memory, so a wrong length ends in an error from the input. Decoding moves the input and does not
 * put it back.
 */
#include "engine/formats3ds/reader/ChunkDecoder.h"

#include "engine/formats3ds/reader/ChunkInput.h"
#include "engine/formats3ds/reader/ChunkLayout.h"
#include "toolkit/base/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace {

// Reads the parts of one record, never beyond the chunk's end.
class RecordReader {
public:
    RecordReader(ChunkInput& input, std::int64_t end, int codePage) : m_input(input), m_end(end), m_codePage(codePage) { }

    ChunkInput& input() { return m_input; }
    std::int64_t bytesLeft() const { return m_end - m_input.position(); }

    // Fails unless `bytes` more bytes lie inside the chunk, and then inside the stream.
    void require(std::int64_t bytes)
    {
        // The chunk's end is tested first, so a value that overruns its chunk is reported as bad
        // structure even if the stream is too short as well. At position 100 with the end at 110,
        // asking for 12 bytes gives 112 and fails that way.
        const std::int64_t wanted = m_input.position() + bytes;
        if (wanted > m_end)
            m_input.raiseInvalidStructure();
        if (wanted > m_input.size())
            m_input.raiseReadError();
    }

    // A count of items of at least `itemBytes` bytes each, checked against what is left.
    std::int64_t count(std::int64_t stored, std::int64_t itemBytes)
    {
        // This runs before the caller sizes its list. A count of 1000 two-byte items with 50 bytes
        // left fails here without memory being taken for it.
        require(stored * itemBytes);
        return stored;
    }

    // The chunk's end is passed as the limit of the search for the closing zero. The bytes are in
    // the file's code page and the record keeps UTF-8.
    std::string text() { return tk::ansiToUtf8(m_input.readBytesToZero(m_end), m_codePage); }

private:
    ChunkInput& m_input;
    std::int64_t m_end;
    int m_codePage;
};

// The least number of bytes a value of the type takes in a file.
template <class Value>
constexpr std::int64_t storedSize()
{
    // An empty string still takes its closing zero, hence 1. These sizes are lower bounds for the
    // count check; for the remaining types the size in memory must equal the size in the file, so
    // a padded struct does not fit here.
    if constexpr (std::is_same_v<Value, std::string>)
        return 1;
    else if constexpr (std::is_same_v<Value, NoValue3DS>)
        return 0;
    else
        return sizeof(Value);
}

// A single value read through the input's primitive of its type.
template <class Value>
void readValue(RecordReader& reader, Value& value)
{
    ChunkInput& in = reader.input();
    if constexpr (std::is_same_v<Value, std::string>) {
        value = reader.text();
    } else if constexpr (std::is_same_v<Value, NoValue3DS>) {
        (void)value;
    } else {
        // The primitives below are called after this check alone, so it must cover the whole
        // value. Those made of several reads use braces, which evaluate left to right and so keep
        // the file's order.
        reader.require(storedSize<Value>());
        if constexpr (std::is_same_v<Value, std::int32_t>)
            value = in.readInteger();
        else if constexpr (std::is_same_v<Value, std::uint32_t>)
            value = in.readCardinal();
        else if constexpr (std::is_same_v<Value, std::int16_t>)
            value = in.readShort();
        else if constexpr (std::is_same_v<Value, std::uint16_t>)
            value = in.readWord();
        else if constexpr (std::is_same_v<Value, std::uint8_t>)
            value = in.readByte();
        else if constexpr (std::is_same_v<Value, float>)
            value = in.readSingle();
        else if constexpr (std::is_same_v<Value, Point3DS>)
            value = in.readPoint();
        else if constexpr (std::is_same_v<Value, Face3DS>)
            value = in.readFace();
        else if constexpr (std::is_same_v<Value, TexVert3DS>)
            value = in.readTexVert();
        else if constexpr (std::is_same_v<Value, Color3DS>)
            value = { in.readSingle(), in.readSingle(), in.readSingle() };
        else if constexpr (std::is_same_v<Value, ByteColor3DS>)
            value = { in.readByte(), in.readByte(), in.readByte() };
        else if constexpr (std::is_same_v<Value, RotKey3DS>)
            value = { in.readSingle(), in.readSingle(), in.readSingle(), in.readSingle() };
        else
            static_assert(sizeof(Value) == 0, "no primitive read for this value");
    }
}

// The fold over the comma reads from left to right, so the order of the arguments is the order in
// the file. Swapping two of them shifts what each field receives.
template <class... Values>
void readValues(RecordReader& reader, Values&... values)
{
    (readValue(reader, values), ...);
}

// A uint16 count, then that many values.
template <class Value>
void readCountedList(RecordReader& reader, std::vector<Value>& list)
{
    std::uint16_t stored = 0;
    readValue(reader, stored);
    // The list gets its full size only after the count has passed. A stored 3 for two-byte values
    // needs 6 more bytes in the chunk.
    list.resize(static_cast<std::size_t>(reader.count(stored, storedSize<Value>())));
    for (Value& value : list)
        readValue(reader, value);
}

// A key header varies in length, so its flags are read ahead to learn how much to ask for. The
// input then returns to the start, because the real read takes the whole header again.
KeyHeader3DS readKeyHeader(RecordReader& reader)
{
    ChunkInput& in = reader.input();
    const std::int64_t start = in.position();
    reader.require(ChunkHeaderSize);
    in.seek(start + 4);
    // Each of the five low bits stands for one four-byte parameter that follows. Flags of 0x05
    // have two bits set, so the header needs 6 + 4 * 2 = 14 bytes; higher bits add nothing.
    const unsigned parameters = std::popcount(static_cast<unsigned>(in.readWord() & 0x1F));
    in.seek(start);
    reader.require(ChunkHeaderSize + 4 * parameters);
    return in.readKeyHeader();
}

template <class Value>
void readTrack(RecordReader& reader, KeyTrack3DS<Value>& track)
{
    reader.require(14);
    track.header = reader.input().readTrackHeader();
    // Each key takes at least a header without parameters plus its value: ten keys of a float
    // track need 10 * (6 + 4) = 100 bytes. Parameters are not known yet and are checked key by
    // key.
    const auto keys = static_cast<std::size_t>(reader.count(track.header.keyCount, ChunkHeaderSize + storedSize<Value>()));
    track.keys.reserve(keys);
    if constexpr (!std::is_same_v<Value, NoValue3DS>)
        track.values.reserve(keys);
    // Keys and values grow together, so values[i] belongs to keys[i]. A track of NoValue3DS has
    // keys only and its value list stays empty.
    for (std::size_t i = 0; i < keys; ++i) {
        track.keys.push_back(readKeyHeader(reader));
        if constexpr (!std::is_same_v<Value, NoValue3DS>)
            readValue(reader, track.values.emplace_back());
    }
}

// Fills whichever record the variant holds. The overloads for named records win over the general
// template, which takes records that are a single value. A new struct record without an overload
// would reach that template and stop the build at its static_assert.
struct RecordFiller {
    RecordReader& reader;

    template <class Value>
    void operator()(Value& value) { readValue(reader, value); }

    void operator()(Fog3DS& fog)
    {
        readValues(reader, fog.nearPlaneDist, fog.nearPlaneDensity, fog.farPlaneDist, fog.farPlaneDensity);
    }
    void operator()(DistanceCue3DS& cue)
    {
        readValues(reader, cue.nearPlaneDist, cue.nearPlaneDimming, cue.farPlaneDist, cue.farPlaneDimming);
    }
    void operator()(LayerFog3DS& fog) { readValues(reader, fog.zMin, fog.zMax, fog.density, fog.type); }
    void operator()(ViewStandard3DS& view) { readValues(reader, view.viewWidth, view.viewTargetCoord); }
    void operator()(ViewUser3DS& view)
    {
        readValues(reader, view.viewWidth, view.xyViewAngle, view.yzViewAngle, view.bankAngle, view.viewTargetCoord);
    }
    void operator()(PointArray3DS& array) { readCountedList(reader, array.points); }
    void operator()(PointFlagArray3DS& array) { readCountedList(reader, array.flags); }
    void operator()(FaceArray3DS& array) { readCountedList(reader, array.faces); }
    void operator()(MshMatGroup3DS& group)
    {
        readValue(reader, group.materialName);
        readCountedList(reader, group.faces);
    }
    void operator()(TexVerts3DS& vertices) { readCountedList(reader, vertices.coords); }
    void operator()(SmoothGroup3DS& smoothing)
    {
        // No count is stored: the masks fill the content, and trailing bytes are ignored. The
        // content must lie in the stream before the masks are allocated.
        smoothing.groups.resize(static_cast<std::size_t>(reader.count(reader.bytesLeft() / 4, 4)));
        // Content of 10 bytes gives 10 / 4 = 2 masks, and the last 2 bytes stay unread.
        for (std::uint32_t& group : smoothing.groups)
            readValue(reader, group);
    }
    void operator()(MeshMatrix3DS& matrix)
    {
        for (float& element : matrix.elements)
            readValue(reader, element);
    }
    // The matrix lies between two runs of single fields, so the three reads must stay in this
    // order.
    void operator()(MeshTextureInfo3DS& info)
    {
        readValues(reader, info.mapType, info.xTiling, info.yTiling, info.iconPos, info.iconScaling);
        for (float& element : info.xMatrix)
            readValue(reader, element);
        readValues(reader, info.iconWidth, info.iconHeight, info.cylIconHeight);
    }
    void operator()(RawData3DS& raw)
    {
        const std::int64_t size = reader.bytesLeft();
        // The size comes from the chunk's end, so what this adds is the test against the stream,
        // made before the buffer is allocated.
        reader.require(size);
        raw.bytes.resize(static_cast<std::size_t>(size));
        reader.input().read(raw.bytes.data(), raw.bytes.size());
    }
    // No count is stored; as many names are read as the record has places.
    void operator()(MshBoxmap3DS& boxmap)
    {
        for (std::string& material : boxmap.materials)
            readValue(reader, material);
    }
    void operator()(DlSpotlight3DS& spot) { readValues(reader, spot.spotLightTarg, spot.hotspotAngle, spot.falloffAngle); }
    void operator()(DlLocalShadow3DS& shadow)
    {
        readValues(reader, shadow.localShadowBias, shadow.localShadowFilter, shadow.localShadowMapSize);
    }
    void operator()(NCamera3DS& camera)
    {
        readValues(reader, camera.cameraPos, camera.targetPos, camera.cameraBank, camera.cameraFocalLength);
    }
    void operator()(CamRanges3DS& ranges) { readValues(reader, ranges.nearPlane, ranges.farPlane); }
    void operator()(ViewportLayout3DS& layout)
    {
        readValues(reader, layout.form, layout.top, layout.ready, layout.wState, layout.swapWS, layout.swapPort,
            layout.swapCur);
    }
    void operator()(ViewportData3DS& data)
    {
        readValues(reader, data.flags, data.axisLockout, data.winXPos, data.winYPos, data.winWidth, data.winHeight,
            data.view, data.zoomFactor, data.center, data.horizAng, data.vertAng, data.camName);
    }
    void operator()(ViewportSize3DS& size) { readValues(reader, size.xPos, size.yPos, size.width, size.height); }
    void operator()(MatAcubic3DS& cubic)
    {
        readValues(reader, cubic.shadeLevel, cubic.antialias, cubic.flags, cubic.mapSize, cubic.frameInterval);
    }
    void operator()(KFSeg3DS& segment) { readValues(reader, segment.first, segment.last); }
    // The file name has no fixed length, so the field after it can only be found by reading in
    // order.
    void operator()(KFHdr3DS& header) { readValues(reader, header.revision, header.fileName, header.animLength); }
    void operator()(NodeHdr3DS& header)
    {
        readValues(reader, header.objName, header.flags1, header.flags2, header.parentIndex);
    }
    void operator()(BoundBox3DS& box) { readValues(reader, box.min, box.max); }
    template <class Value>
    void operator()(KeyTrack3DS<Value>& track) { readTrack(reader, track); }
};

} // namespace

std::unique_ptr<ChunkData> decodeChunkData(ChunkInput& input, const Chunk3DS& chunk, int codePage)
{
    std::optional<ChunkData> record = emptyRecordOf(chunk.tag);
    // The cut length is preferred, as it keeps the reader inside the parent; the stored one serves
    // when the former is 0.
    const std::int64_t length = chunk.lengthInFile ? chunk.lengthInFile : chunk.size;
    // A tag without a record gives null, and so does raw data without content. Other records go on
    // even when empty: a smoothing chunk with no content gives a record with no masks.
    if (!record || (std::holds_alternative<RawData3DS>(*record) && length <= ChunkHeaderSize))
        return nullptr;
    // The sum is made in 64 bits, so a position near the 32-bit limit does not wrap.
    const std::int64_t start = std::int64_t { chunk.position } + ChunkHeaderSize;
    input.seek(start);
    // A length shorter than the header would put the end before the content. At position 100 with
    // length 4 the content starts at 106 and the end would be 104; taking the larger leaves 0
    // bytes, never a negative number.
    RecordReader reader(input, std::max(start, std::int64_t { chunk.position } + length), codePage);
    // The record is still local here, so an error while reading discards it and leaves the chunk
    // as it was.
    std::visit(RecordFiller { reader }, *record);
    return std::make_unique<ChunkData>(std::move(*record));
}

ChunkData* initChunkData(Chunk3DS& chunk)
{
    // Old data goes first, so a null result also means that the chunk holds none.
    chunk.data.reset();
    std::optional<ChunkData> record = emptyRecordOf(chunk.tag);
    if (!record || std::holds_alternative<std::string>(*record))
        return nullptr;
    if (auto* raw = std::get_if<RawData3DS>(&*record)) {
        // Without this test a size of 4 would give -2, which becomes a huge count in the resize. A
        // size of 20 gives 14 zero bytes.
        if (chunk.size <= ChunkHeaderSize)
            return nullptr;
        raw->bytes.resize(chunk.size - ChunkHeaderSize);
    }
    chunk.data = std::make_unique<ChunkData>(std::move(*record));
    // The chunk keeps ownership; the pointer is good until its data is replaced or freed.
    return chunk.data.get();
}

} // namespace engine
