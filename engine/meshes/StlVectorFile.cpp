#include "engine/meshes/StlVectorFile.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/core/system/MemoryPrefault.h"
#include "engine/core/text/NumberParsing.h"
#include "engine/meshes/StlAsciiFacetScanner.h"
#include "engine/meshes/StlFacetWinding.h"
#include "engine/meshes/MeshObjectList.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

const tk::ClassInfo& StlVectorFile::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSTLVectorFile", &VectorFile::staticClassInfo(), {},
        [](tk::Component* owner) -> tk::Persistent* { return new StlVectorFile(owner); });
    return info;
}

namespace {

constexpr std::int64_t HeaderSize = 80;
constexpr std::int64_t CountedHeaderSize = HeaderSize + 4;
constexpr std::int64_t RecordSize = 50;
// The most facets a mesh object's lists can index (three items each).
constexpr std::int64_t MaxFacets = INT_MAX / 3;
constexpr char ExportHeader[] = "Scene3D STL export";

std::uint32_t readUint32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

float readFloat(const unsigned char* bytes) { return std::bit_cast<float>(readUint32(bytes)); }

Vector3f readPoint(const unsigned char* bytes)
{
    return { readFloat(bytes), readFloat(bytes + 4), readFloat(bytes + 8) };
}

void putUint32(unsigned char* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

void putPoint(unsigned char* bytes, const Vector3f& point)
{
    putUint32(bytes, std::bit_cast<std::uint32_t>(point.x));
    putUint32(bytes + 4, std::bit_cast<std::uint32_t>(point.y));
    putUint32(bytes + 8, std::bit_cast<std::uint32_t>(point.z));
}

std::int64_t bytesLeft(tk::Stream& stream)
{
    return std::max<std::int64_t>(stream.size() - stream.position(), 0);
}

using Facet = StlFacet;

// Writes the facet's three corners, in their order or reversed (see keepsCornerOrder), and
// three copies of its file normal.
[[gnu::always_inline]] inline void storeFacet(const Facet& facet, Vector3f* vertices, Vector3f* normals)
{
    const auto& [v1, v2, v3] = facet.corners;
    const bool keep = keepsCornerOrder(v1, v2, v3, facet.normal);
    vertices[0] = keep ? v1 : v3;
    vertices[1] = v2;
    vertices[2] = keep ? v3 : v1;
    normals[0] = normals[1] = normals[2] = facet.normal;
}

// The failure of a read, before the file's name is put in front of it.
struct ReadProblem {
    std::string text;
};

[[noreturn]] void failRead(std::string text) { throw ReadProblem { std::move(text) }; }

// The facets being read, written straight into a mesh object's lists within the room made
// beforehand; more room grows them by half. The lists' counts are set when the room grows
// and at the end.
//
// A large output's fresh pages cost more than reading and storing the facets: its room is
// offered large pages, and its pages are asked for a stretch at a time just ahead of the
// writes (each stretch still in the cache when it is written, and none beyond the facets read
// when the room was made for more).
class FacetSink {
public:
    explicit FacetSink(MeshObject& mesh) : m_vertices(mesh.vertices()), m_normals(mesh.normals()) {}

    void reserve(std::int64_t facets)
    {
        commit();
        const int items = static_cast<int>(std::min(facets, MaxFacets) * 3);
        // Every item is written before the count covers it, so the new room is not zeroed.
        withoutZeroing([items](AffineVectorList& list) { list.setCapacity(items); });
        m_room = m_vertices.capacity();
        m_vertexItems = m_vertices.list();
        m_normalItems = m_normals.list();
        const bool large = std::size_t(m_room) * sizeof(Vector3f) >= LargeRoomBytes;
        if (large)
            for (AffineVectorList* list : { &m_vertices, &m_normals })
                adviseLargePages(list->list(), std::size_t(m_room) * sizeof(Vector3f));
        m_mapped = large ? m_count : m_room;
    }

    // Inlined into the readers' loops: a facet's work is small beside a call.
    [[gnu::always_inline]] void add(const Facet& facet)
    {
        if (m_count + 3 > std::min(m_mapped, m_room))
            makeRoom();
        storeFacet(facet, m_vertexItems + m_count, m_normalItems + m_count);
        m_count += 3;
    }

    // Sets the lists' counts to the facets added and gives back the room left.
    void finish()
    {
        commit();
        m_vertices.setCapacity(m_count);
        m_normals.setCapacity(m_count);
    }

private:
    // Rooms of this size and more are mapped ahead of the writes, in stretches of this size.
    static constexpr std::size_t LargeRoomBytes = std::size_t(4) << 20;
    static constexpr int StretchItems = int((std::size_t(2) << 20) / sizeof(Vector3f));

    // Maps the next stretch of the room, or grows the room when the facet does not fit in it.
    void makeRoom()
    {
        if (m_mapped < m_room) {
            const int end = std::min(m_room, m_mapped + StretchItems);
            for (AffineVectorList* list : { &m_vertices, &m_normals })
                prefaultForWriting(list->list() + m_mapped, std::size_t(end - m_mapped) * sizeof(Vector3f));
            m_mapped = end;
        }
        if (m_count + 3 > m_room)
            grow();
    }

    void grow()
    {
        if (m_count / 3 >= MaxFacets)
            failRead("it holds more facets than a mesh can take");
        reserve(m_count / 3 + std::max(m_count / 6, 16));
    }

    void commit()
    {
        // The items were written already, so the lists must not clear them.
        withoutZeroing([this](AffineVectorList& list) { list.setCount(m_count); });
    }

    // Runs the change on both lists with their zeroing of new items turned off.
    template <class Change>
    void withoutZeroing(Change&& change)
    {
        for (AffineVectorList* list : { &m_vertices, &m_normals }) {
            const bool resets = list->setCountResetsMemory();
            list->setSetCountResetsMemory(false);
            change(*list);
            list->setSetCountResetsMemory(resets);
        }
    }

    AffineVectorList& m_vertices;
    AffineVectorList& m_normals;
    // The lists' items, where the room was made last.
    Vector3f* m_vertexItems { nullptr };
    Vector3f* m_normalItems { nullptr };
    int m_count { 0 };
    int m_room { 0 };
    // The items up to here are mapped already (or left to their first writes).
    int m_mapped { 0 };
};

void readBinary(tk::Stream& stream, FacetSink& sink)
{
    unsigned char header[CountedHeaderSize];
    if (stream.read(header, sizeof header) != sizeof header)
        failRead("the file ends inside its " + std::to_string(CountedHeaderSize) + "-byte header");
    const std::int64_t announced = readUint32(header + HeaderSize);
    // Room is made only for the records the file can hold, whatever its header announces.
    const std::int64_t held = bytesLeft(stream) / RecordSize;
    if (std::min(announced, held) > MaxFacets)
        failRead("it holds more facets than a mesh can take");
    sink.reserve(std::min(announced, held));

    constexpr std::int64_t ChunkRecords = 4096;
    // Not zeroed: only the bytes a read gives are looked at.
    const auto chunk = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(ChunkRecords * RecordSize));
    for (std::int64_t done = 0; done < announced;) {
        const std::int64_t want = std::min(ChunkRecords, announced - done);
        const std::size_t got = stream.read(chunk.get(), static_cast<std::size_t>(want * RecordSize));
        const std::int64_t whole = static_cast<std::int64_t>(got) / RecordSize;
        for (std::int64_t i = 0; i < whole; ++i) {
            const unsigned char* record = chunk.get() + i * RecordSize;
            sink.add({ readPoint(record), { readPoint(record + 12), readPoint(record + 24), readPoint(record + 36) } });
        }
        done += whole;
        if (whole < want)
            failRead("the file ends inside facet " + std::to_string(done + 1) + " of the " + std::to_string(announced)
                + " its header announces");
    }
    sink.finish();
}

// UTF-16 text (with its signature) from the stream's position, as single-byte text that keeps
// the low byte of each character; null when the stream holds no UTF-16 signature there.
std::unique_ptr<tk::MemoryStream> narrowedUtf16(tk::Stream& stream)
{
    const std::int64_t start = stream.position();
    unsigned char signature[2] {};
    const bool read = stream.read(signature, 2) == 2;
    const bool littleEndian = read && signature[0] == 0xFF && signature[1] == 0xFE;
    if (!littleEndian && !(read && signature[0] == 0xFE && signature[1] == 0xFF)) {
        stream.setPosition(start);
        return nullptr;
    }
    std::string wide(static_cast<std::size_t>(bytesLeft(stream)), '\0');
    wide.resize(stream.read(wide.data(), wide.size()));
    std::string narrow;
    narrow.reserve(wide.size() / 2);
    for (std::size_t i = 0; i + 1 < wide.size(); i += 2) {
        const unsigned char low = wide[littleEndian ? i : i + 1];
        const unsigned char high = wide[littleEndian ? i + 1 : i];
        narrow += high == 0 ? static_cast<char>(low) : '?';
    }
    return std::make_unique<tk::MemoryStream>(narrow);
}

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Whether the text starts with the keyword (upper case) in any case of its ASCII letters.
bool startsWithKeyword(std::string_view text, std::string_view keyword)
{
    if (text.size() < keyword.size())
        return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        const char c = text[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c) != keyword[i])
            return false;
    }
    return true;
}

