/*
 * Writes zip archives into a byte vector. Each add() compresses its data, appends a local header,
 * the name and the body, and remembers the entry with its offset. finish() then repeats the
 * remembered fields as the central directory, adds the end record and hands the bytes over. Sizes
 * and offsets are 32-bit and counts 16-bit, and larger values raise an exception instead of being
 * cut off.
 */
#include "toolkit/document/ZipWriter.h"

#include "toolkit/base/Exception.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace tk::doc {

namespace {

constexpr std::uint32_t localHeaderSignature = 0x04034b50;
constexpr std::uint32_t centralHeaderSignature = 0x02014b50;
constexpr std::uint32_t endOfDirectorySignature = 0x06054b50;
constexpr std::uint16_t versionNeeded = 20;
constexpr std::uint16_t stored = 0;
constexpr std::uint16_t deflated = 8;
// Bit 11 of the flags tells readers that the entry name is UTF-8.
constexpr std::uint16_t utf8NameFlag = 1 << 11;
// Midnight of 1 January 1980, the earliest time the format knows: the archive does not
// depend on when it was made.
constexpr std::uint16_t dosTime = 0;
// The day is in the low five bits, the month starts at bit 5 and the years since 1980 at bit 9, so
// year 0, month 1, day 1 gives 33.
constexpr std::uint16_t dosDate = (1 << 5) | 1;

// Zip numbers are little-endian whatever the machine's own order: 0x1234 is appended as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

std::uint32_t checkedSize(std::size_t size, const std::string& what)
{
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw Exception("Zip archive: " + what + " is too large");
    return static_cast<std::uint32_t>(size);
}

// Raw deflate data (no zlib header), as zip entries hold it.
std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> data, const std::string& name)
{
    z_stream stream {};
    // Negative window bits make zlib leave out its own header and checksum.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception("Zip archive: cannot start compressing " + name);
    // deflateBound gives the worst-case size, so the single Z_FINISH call below has room for the
    // whole result.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
    // zlib declares its input pointer without const but does not write through it.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = ::deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // The stream is released before this check, so a failed compression does not leak zlib's
    // state.
    if (result != Z_STREAM_END)
        throw Exception("Zip archive: compressing " + name + " failed");
    return out;
}

} // namespace

void ZipWriter::add(const std::string& name, std::string_view text)
{
    add(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ZipWriter::add(const std::string& name, std::span<const std::uint8_t> data)
{
    Entry entry;
    entry.name = name;
    if (name.size() > std::numeric_limits<std::uint16_t>::max())
        throw Exception("Zip archive: an entry name is too long");
    // Has to come before the crc32 and deflate calls, which take the size as a narrower integer.
    entry.size = checkedSize(data.size(), name);
    // The checksum covers the original data, also when the entry is stored deflated.
    entry.crc = static_cast<std::uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        entry.flags = utf8NameFlag;

    std::vector<std::uint8_t> packed = deflate(data, name);
    // The body only refers to bytes held by data or packed, so packed must live until the body is
    // appended. Equal sizes keep the entry stored.
    std::span<const std::uint8_t> body = data;
    entry.method = stored;
    if (packed.size() < data.size()) {
        entry.method = deflated;
        body = packed;
    }
    entry.compressedSize = static_cast<std::uint32_t>(body.size());
    // The entry's local header starts at the present end of the archive; the directory later
    // points back to it.
    entry.offset = checkedSize(m_bytes.size(), "the archive");

    // The checks above throw before a byte is appended, so a refused entry leaves the archive as
    // it was.
    put32(m_bytes, localHeaderSignature);
    writeHeaderFields(entry);
    m_bytes.insert(m_bytes.end(), entry.name.begin(), entry.name.end());
    m_bytes.insert(m_bytes.end(), body.begin(), body.end());
    // The entry is moved away here, so its name has to be written before this.
    m_entries.push_back(std::move(entry));
}

// The fields that the local header and the central directory share, from the version needed
// to the extra field's length.
void ZipWriter::writeHeaderFields(const Entry& entry)
{
    put16(m_bytes, versionNeeded);
    put16(m_bytes, entry.flags);
    put16(m_bytes, entry.method);
    put16(m_bytes, dosTime);
    put16(m_bytes, dosDate);
    put32(m_bytes, entry.crc);
    put32(m_bytes, entry.compressedSize);
    put32(m_bytes, entry.size);
    put16(m_bytes, static_cast<std::uint16_t>(entry.name.size()));
    // Length of the extra field; none is written.
    put16(m_bytes, 0);
}

std::vector<std::uint8_t> ZipWriter::finish()
{
    if (m_entries.size() > std::numeric_limits<std::uint16_t>::max())
        throw Exception("Zip archive: too many entries");
    // Taken before the first directory record is appended, since it marks where the directory
    // begins and is subtracted below to get its length.
    const std::uint32_t directoryOffset = checkedSize(m_bytes.size(), "the archive");
    for (const Entry& entry : m_entries) {
        put32(m_bytes, centralHeaderSignature);
        put16(m_bytes, versionNeeded); // made by: MS-DOS attributes, version 2.0
        writeHeaderFields(entry);
        put16(m_bytes, 0); // comment length
        put16(m_bytes, 0); // disk number
        put16(m_bytes, 0); // internal attributes
        put32(m_bytes, 0); // external attributes
        put32(m_bytes, entry.offset);
        m_bytes.insert(m_bytes.end(), entry.name.begin(), entry.name.end());
    }
    const std::uint32_t directorySize = checkedSize(m_bytes.size() - directoryOffset, "the archive");
    const auto count = static_cast<std::uint16_t>(m_entries.size());
    put32(m_bytes, endOfDirectorySignature);
    put16(m_bytes, 0); // this disk
    put16(m_bytes, 0); // disk where the directory starts
    // The count appears twice, for this disk and for the whole archive, which are the same here.
    // An archive without entries is just this 22-byte record.
    put16(m_bytes, count);
    put16(m_bytes, count);
    put32(m_bytes, directorySize);
    put32(m_bytes, directoryOffset);
    put16(m_bytes, 0); // comment length
    // Offsets of the old entries would be wrong in the next archive, so they go together with the
    // bytes.
    m_entries.clear();
    return std::exchange(m_bytes, {});
}

} // namespace tk::doc
