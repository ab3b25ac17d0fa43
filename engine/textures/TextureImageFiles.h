#pragma once
// The small files of the texture image sources: the blank-image description, the picture
// reference (a file that names the picture file) and the cube map (six bitmaps in one file).
// Pure readers and writers over bytes and streams, so that they can be tested and fuzzed
// without GL or windows.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tk {
class Bitmap;
class Graphic;
class Stream;
}

namespace engine {

// The largest width, height or depth a blank image takes; larger values are lowered to it,
// so that a file cannot ask for a buffer no context could hold.
inline constexpr int maxBlankImageExtent = 16384;

struct BlankImageSize {
    int width { 256 };
    int height { 256 };
    int depth { 0 };
};

// The limits every blank-image size goes through: width and height at least 1, depth at
// least 0, none above maxBlankImageExtent.
int limitBlankImageExtent(int value, int lowest);
BlankImageSize limitBlankImageSize(BlankImageSize size);

// "[BlankImage]", "Width=w", "Height=h", "Depth=d" joined by CR LF, no line end at the end.
std::string writeBlankImageFile(const BlankImageSize& size);
// The sizes named in the text (lines split at CR, LF or CR LF), through the limits above.
// A missing or malformed Width or Height throws tk::ConvertError; an empty or missing
// Depth gives 1.
BlankImageSize readBlankImageFile(std::string_view text);

// Files shorter than this may name a picture file instead of being one.
inline constexpr std::size_t pictureReferenceLimit = 512;

// The picture file named by the content of a picture-reference file: the whole content when
// it is shorter than pictureReferenceLimit and holds no NUL byte; none otherwise (the file
// is then the picture itself).
std::optional<std::string> pictureReferenceName(std::string_view content);

// The cube-map file: a 16-bit little-endian version word, then six complete BMP files in the
// face order +X, -X, +Y, -Y, +Z, -Z.
inline constexpr int cubeMapFaceCount = 6;
inline constexpr std::uint16_t cubeMapFileVersion = 256;
using CubeMapFaces = std::array<std::unique_ptr<tk::Bitmap>, cubeMapFaceCount>;

// Writes each face as a bitmap copied from its graphic (an empty bitmap for a missing one).
void writeCubeMapFile(tk::Stream& stream, const std::array<const tk::Graphic*, cubeMapFaceCount>& faces);
// Reads the six faces; another version word throws tk::AssertionFailed, a damaged bitmap
// throws what the bitmap reader throws.
CubeMapFaces readCubeMapFile(tk::Stream& stream);

} // namespace engine