bool isKeyword(std::string_view text, std::string_view keyword)
{
    return text.size() == keyword.size() && startsWithKeyword(text, keyword);
}

// The lines of a text stream, ended by CR LF, LF or CR and trimmed of blanks and control
// characters, with their numbers (from 1) for messages. The text is read a block at a
// time, so a large file is never held whole; a line stays valid until the next one is asked.
class LineCursor {
public:
    explicit LineCursor(tk::Stream& stream)
        : m_stream(stream)
        , m_buffer(static_cast<std::size_t>(std::clamp<std::int64_t>(bytesLeft(stream) + 1, 256, BlockSize)))
    {
        refill();
        if (std::string_view(m_buffer.data(), m_end).starts_with("\xEF\xBB\xBF"))
            m_begin = 3;
    }

    // The number of lines from the position to the end of the stream, estimated from the
    // lines of the block at hand and the bytes still to come.
    std::int64_t estimateLinesLeft()
    {
        const char* begin = m_buffer.data() + m_begin;
        const char* end = m_buffer.data() + m_end;
        std::int64_t lines = 0;
        for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
            ++lines;
        if (lines == 0)
            for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p)
                ++lines;
        const std::int64_t bytes = end - begin;
        return bytes == 0 ? 0 : lines + 1 + bytesLeft(m_stream) * (lines + 1) / bytes;
    }

    // The next line; a file that ends before it is a damaged one.
    std::string_view next(std::string_view expected)
    {
        for (;;) {
            const char* begin = m_buffer.data() + m_begin;
            const std::size_t left = m_end - m_begin;
            // The next LF and the next CR are looked for again only once passed, so that text
            // without one of them (LF or lone CR line ends) is not scanned to the block's end
            // for every line.
            const char* feed = nextOf('\n', m_feed);
            const char* ret = nextOf('\r', m_return);
            if (ret && feed && ret > feed)
                ret = nullptr;
            // A CR at the end of the block may be the first half of a CR LF.
            const bool split = ret && ret + 1 == begin + left && !m_atEnd;
            if ((feed || ret) && !split) {
                const std::size_t length = static_cast<std::size_t>((ret ? ret : feed) - begin);
                std::size_t skip = length + 1;
                if (ret && ret + 1 < begin + left && ret[1] == '\n')
                    ++skip;
                m_begin += skip;
                ++m_number;
                return trimmed({ begin, length });
            }
            if (m_atEnd) {
                if (left == 0)
                    failRead("the file ends after line " + std::to_string(m_number) + " where " + std::string(expected)
                        + " was expected");
                m_begin = m_end;
                ++m_number;
                return trimmed({ begin, left });
            }
            refill();
        }
    }

    // Whether the stream holds no further line.
    bool exhausted()
    {
        if (m_begin == m_end && !m_atEnd)
            refill();
        return m_begin == m_end;
    }

    int number() const { return m_number; }

    // The unread text of the block at hand, for matching whole facets in place.
    std::string_view unread() const { return { m_buffer.data() + m_begin, m_end - m_begin }; }

    // Passes over the first bytes of the unread text, which hold that many whole lines.
    void pass(std::size_t bytes, int lines)
    {
        m_begin += bytes;
        m_number += lines;
    }

    [[noreturn]] void failHere(const std::string& problem) const
    {
        failRead(problem + " at line " + std::to_string(m_number));
    }

