/*
 * Converts the small image-source files to and from memory, with no state kept between calls.
 * Blank-image sizes read from text pass through the common limits before they are returned, and
 * the cube-map reader expects exactly the version word and face order that the writer produces.
 */
#include "engine/textures/TextureImageFiles.h"

#include "toolkit/base/Conversions.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/StringList.h"
#include "toolkit/graphics/Bitmap.h"

#include <algorithm>

namespace engine {

int limitBlankImageExtent(int value, int lowest)
{
    // With a lowest value of 1, 0 becomes 1 and 20000 becomes 16384.
    return std::clamp(value, lowest, maxBlankImageExtent);
}

BlankImageSize limitBlankImageSize(BlankImageSize size)
{
    return { limitBlankImageExtent(size.width, 1), limitBlankImageExtent(size.height, 1),
        limitBlankImageExtent(size.depth, 0) };
}

std::string writeBlankImageFile(const BlankImageSize& size)
{
    return "[BlankImage]\r\nWidth=" + std::to_string(size.width) + "\r\nHeight=" + std::to_string(size.height)
        + "\r\nDepth=" + std::to_string(size.depth);
}

BlankImageSize readBlankImageFile(std::string_view text)
{
    tk::StringList lines;
    lines.setText(text);
    BlankImageSize size;
    size.width = tk::strToInt(lines.value("Width"));
    size.height = tk::strToInt(lines.value("Height"));
    const std::string depth = lines.value("Depth");
    // A missing depth reads as 1, although a default BlankImageSize has depth 0; a written
    // "Depth=0" stays 0.
    size.depth = depth.empty() ? 1 : tk::strToInt(depth);
    return limitBlankImageSize(size);
}

std::optional<std::string> pictureReferenceName(std::string_view content)
{
    // 511 bytes can still be a name, 512 cannot. Empty content yields an empty name, not nullopt.
    if (content.size() >= pictureReferenceLimit || content.find('\0') != std::string_view::npos)
        return std::nullopt;
    return std::string(content);
}

void writeCubeMapFile(tk::Stream& stream, const std::array<const tk::Graphic*, cubeMapFaceCount>& faces)
{
    // The low byte goes first whatever the machine's byte order: 256 is written as 0, 1 and read
    // back as 0 + (1 << 8).
    const unsigned char version[2] = { cubeMapFileVersion & 0xFF, cubeMapFileVersion >> 8 };
    stream.writeBuffer(version, sizeof version);
    for (const tk::Graphic* face : faces) {
        tk::Bitmap bitmap;
        if (face)
            bitmap.assign(*face);
        bitmap.saveToStream(stream);
    }
}

CubeMapFaces readCubeMapFile(tk::Stream& stream)
{
    unsigned char version[2] = {};
    stream.readBuffer(version, sizeof version);
    TK_ASSERT(version[0] + (version[1] << 8) == cubeMapFileVersion);
    CubeMapFaces faces;
    // Each bitmap has to consume exactly its own bytes, because the next face starts where it
    // stopped. If one throws, the faces already read are freed with the array.
    for (auto& face : faces) {
        face = std::make_unique<tk::Bitmap>();
        face->loadFromStream(stream);
    }
    return faces;
}

} // namespace engine
