/*
 * Builds the whole file in memory, spelling each number out low byte first whatever the host's
 * byte order, then writes it in one go.
 */
#include "tools/StlWriter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tools {

namespace {

void putUint32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

void putPoint(std::string& out, Point point)
{
    for (const float value : { point.x, point.y, point.z })
        putUint32(out, std::bit_cast<std::uint32_t>(value));
}

} // namespace

void writeBinaryStl(const std::string& path, const Mesh& mesh, std::string_view header)
{
    // A longer header is cut at 80 bytes and a shorter one keeps zeros behind it.
    std::string bytes(80, '\0');
    std::memcpy(bytes.data(), header.data(), std::min<size_t>(header.size(), 80));
    putUint32(bytes, static_cast<std::uint32_t>(mesh.triangles().size()));
    for (const Triangle& triangle : mesh.triangles()) {
        putPoint(bytes, normalOf(triangle));
        for (const Point& corner : triangle)
            putPoint(bytes, corner);
        // A record is twelve floats and these two bytes, 50 in all: 12 triangles make 84 + 600 =
        // 684 bytes.
        bytes += std::string(2, '\0');
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write also leaves the stream failed, so this one test covers them too.
    if (!file.flush())
        throw std::runtime_error("Cannot write \"" + path + "\"");
}

} // namespace tools