private:
    static constexpr std::size_t BlockSize = 1 << 18;
    static constexpr std::size_t NotFound = SIZE_MAX - 1;
    static constexpr std::size_t NotSought = SIZE_MAX;

    // The first `wanted` byte at or after the unread bytes' start, null when none is read yet;
    // `known` caches where it is (NotSought until looked for, NotFound when absent).
    const char* nextOf(char wanted, std::size_t& known)
    {
        if (known == NotSought || (known != NotFound && known < m_begin)) {
            const auto* found = static_cast<const char*>(std::memchr(m_buffer.data() + m_begin, wanted, m_end - m_begin));
            known = found ? static_cast<std::size_t>(found - m_buffer.data()) : NotFound;
        }
        return known == NotFound ? nullptr : m_buffer.data() + known;
    }

    // Moves the unread bytes to the front and reads more behind them, growing the buffer
    // when one line fills it.
    void refill()
    {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
        m_feed = m_return = NotSought;
        if (m_end == m_buffer.size())
            m_buffer.resize(m_buffer.size() * 2);
        const std::size_t got = m_stream.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
        m_end += got;
        m_atEnd = got == 0;
    }

    tk::Stream& m_stream;
    std::vector<char> m_buffer;
    std::size_t m_begin { 0 };
    std::size_t m_end { 0 };
    // Where the next LF and the next CR are: at or after m_begin, NotFound or NotSought; below
    // m_begin they have been passed.
    std::size_t m_feed { NotSought };
    std::size_t m_return { NotSought };
    bool m_atEnd { false };
    int m_number { 0 };
};

