#include "engine/meshes/StlVectorFile.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/textures/NumberParsing.h"
#include "toolkit/base/ClassInfo.h"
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

struct Facet {
    Vector3f normal;
    std::array<Vector3f, 3> corners;
};

// Writes the facet's three corners and three copies of its file normal. The corners keep
// their order when the plane normal agrees with the file normal (or the product is not a
// number) and are reversed otherwise, a zero file normal included.
void storeFacet(const Facet& facet, Vector3f* vertices, Vector3f* normals)
{
    const auto& [v1, v2, v3] = facet.corners;
    const float agreement = dotProduct(triangleNormal(v1, v2, v3), facet.normal);
    const bool keep = agreement > 0 || agreement != agreement;
    vertices[0] = keep ? v1 : v3;
    vertices[1] = v2;
    vertices[2] = keep ? v3 : v1;
    normals[0] = normals[1] = normals[2] = facet.normal;
}

// The facets being read, in the lists of a mesh object that is not yet anyone's.
class FacetSink {
public:
    explicit FacetSink(MeshObject& mesh) : m_mesh(mesh) {}

    void reserve(std::int64_t facets)
    {
        const int items = static_cast<int>(std::min(facets, MaxFacets) * 3);
        m_mesh.vertices().setCapacity(items);
        m_mesh.normals().setCapacity(items);
    }

    void add(const Facet& facet)
    {
        const int first = m_mesh.vertices().count();
        m_mesh.vertices().setCount(first + 3);
        m_mesh.normals().setCount(first + 3);
        storeFacet(facet, m_mesh.vertices().list() + first, m_mesh.normals().list() + first);
    }

private:
    MeshObject& m_mesh;
};

// The failure of a read, before the file's name is put in front of it.
struct ReadProblem {
    std::string text;
};

[[noreturn]] void fail(std::string text) { throw ReadProblem { std::move(text) }; }

void readBinary(tk::Stream& stream, FacetSink& sink)
{
    unsigned char header[CountedHeaderSize];
    if (stream.read(header, sizeof header) != sizeof header)
        fail("the file ends inside its " + std::to_string(CountedHeaderSize) + "-byte header");
    const std::int64_t announced = readUint32(header + HeaderSize);
    // Room is made only for the records the file can hold, whatever its header announces.
    const std::int64_t held = bytesLeft(stream) / RecordSize;
    if (std::min(announced, held) > MaxFacets)
        fail("it holds more facets than a mesh can take");
    sink.reserve(std::min(announced, held));

    constexpr std::int64_t ChunkRecords = 4096;
    std::vector<unsigned char> chunk(static_cast<std::size_t>(ChunkRecords * RecordSize));
    for (std::int64_t done = 0; done < announced;) {
        const std::int64_t want = std::min(ChunkRecords, announced - done);
        const std::size_t got = stream.read(chunk.data(), static_cast<std::size_t>(want * RecordSize));
        const std::int64_t whole = static_cast<std::int64_t>(got) / RecordSize;
        for (std::int64_t i = 0; i < whole; ++i) {
            const unsigned char* record = chunk.data() + i * RecordSize;
            sink.add({ readPoint(record), { readPoint(record + 12), readPoint(record + 24), readPoint(record + 36) } });
        }
        done += whole;
        if (whole < want)
            fail("the file ends inside facet " + std::to_string(done + 1) + " of the " + std::to_string(announced)
                + " its header announces");
    }
}

// The rest of the stream as single-byte text: a UTF-8 signature is dropped, UTF-16 text
// (with its signature) keeps the low byte of each character.
std::string readText(tk::Stream& stream)
{
    std::string bytes(static_cast<std::size_t>(bytesLeft(stream)), '\0');
    bytes.resize(stream.read(bytes.data(), bytes.size()));
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return bytes.substr(3);
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (littleEndian || bytes.starts_with("\xFE\xFF")) {
        std::string narrow;
        narrow.reserve(bytes.size() / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned char low = bytes[littleEndian ? i : i + 1];
            const unsigned char high = bytes[littleEndian ? i + 1 : i];
            narrow += high == 0 ? static_cast<char>(low) : '?';
        }
        return narrow;
    }
    return bytes;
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

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsIgnoringCase(std::string_view text, std::string_view upperWord)
{
    return text.size() == upperWord.size()
        && std::equal(text.begin(), text.end(), upperWord.begin(), [](char a, char b) { return upper(a) == b; });
}

bool startsWithKeyword(std::string_view line, std::string_view upperKeyword)
{
    return equalsIgnoringCase(line.substr(0, upperKeyword.size()), upperKeyword);
}

// Lines ended by CR LF, LF or CR, trimmed of blanks and control characters, with their
// numbers (from 1) for messages.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_rest(text) {}

    // The number of lines left, for sizing the lists.
    std::int64_t countLeft() const
    {
        std::int64_t lines = 0;
        for (std::size_t i = 0; i < m_rest.size(); ++i)
            if (m_rest[i] == '\n' || (m_rest[i] == '\r' && (i + 1 == m_rest.size() || m_rest[i + 1] != '\n')))
                ++lines;
        return lines + (m_rest.empty() || m_rest.back() == '\n' || m_rest.back() == '\r' ? 0 : 1);
    }

    // The next line; a file that ends before it is a damaged one.
    std::string_view next(std::string_view expected)
    {
        if (m_rest.empty())
            fail("the file ends after line " + std::to_string(m_number) + " where " + std::string(expected)
                + " was expected");
        const std::size_t end = m_rest.find_first_of("\r\n");
        const std::string_view line = m_rest.substr(0, end);
        std::size_t skip = end == std::string_view::npos ? m_rest.size() : end + 1;
        if (end != std::string_view::npos && m_rest[end] == '\r' && end + 1 < m_rest.size() && m_rest[end + 1] == '\n')
            ++skip;
        m_rest.remove_prefix(skip);
        ++m_number;
        return trimmed(line);
    }

    int number() const { return m_number; }

    [[noreturn]] void failHere(const std::string& problem) const
    {
        fail(problem + " at line " + std::to_string(m_number));
    }

private:
    std::string_view m_rest;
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

float numberOrZero(std::string_view text) { return static_cast<float>(strToFloatOrDefault(text, 0)); }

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
    if (splitFields(line, fields) != fields.size() || !equalsIgnoringCase(fields[0], "VERTEX"))
        lines.failHere("Invalid Vertex");
    return { numberOrZero(fields[1]), numberOrZero(fields[2]), numberOrZero(fields[3]) };
}

void readAscii(tk::Stream& stream, FacetSink& sink)
{
    const std::string text = readText(stream);
    LineCursor lines(text);
    if (!startsWithKeyword(lines.next("solid"), "SOLID"))
        lines.failHere("the file starts neither as binary STL nor with \"solid\"");
    sink.reserve(std::max<std::int64_t>(lines.countLeft() - 1, 0) / 7);

    // A facet whose "outer loop" line is missing repeats the corners of the facet before it.
    Facet facet {};
    std::string_view line = lines.next("facet");
    while (!startsWithKeyword(line, "ENDSOLID")) {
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
        line = lines.next("endsolid");
    }
}

std::string fileDescription(const tk::Stream& stream, const std::string& resourceName)
{
    if (!stream.name().empty())
        return stream.name();
    return resourceName.empty() ? std::string("(unnamed stream)") : resourceName;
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
        throw StlFileError("Cannot read the STL file " + fileDescription(stream, resourceName()) + ": "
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
