/*
 * Unpacks a zip archive held in memory and throws as soon as something disagrees. readZip() starts
 * from the end record, walks the central directory entry by entry, and follows each entry to its
 * local header and data. Numbers go through read(), which checks bounds, and compressed data
 * through inflateRaw(), which insists on the exact size. Content enters the result only after its
 * CRC matches.
 */
#include "ZipContents.h"

#include <zlib.h>

#include <stdexcept>

namespace tk::doc::test {

namespace {

// Zip numbers are stored lowest byte first, so the loop runs from the last byte down: 50 4B gives
// 0x4B50. `size` may be at most 4 for the result to fit.
std::uint32_t read(const std::vector<std::uint8_t>& bytes, std::size_t offset, int size)
{
    if (offset + static_cast<std::size_t>(size) > bytes.size())
        throw std::runtime_error("zip: read past the end");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

std::string inflateRaw(const std::uint8_t* data, std::size_t size, std::size_t expected)
{
    std::string out(expected, '\0');
    z_stream stream {};
    // Negative window bits tell zlib to expect bare deflate data without its own header and
    // checksum, which is how zip stores it.
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // The buffer has exactly the expected size, so longer data cannot reach Z_STREAM_END; the test
    // of total_out catches shorter data.
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.total_out != expected)
        throw std::runtime_error("zip: bad deflate data");
    return out;
}

} // namespace

std::map<std::string, std::string> readZip(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 22)
        throw std::runtime_error("zip: too short");
    // 22 bytes is the end record without a comment. It is looked for only at the very end, so an
    // archive with a trailing comment is refused.
    const std::size_t end = bytes.size() - 22;
    if (read(bytes, end, 4) != 0x06054b50)
        throw std::runtime_error("zip: no end record");
    // Offset 10 holds the total number of entries and offset 16 the start of the central
    // directory.
    const std::uint32_t count = read(bytes, end + 10, 2);
    std::size_t entry = read(bytes, end + 16, 4);
    std::map<std::string, std::string> files;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (read(bytes, entry, 4) != 0x02014b50)
            throw std::runtime_error("zip: bad central header");
        const std::uint32_t method = read(bytes, entry + 10, 2);
        const std::uint32_t crc = read(bytes, entry + 16, 4);
        const std::uint32_t packed = read(bytes, entry + 20, 4);
        const std::uint32_t size = read(bytes, entry + 24, 4);
        const std::uint32_t nameLength = read(bytes, entry + 28, 2);
        const std::uint32_t extraLength = read(bytes, entry + 30, 2);
        const std::uint32_t commentLength = read(bytes, entry + 32, 2);
        const std::uint32_t local = read(bytes, entry + 42, 4);
        const std::string name(bytes.begin() + static_cast<std::ptrdiff_t>(entry + 46),
                               bytes.begin() + static_cast<std::ptrdiff_t>(entry + 46 + nameLength));
        // The local header has to repeat the CRC and sizes. An archive that leaves them zero there
        // and puts them after the data is refused as well.
        if (read(bytes, local, 4) != 0x04034b50 || read(bytes, local + 14, 4) != crc
            || read(bytes, local + 18, 4) != packed || read(bytes, local + 22, 4) != size)
            throw std::runtime_error("zip: local header of " + name + " disagrees");
        // The name and extra lengths are taken from the local header, since its extra field may
        // differ in length from the central one.
        const std::size_t data = local + 30 + read(bytes, local + 26, 2) + read(bytes, local + 28, 2);
        if (data + packed > bytes.size())
            throw std::runtime_error("zip: data of " + name + " truncated");
        // Method 8 is deflate; any other method is treated as stored bytes.
        std::string content = method == 8 ? inflateRaw(bytes.data() + data, packed, size)
                                          : std::string(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                                                        bytes.begin() + static_cast<std::ptrdiff_t>(data + packed));
        if (crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())) != crc)
            throw std::runtime_error("zip: CRC of " + name + " is wrong");
        // If a name occurs twice, the later entry replaces the earlier one.
        files[name] = std::move(content);
        // The fixed part of a central header is 46 bytes; its three variable fields come before
        // the next header.
        entry += 46 + nameLength + extraLength + commentLength;
    }
    return files;
}

} // namespace tk::doc::test