// Splits a line into fields separated by commas or blanks; a run of blanks, with at most one
// comma in it, is one separator. Gives the number of fields, counting past the array's size.
template <std::size_t N>
std::size_t splitFields(std::string_view line, std::array<std::string_view, N>& fields)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = i;
        while (i < line.size() && line[i] != ',' && !isBlank(line[i]))
            ++i;
        if (count < N)
            fields[count] = line.substr(start, i - start);
        ++count;
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i < line.size() && line[i] == ',') {
            ++i;
            while (i < line.size() && isBlank(line[i]))
                ++i;
            if (i == line.size())
                ++count; // a comma at the end leaves an empty last field
        }
    }
    return count;
}

float numberOrZero(std::string_view text) { return strToSingleOrDefault(text, 0); }

Vector3f readNormal(const LineCursor& lines, std::string_view line)
{
    std::array<std::string_view, 5> fields;
    if (splitFields(line, fields) != fields.size())
        lines.failHere("Invalid Normal");
    return { numberOrZero(fields[2]), numberOrZero(fields[3]), numberOrZero(fields[4]) };
}

Vector3f readVertex(LineCursor& lines)
{
    const std::string_view line = lines.next("a vertex");
    std::array<std::string_view, 4> fields;
    if (splitFields(line, fields) != fields.size() || !isKeyword(fields[0], "VERTEX"))
        lines.failHere("Invalid Vertex");
    return { numberOrZero(fields[1]), numberOrZero(fields[2]), numberOrZero(fields[3]) };
}

// After a solid's "endsolid": whether another solid follows (its "solid" line read), with
// blank lines allowed before it. Any other text ends the model; it and what follows are
// ignored, as text after the last solid always is.
bool nextSolid(LineCursor& lines)
{
    while (!lines.exhausted()) {
        const std::string_view line = lines.next("solid");
        if (startsWithKeyword(line, "SOLID"))
            return true;
        if (!line.empty())
            return false;
    }
    return false;
}

// Every solid of the file goes into the one mesh object.
void readAscii(tk::Stream& stream, FacetSink& sink)
{
    const std::unique_ptr<tk::MemoryStream> narrowed = narrowedUtf16(stream);
    LineCursor lines(narrowed ? *narrowed : stream);
    if (!startsWithKeyword(lines.next("solid"), "SOLID"))
        lines.failHere("the file starts neither as binary STL nor with \"solid\"");
    // Seven lines a facet; a little room more, for a file whose facets grow longer on the way.
    const std::int64_t facets = lines.estimateLinesLeft() / UsualStlFacetLines;
    sink.reserve(facets + facets / 32 + 16);

    // A facet whose "outer loop" line is missing repeats the corners of the facet before it.
    Facet facet {};
    StlAsciiFacetScanner scanner;
    do {
        const char* expected = "facet";
        for (;;) {
            if (const std::size_t length = scanner.scan(lines.unread(), facet)) {
                lines.pass(length, UsualStlFacetLines);
                sink.add(facet);
                expected = "endsolid";
                continue;
            }
            const std::string_view line = lines.next(expected);
            if (startsWithKeyword(line, "ENDSOLID"))
                break;
            if (startsWithKeyword(line, "FACET NORMAL ")) {
                facet.normal = readNormal(lines, line);
                if (startsWithKeyword(lines.next("outer loop"), "OUTER LOOP"))
                    facet.corners = { readVertex(lines), readVertex(lines), readVertex(lines) };
                if (!startsWithKeyword(lines.next("endloop"), "ENDLOOP"))
                    lines.failHere("End of Loop Not Found");
                sink.add(facet);
            }
            if (!startsWithKeyword(lines.next("endfacet"), "ENDFACET"))
                lines.failHere("End of Facet Not found");
            expected = "endsolid";
        }
    } while (nextSolid(lines));
    sink.finish();
}

} // namespace

bool isBinaryStl(tk::Stream& stream)
{
    const std::int64_t start = stream.position();
    unsigned char header[CountedHeaderSize] {};
    const std::size_t got = stream.read(header, sizeof header);
    stream.setPosition(start);
    if (got == sizeof header) {
        const std::int64_t size = bytesLeft(stream);
        if (size == CountedHeaderSize + RecordSize * std::int64_t(readUint32(header + HeaderSize)))
            return true;
    }
    return std::none_of(header, header + HeaderSize - 1, [](unsigned char byte) { return byte >= 1 && byte <= 31; });
}

void StlVectorFile::loadFromStream(tk::Stream& stream)
{
    // The new object leaves the list again unless the whole model was read, so a failed
    // read leaves the list as it was.
    auto* mesh = new MeshObject(&meshObjects());
    mesh->setMode(MeshObjectMode::Triangles);
    FacetSink sink(*mesh);
    try {
        if (isBinaryStl(stream))
            readBinary(stream, sink);
        else
            readAscii(stream, sink);
    } catch (const ReadProblem& problem) {
        delete mesh;
        throw StlFileError("Cannot read the STL file " + sourceName(stream) + ": "
            + problem.text + ".");
    } catch (...) {
        delete mesh;
        throw;
    }
}

void StlVectorFile::saveToStream(tk::Stream& stream)
{
    const std::unique_ptr<AffineVectorList> triangles = meshObjects().extractTriangles();
    const int facets = triangles->count() / 3;

    unsigned char header[CountedHeaderSize] {};
    std::memcpy(header, ExportHeader, sizeof ExportHeader - 1);
    putUint32(header + HeaderSize, static_cast<std::uint32_t>(facets));
    stream.writeBuffer(header, sizeof header);

    constexpr int ChunkRecords = 4096;
    std::vector<unsigned char> chunk(static_cast<std::size_t>(ChunkRecords * RecordSize));
    const Vector3f* corners = triangles->list();
    for (int done = 0; done < facets;) {
        const int now = std::min(ChunkRecords, facets - done);
        std::fill(chunk.begin(), chunk.end(), 0);
        for (int i = 0; i < now; ++i) {
            unsigned char* record = chunk.data() + i * RecordSize;
            const Vector3f* p = corners + 3 * (done + i);
            putPoint(record, triangleNormal(p[0], p[1], p[2]));
            putPoint(record + 12, p[0]);
            putPoint(record + 24, p[1]);
            putPoint(record + 36, p[2]);
        }
        stream.writeBuffer(chunk.data(), static_cast<std::size_t>(now * RecordSize));
        done += now;
    }
}

} // namespace engine
