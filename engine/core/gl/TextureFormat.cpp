/*
 * Describes texture formats and targets: it converts engine enumerators to GL values and back,
 * gives the client format, type and element size for uploads, and tells whether the current GL
 * offers a format or target. Format properties are read from formatRows, which is indexed by the
 * InternalFormat value, and targets use glTargets in the same way. The availability checks ask the
 * current GL for its version and extensions instead and keep nothing between calls. Tables and
 * range checks both rely on the order of the enumerations, so a new format needs a row at its own
 * position and a matching availability rule.
 */
#include "engine/core/gl/TextureFormat.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Holds what is fixed for one internal format. The client format and type describe the pixels
// handed to GL, which may differ in size from what GL stores: DEPTH_COMPONENT24 has 24 depth bits
// but is uploaded as unsigned bytes.
struct FormatRow {
    GLenum glFormat;
    // A block-compressed row repeats glFormat here and in dataType, because such data has no
    // client format or type of its own. The copy in dataType is what lets elementSizeOfColorFormat
    // find the block size.
    GLenum colorFormat;
    GLenum dataType;
    int depthBits;
    bool isFloat;
    bool isCompressed;
};

// One row per InternalFormat, in its order. Integer formats upload through the integer client
// formats and depth-stencil formats through the packed depth-stencil types, which are the only
// combinations GL accepts for them.
constexpr FormatRow formatRows[] = {
    {0x803B, GL_ALPHA, GL_UNSIGNED_BYTE, 0, false, false}, // ALPHA4
    {0x803C, GL_ALPHA, GL_UNSIGNED_BYTE, 0, false, false}, // ALPHA8
    {0x803D, GL_ALPHA, GL_UNSIGNED_SHORT, 0, false, false}, // ALPHA12
    {0x803E, GL_ALPHA, GL_UNSIGNED_SHORT, 0, false, false}, // ALPHA16
    {0x81A5, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, 16, false, false}, // DEPTH_COMPONENT16
    {0x81A6, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, 24, false, false}, // DEPTH_COMPONENT24
    {0x81A7, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, 32, false, false}, // DEPTH_COMPONENT32
    {0x803F, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, false, false}, // LUMINANCE4
    {0x8040, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, false, false}, // LUMINANCE8
    {0x8041, GL_LUMINANCE, GL_UNSIGNED_SHORT, 0, false, false}, // LUMINANCE12
    {0x8042, GL_LUMINANCE, GL_UNSIGNED_SHORT, 0, false, false}, // LUMINANCE16
    {0x8043, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, false, false}, // LUMINANCE4_ALPHA4
    {0x8044, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, false, false}, // LUMINANCE6_ALPHA2
    {0x8045, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, false, false}, // LUMINANCE8_ALPHA8
    {0x8046, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 0, false, false}, // LUMINANCE12_ALPHA4
    {0x8047, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 0, false, false}, // LUMINANCE12_ALPHA12
    {0x8048, GL_LUMINANCE_ALPHA, GL_UNSIGNED_SHORT, 0, false, false}, // LUMINANCE16_ALPHA16
    {0x804A, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, false, false}, // INTENSITY4
    {0x804B, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, false, false}, // INTENSITY8
    {0x804C, GL_LUMINANCE, GL_UNSIGNED_SHORT, 0, false, false}, // INTENSITY12
    {0x804D, GL_LUMINANCE, GL_UNSIGNED_SHORT, 0, false, false}, // INTENSITY16
    {0x2A10, GL_RGB, GL_UNSIGNED_BYTE_3_3_2, 0, false, false}, // R3_G3_B2
    {0x804F, GL_RGB, GL_UNSIGNED_BYTE, 0, false, false}, // RGB4
    {0x8050, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0, false, false}, // RGB5
    {0x8051, GL_RGB, GL_UNSIGNED_BYTE, 0, false, false}, // RGB8
    {0x8052, GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, 0, false, false}, // RGB10
    {0x8053, GL_RGB, GL_UNSIGNED_BYTE, 0, false, false}, // RGB12
    {0x8054, GL_RGB, GL_UNSIGNED_SHORT, 0, false, false}, // R16G16B16
    {0x8055, GL_RGBA, GL_UNSIGNED_BYTE, 0, false, false}, // RGBA2
    {0x8056, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0, false, false}, // RGBA4
    {0x8057, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 0, false, false}, // RGB5_A1
    {0x8058, GL_RGBA, GL_UNSIGNED_BYTE, 0, false, false}, // RGBA8
    {0x8059, GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, 0, false, false}, // RGB10_A2
    {0x805A, GL_RGBA, GL_UNSIGNED_BYTE, 0, false, false}, // RGBA12
    {0x805B, GL_RGBA, GL_UNSIGNED_SHORT, 0, false, false}, // R16G16B16A16
    {0x83F0, 0x83F0, 0x83F0, 0, false, true}, // COMPRESSED_RGB_S3TC_DXT1
    {0x83F1, 0x83F1, 0x83F1, 0, false, true}, // COMPRESSED_RGBA_S3TC_DXT1
    {0x83F2, 0x83F2, 0x83F2, 0, false, true}, // COMPRESSED_RGBA_S3TC_DXT3
    {0x83F3, 0x83F3, 0x83F3, 0, false, true}, // COMPRESSED_RGBA_S3TC_DXT5
    {0x8702, GL_LUMINANCE, GL_BYTE, 0, false, false}, // SIGNED_LUMINANCE8
    {0x8704, GL_LUMINANCE_ALPHA, GL_SHORT, 0, false, false}, // SIGNED_LUMINANCE8_ALPHA8
    {0x86FF, GL_RGB, GL_BYTE, 0, false, false}, // SIGNED_RGB8
    {0x86FC, GL_RGBA, GL_BYTE, 0, false, false}, // SIGNED_RGBA8
    {0x870D, GL_RGBA, GL_BYTE, 0, false, false}, // SIGNED_RGB8_UNSIGNED_ALPHA8
    {0x8706, GL_ALPHA, GL_BYTE, 0, false, false}, // SIGNED_ALPHA8
    {0x8708, GL_LUMINANCE, GL_BYTE, 0, false, false}, // SIGNED_INTENSITY8
    {0x86F8, GL_RG, GL_UNSIGNED_SHORT, 0, false, false}, // HILO16
    {0x86FA, GL_RG, GL_SHORT, 0, false, false}, // SIGNED_HILO16
    {0x8709, GL_RED, GL_UNSIGNED_BYTE, 0, false, false}, // DSDT8
    {0x870A, GL_RG, GL_UNSIGNED_BYTE, 0, false, false}, // DSDT8_MAG8
    {0x870B, GL_RGB, GL_UNSIGNED_BYTE, 0, false, false}, // DSDT8_MAG8_INTENSITY8
    {0x885E, GL_RG, GL_UNSIGNED_BYTE, 0, false, false}, // HILO8
    {0x885F, GL_RG, GL_BYTE, 0, false, false}, // SIGNED_HILO8
    {0x8884, GL_RED, GL_HALF_FLOAT, 0, true, false}, // FLOAT_R16
    {0x8885, GL_RED, GL_FLOAT, 0, true, false}, // FLOAT_R32
    {0x8886, GL_RG, GL_HALF_FLOAT, 0, true, false}, // FLOAT_RG16
    {0x8888, GL_RGB, GL_HALF_FLOAT, 0, true, false}, // FLOAT_RGB16
    {0x888A, GL_RGBA, GL_HALF_FLOAT, 0, true, false}, // FLOAT_RGBA16
    {0x8887, GL_RG, GL_FLOAT, 0, true, false}, // FLOAT_RG32
    {0x8889, GL_RGB, GL_FLOAT, 0, true, false}, // FLOAT_RGB32
    {0x888B, GL_RGBA, GL_FLOAT, 0, true, false}, // FLOAT_RGBA32
    {0x8814, GL_RGBA, GL_FLOAT, 0, true, false}, // RGBA_FLOAT32
    {0x8815, GL_RGB, GL_FLOAT, 0, true, false}, // RGB_FLOAT32
    {0x8816, GL_ALPHA, GL_FLOAT, 0, true, false}, // ALPHA_FLOAT32
    {0x8817, GL_LUMINANCE, GL_FLOAT, 0, true, false}, // INTENSITY_FLOAT32
    {0x8818, GL_LUMINANCE, GL_FLOAT, 0, true, false}, // LUMINANCE_FLOAT32
    {0x8819, GL_LUMINANCE_ALPHA, GL_FLOAT, 0, true, false}, // LUMINANCE_ALPHA_FLOAT32
    {0x881A, GL_RGBA, GL_HALF_FLOAT, 0, true, false}, // RGBA_FLOAT16
    {0x881B, GL_RGB, GL_HALF_FLOAT, 0, true, false}, // RGB_FLOAT16
    {0x881C, GL_ALPHA, GL_HALF_FLOAT, 0, true, false}, // ALPHA_FLOAT16
    {0x881D, GL_LUMINANCE, GL_HALF_FLOAT, 0, true, false}, // INTENSITY_FLOAT16
    {0x881E, GL_LUMINANCE, GL_HALF_FLOAT, 0, true, false}, // LUMINANCE_FLOAT16
    {0x881F, GL_LUMINANCE_ALPHA, GL_HALF_FLOAT, 0, true, false}, // LUMINANCE_ALPHA_FLOAT16
    {0x88F0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 24, false, false}, // DEPTH24_STENCIL8
    {0x8CAC, GL_DEPTH_COMPONENT, GL_FLOAT, 32, true, false}, // DEPTH_COMPONENT32F
    {0x8CAD, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 32, true, false}, // DEPTH32F_STENCIL8
    {0x8C41, GL_RGB, GL_UNSIGNED_BYTE, 0, false, false}, // SRGB8
    {0x8C43, GL_RGBA, GL_UNSIGNED_BYTE, 0, false, false}, // SRGB8_ALPHA8
    {0x8C47, GL_LUMINANCE, GL_UNSIGNED_BYTE, 0, false, false}, // SLUMINANCE8
    {0x8C45, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0, false, false}, // SLUMINANCE8_ALPHA8
    {0x8C4C, 0x8C4C, 0x8C4C, 0, false, true}, // COMPRESSED_SRGB_S3TC_DXT1
    {0x8C4D, 0x8C4D, 0x8C4D, 0, false, true}, // COMPRESSED_SRGB_ALPHA_S3TC_DXT1
    {0x8C4E, 0x8C4E, 0x8C4E, 0, false, true}, // COMPRESSED_SRGB_ALPHA_S3TC_DXT3
    {0x8C4F, 0x8C4F, 0x8C4F, 0, false, true}, // COMPRESSED_SRGB_ALPHA_S3TC_DXT5
    {0x8C3D, GL_RGBA, GL_FLOAT, 0, false, false}, // RGB9_E5
    {0x8C3A, GL_RGB, GL_FLOAT, 0, true, false}, // R11F_G11F_B10F
    {0x8C70, 0x8C70, 0x8C70, 0, false, true}, // COMPRESSED_LUMINANCE_LATC1
    {0x8C71, 0x8C71, 0x8C71, 0, false, true}, // COMPRESSED_SIGNED_LUMINANCE_LATC1
    {0x8C72, 0x8C72, 0x8C72, 0, false, true}, // COMPRESSED_LUMINANCE_ALPHA_LATC2
    {0x8C73, 0x8C73, 0x8C73, 0, false, true}, // COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2
    {0x8837, 0x8837, 0x8837, 0, false, true}, // COMPRESSED_LUMINANCE_ALPHA_3DC
    {0x8D70, GL_RGBA_INTEGER, GL_UNSIGNED_INT, 0, false, false}, // RGBA32UI
    {0x8D71, GL_RGB_INTEGER, GL_UNSIGNED_INT, 0, false, false}, // RGB32UI
    {0x8D72, GL_ALPHA_INTEGER, GL_UNSIGNED_INT, 0, false, false}, // ALPHA32UI
    {0x8D73, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_INT, 0, false, false}, // INTENSITY32UI
    {0x8D74, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_INT, 0, false, false}, // LUMINANCE32UI
    {0x8D75, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_UNSIGNED_INT, 0, false, false}, // LUMINANCE_ALPHA32UI
    {0x8D76, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT, 0, false, false}, // RGBA16UI
    {0x8D77, GL_RGB_INTEGER, GL_UNSIGNED_SHORT, 0, false, false}, // RGB16UI
    {0x8D78, GL_ALPHA_INTEGER, GL_UNSIGNED_SHORT, 0, false, false}, // ALPHA16UI
    {0x8D79, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_SHORT, 0, false, false}, // INTENSITY16UI
    {0x8D7A, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_SHORT, 0, false, false}, // LUMINANCE16UI
    {0x8D7B, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_UNSIGNED_SHORT, 0, false, false}, // LUMINANCE_ALPHA16UI
    {0x8D7C, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, 0, false, false}, // RGBA8UI
    {0x8D7D, GL_RGB_INTEGER, GL_UNSIGNED_BYTE, 0, false, false}, // RGB8UI
    {0x8D7E, GL_ALPHA_INTEGER, GL_UNSIGNED_BYTE, 0, false, false}, // ALPHA8UI
    {0x8D7F, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_BYTE, 0, false, false}, // INTENSITY8UI
    {0x8D80, GL_LUMINANCE_INTEGER_EXT, GL_UNSIGNED_BYTE, 0, false, false}, // LUMINANCE8UI
    {0x8D81, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_UNSIGNED_BYTE, 0, false, false}, // LUMINANCE_ALPHA8UI
    {0x8D82, GL_RGBA_INTEGER, GL_INT, 0, false, false}, // RGBA32I
    {0x8D83, GL_RGB_INTEGER, GL_INT, 0, false, false}, // RGB32I
    {0x8D84, GL_ALPHA_INTEGER, GL_INT, 0, false, false}, // ALPHA32I
    {0x8D85, GL_LUMINANCE_INTEGER_EXT, GL_INT, 0, false, false}, // INTENSITY32I
    {0x8D86, GL_LUMINANCE_INTEGER_EXT, GL_INT, 0, false, false}, // LUMINANCE32I
    {0x8D87, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_INT, 0, false, false}, // LUMINANCE_ALPHA32I
    {0x8D88, GL_RGBA_INTEGER, GL_SHORT, 0, false, false}, // RGBA16I
    {0x8D89, GL_RGB_INTEGER, GL_SHORT, 0, false, false}, // RGB16I
    {0x8D8A, GL_ALPHA_INTEGER, GL_SHORT, 0, false, false}, // ALPHA16I
    {0x8D8B, GL_LUMINANCE_INTEGER_EXT, GL_SHORT, 0, false, false}, // INTENSITY16I
    {0x8D8C, GL_LUMINANCE_INTEGER_EXT, GL_SHORT, 0, false, false}, // LUMINANCE16I
    {0x8D8D, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_SHORT, 0, false, false}, // LUMINANCE_ALPHA16I
    {0x8D8E, GL_RGBA_INTEGER, GL_BYTE, 0, false, false}, // RGBA8I
    {0x8D8F, GL_RGB_INTEGER, GL_BYTE, 0, false, false}, // RGB8I
    {0x8D90, GL_ALPHA_INTEGER, GL_BYTE, 0, false, false}, // ALPHA8I
    {0x8D91, GL_LUMINANCE_INTEGER_EXT, GL_BYTE, 0, false, false}, // INTENSITY8I
    {0x8D92, GL_LUMINANCE_INTEGER_EXT, GL_BYTE, 0, false, false}, // LUMINANCE8I
    {0x8D93, GL_LUMINANCE_ALPHA_INTEGER_EXT, GL_BYTE, 0, false, false}, // LUMINANCE_ALPHA8I
    {0x823C, GL_RG_INTEGER, GL_UNSIGNED_INT, 0, false, false}, // RG32UI
    {0x8236, GL_RED_INTEGER, GL_UNSIGNED_INT, 0, false, false}, // R32UI
    {0x823A, GL_RG_INTEGER, GL_UNSIGNED_SHORT, 0, false, false}, // RG16UI
    {0x8234, GL_RED_INTEGER, GL_UNSIGNED_SHORT, 0, false, false}, // R16UI
    {0x8238, GL_RG_INTEGER, GL_UNSIGNED_BYTE, 0, false, false}, // RG8UI
    {0x8232, GL_RED_INTEGER, GL_UNSIGNED_BYTE, 0, false, false}, // R8UI
    {0x823B, GL_RG_INTEGER, GL_INT, 0, false, false}, // RG32I
    {0x8235, GL_RED_INTEGER, GL_INT, 0, false, false}, // R32I
    {0x8239, GL_RG_INTEGER, GL_SHORT, 0, false, false}, // RG16I
    {0x8233, GL_RED_INTEGER, GL_SHORT, 0, false, false}, // R16I
    {0x8237, GL_RG_INTEGER, GL_BYTE, 0, false, false}, // RG8I
    {0x8231, GL_RED_INTEGER, GL_BYTE, 0, false, false}, // R8I
    {0x822B, GL_RG, GL_BYTE, 0, false, false}, // RG8
    {0x8229, GL_RED, GL_BYTE, 0, false, false}, // R8
    {0x822C, GL_RG, GL_SHORT, 0, false, false}, // RG16
    {0x822A, GL_RED, GL_SHORT, 0, false, false}, // R16
    {0x822F, GL_RG, GL_HALF_FLOAT, 0, true, false}, // RG16F
    {0x822D, GL_RED, GL_HALF_FLOAT, 0, true, false}, // R16F
    {0x8230, GL_RG, GL_FLOAT, 0, true, false}, // RG32F
    {0x822E, GL_LUMINANCE, GL_FLOAT, 0, true, false}, // R32F
    {0x8DBB, 0x8DBB, 0x8DBB, 0, false, true}, // COMPRESSED_RED_RGTC1
    {0x8DBC, 0x8DBC, 0x8DBC, 0, false, true}, // COMPRESSED_SIGNED_RED_RGTC1
    {0x8DBD, 0x8DBD, 0x8DBD, 0, false, true}, // COMPRESSED_RG_RGTC2
    {0x8DBE, 0x8DBE, 0x8DBE, 0, false, true}, // COMPRESSED_SIGNED_RG_RGTC2
    {0x8F94, GL_RED, GL_BYTE, 0, false, false}, // R8_SNORM
    {0x8F95, GL_RG, GL_BYTE, 0, false, false}, // RG8_SNORM
    {0x8F96, GL_RGB, GL_BYTE, 0, false, false}, // RGB8_SNORM
    {0x8F97, GL_RGBA, GL_BYTE, 0, false, false}, // RGBA8_SNORM
    {0x8F98, GL_RED, GL_SHORT, 0, false, false}, // R16_SNORM
    {0x8F99, GL_RG, GL_SHORT, 0, false, false}, // RG16_SNORM
    {0x8F9A, GL_RGB, GL_SHORT, 0, false, false}, // RGB16_SNORM
    {0x8F9B, GL_RGBA, GL_SHORT, 0, false, false}, // RGBA16_SNORM
};
// Catches a missing or surplus row at compile time. It cannot see two rows in the wrong order,
// which would give each format the other's properties.
static_assert(std::size(formatRows) == internalFormatCount);

// Indexed by TextureTarget, so the order has to match that enumeration. Entry 0 is a placeholder
// and names no GL target: textureTargetToGlTarget asserts before it can be read for NoShape, and
// glTargetToTextureTarget begins its search after it.
constexpr GLenum glTargets[] = {0,
                                GL_TEXTURE_1D,
                                GL_TEXTURE_2D,
                                GL_TEXTURE_3D,
                                GL_TEXTURE_1D_ARRAY,
                                GL_TEXTURE_2D_ARRAY,
                                GL_TEXTURE_RECTANGLE,
                                GL_TEXTURE_BUFFER,
                                GL_TEXTURE_CUBE_MAP,
                                GL_TEXTURE_2D_MULTISAMPLE,
                                GL_TEXTURE_2D_MULTISAMPLE_ARRAY,
                                GL_TEXTURE_CUBE_MAP_ARRAY};

// The 3Dc luminance-alpha format; the platform headers no longer name it.
constexpr GLenum compressedLuminanceAlpha3dc = 0x8837;

const char* const unknownTypeText = "Error: Unknown type!";

// The value is used as an index without a range check, so format must be a declared
// InternalFormat. The reference points into a constant table and stays valid for the whole run.
const FormatRow& rowOf(InternalFormat format)
{
    return formatRows[static_cast<int>(format)];
}

// Both ends are included, and the comparison follows the numeric order of the enumeration.
bool inRange(InternalFormat format, InternalFormat first, InternalFormat last)
{
    return format >= first && format <= last;
}

int componentCount(GLenum colorFormat)
{
    switch (colorFormat) {
    case GL_RGB:
    case GL_BGR:
    case GL_RGB_INTEGER:
        return 3;
    case GL_RGBA:
    case GL_BGRA:
    case GL_RGBA_INTEGER:
        return 4;
    case GL_LUMINANCE_ALPHA:
    case GL_RG:
    case GL_RG_INTEGER:
    case GL_LUMINANCE_ALPHA_INTEGER_EXT:
        return 2;
    // Single-channel formats such as GL_ALPHA, GL_RED and GL_DEPTH_COMPONENT end here. So does
    // GL_DEPTH_STENCIL, whose rows use packed types with a fixed size, which makes the count
    // irrelevant.
    default:
        return 1;
    }
}

} // namespace

GLenum internalFormatToGlFormat(InternalFormat format)
{
    return rowOf(format).glFormat;
}

// Searches the rows from the start and returns the index of the first match. The table holds sized
// and specific compressed formats, so an unsized name such as GL_RGBA has no row and fails the
// assertion.
InternalFormat glFormatToInternalFormat(GLenum glFormat)
{
    for (int i = 0; i < internalFormatCount; ++i) {
        if (formatRows[i].glFormat == glFormat)
            return static_cast<InternalFormat>(i);
    }
    // If the assertion lets execution go on, the caller gets RGBA8 and cannot tell it from a real
    // match.
    TK_ASSERT(false);
    return InternalFormat::RGBA8;
}

// For a block-compressed format both members are the compressed GL format itself, so they do not
// form a client format and type for an uncompressed upload.
ColorFormatAndType colorFormatAndType(InternalFormat format)
{
    return {rowOf(format).colorFormat, rowOf(format).dataType};
}

// Gives the bytes of one client element, not of the stored texel. RGBA_FLOAT16 uploads as GL_RGBA
// with GL_HALF_FLOAT, 4 components of 2 bytes, so 8. RGB5 uploads as one 5_6_5 short, so 2.
int elementSizeOfInternalFormat(InternalFormat format)
{
    return elementSizeOfColorFormat(rowOf(format).colorFormat, rowOf(format).dataType);
}

// The type decides how the size is found. Types with separate channels multiply the channel size
// by the component count, packed types have a fixed size that covers all channels, and a
// compressed format passed as the type gives the bytes of a block. The caller has to know which
// case applies, since the element is a pixel in the first two and a block of 4 by 4 texels in the
// last.
int elementSizeOfColorFormat(GLenum colorFormat, GLenum dataType)
{
    const int components = componentCount(colorFormat);
    switch (dataType) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_BITMAP:
        return components;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT:
        return 2 * components;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
        return 4 * components;
    // From here on the component count is ignored, as one value holds all the channels: 3 + 3 + 2
    // = 8 bits.
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV:
        return 1;
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
        return 2;
    // GL_RGBA with GL_UNSIGNED_INT_10_10_10_2 is 10 + 10 + 10 + 2 = 32 bits, so 4 bytes;
    // multiplying by the 4 components would give 16.
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
    case GL_UNSIGNED_INT_24_8:
        return 4;
    // A 32-bit float depth is followed by a 32-bit word that carries the 8 stencil bits, so 4 + 4
    // bytes.
    case GL_FLOAT_32_UNSIGNED_INT_24_8_REV:
        return 8;
    // A block takes 64 bits, which is half a byte per texel. An 8 by 8 image has 4 blocks and
    // takes 4 * 8 = 32 bytes.
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_LUMINANCE_LATC1_EXT:
    case GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT:
    case GL_COMPRESSED_RED_RGTC1:
    case GL_COMPRESSED_SIGNED_RED_RGTC1:
        return 8;
    // A block takes 128 bits, one byte per texel, made of two 64-bit halves such as alpha and
    // colour.
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT:
    case GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT:
    case GL_COMPRESSED_RG_RGTC2:
    case GL_COMPRESSED_SIGNED_RG_RGTC2:
    // The constant is constexpr, as a case label requires, and equals the value repeated in the
    // COMPRESSED_LUMINANCE_ALPHA_3DC row.
    case compressedLuminanceAlpha3dc:
        return 16;
    default:
        return 1;
    }
}

// Maps an uncompressed format to GL's generic compressed one, where the driver chooses the actual
// scheme. The generic names have no row in formatRows, so glFormatToInternalFormat and
// isBlockCompressedGlFormat do not recognise them.
GLenum compressedFormatOf(InternalFormat format)
{
    switch (format) {
    case InternalFormat::ALPHA8:
        return GL_COMPRESSED_ALPHA;
    case InternalFormat::LUMINANCE8:
        return GL_COMPRESSED_LUMINANCE;
    case InternalFormat::LUMINANCE8_ALPHA8:
        return GL_COMPRESSED_LUMINANCE_ALPHA;
    case InternalFormat::INTENSITY8:
        return GL_COMPRESSED_INTENSITY;
    // Formats that differ only in channel depth share a result, since the generic format says
    // nothing about bits per channel.
    case InternalFormat::RGB5:
    case InternalFormat::RGB8:
        return GL_COMPRESSED_RGB;
    case InternalFormat::RGBA4:
    case InternalFormat::RGBA8:
        return GL_COMPRESSED_RGBA;
    default:
        TK_ASSERT(false);
        return GL_COMPRESSED_RGBA;
    }
}

bool hasFloatComponents(InternalFormat format)
{
    return rowOf(format).isFloat;
}

// Also true for the packed depth-stencil formats, whose rows give 24 or 32 depth bits.
bool hasDepthComponent(InternalFormat format)
{
    return rowOf(format).depthBits > 0;
}

bool isBlockCompressedFormat(InternalFormat format)
{
    return rowOf(format).isCompressed;
}

// Works on a raw GL value, so the caller needs no InternalFormat. An unknown value gives false,
// whereas glFormatToInternalFormat asserts on it.
bool isBlockCompressedGlFormat(GLenum glFormat)
{
    return std::any_of(std::begin(formatRows), std::end(formatRows),
                       [&](const FormatRow& row) { return row.isCompressed && row.glFormat == glFormat; });
}

GLenum textureTargetToGlTarget(TextureTarget target)
{
    // NoShape would read the 0 in the first entry, which names no texture target.
    TK_ASSERT(target != TextureTarget::NoShape);
    return glTargets[static_cast<int>(target)];
}

// The inverse of textureTargetToGlTarget. Cube map faces are not in the table, so
// GL_TEXTURE_CUBE_MAP_POSITIVE_X fails here although glTargetAvailable accepts it.
TextureTarget glTargetToTextureTarget(GLenum glTarget)
{
    // Starting at 1 keeps a glTarget of 0 from matching the placeholder and coming back as
    // NoShape.
    for (int i = 1; i < static_cast<int>(std::size(glTargets)); ++i) {
        if (glTargets[i] == glTarget)
            return static_cast<TextureTarget>(i);
    }
    TK_ASSERT(false, unknownTypeText);
    return TextureTarget::Texture2D;
}

// Rectangle and multisample textures have a single level in GL, so a mipmap chain cannot be built
// or sampled for them.
bool targetSupportsMipmaps(GLenum glTarget)
{
    return glTarget != GL_TEXTURE_RECTANGLE && glTarget != GL_TEXTURE_2D_MULTISAMPLE
        && glTarget != GL_TEXTURE_2D_MULTISAMPLE_ARRAY;
}

bool textureTargetAvailable(TextureTarget target)
{
    return glTargetAvailable(textureTargetToGlTarget(target));
}

// Takes the GL value, so cube map faces can be asked about as well. The answer belongs to the GL
// that is current at the call and may differ after a switch to another context.
bool glTargetAvailable(GLenum glTarget)
{
    const EntryPoints& gl = currentGl();
    switch (glTarget) {
    // Texture objects became core in GL 1.1, and an older GL can offer them through the extension.
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
        return gl.supports(GlVersion::V1_1) || gl.has(GlExtension::EXT_texture_object);
    case GL_TEXTURE_3D:
        return gl.has(GlExtension::EXT_texture3D);
    case GL_TEXTURE_RECTANGLE:
        return gl.has(GlExtension::ARB_texture_rectangle);
    case GL_TEXTURE_CUBE_MAP:
    // A face is one image of a cube map, so it has the same requirement as the whole map.
    case GL_TEXTURE_CUBE_MAP_POSITIVE_X:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_X:
    case GL_TEXTURE_CUBE_MAP_POSITIVE_Y:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_Y:
    case GL_TEXTURE_CUBE_MAP_POSITIVE_Z:
    case GL_TEXTURE_CUBE_MAP_NEGATIVE_Z:
        return gl.has(GlExtension::ARB_texture_cube_map);
    case GL_TEXTURE_1D_ARRAY:
    case GL_TEXTURE_2D_ARRAY:
        return gl.has(GlExtension::EXT_texture_array);
    case GL_TEXTURE_BUFFER:
        return gl.has(GlExtension::ARB_texture_buffer_object);
    case GL_TEXTURE_CUBE_MAP_ARRAY:
        return gl.has(GlExtension::ARB_texture_cube_map_array);
    case GL_TEXTURE_2D_MULTISAMPLE:
    case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
        return gl.has(GlExtension::ARB_texture_multisample);
    default:
        TK_ASSERT(false, unknownTypeText);
        return false;
    }
}

// Finds the feature a format depends on by testing where it lies in the InternalFormat order, one
// run of related formats after another. The first matching test decides, and the runs do not
// overlap, so the sequence of the tests does not affect the result. Since just the ends of a run
// are named, a format inserted inside it takes over that run's requirement without any change
// here.
bool internalFormatAvailable(InternalFormat format)
{
    using F = InternalFormat;
    using E = GlExtension;
    const EntryPoints& gl = currentGl();
    // The depth formats sit between the alpha and the luminance formats, so the GL 1.1 formats
    // need two ranges. One range from ALPHA4 to R16G16B16A16 would skip the depth extension check.
    if (inRange(format, F::ALPHA4, F::ALPHA16) || inRange(format, F::LUMINANCE4, F::R16G16B16A16))
        return gl.supports(GlVersion::V1_1);
    if (inRange(format, F::DEPTH_COMPONENT16, F::DEPTH_COMPONENT32))
        return gl.has(E::ARB_depth_texture);
    if (inRange(format, F::COMPRESSED_RGB_S3TC_DXT1, F::COMPRESSED_RGBA_S3TC_DXT5))
        return gl.has(E::EXT_texture_compression_s3tc);
    // This run takes in the signed formats, the 16-bit HILO pair and the DSDT formats. The 8-bit
    // HILO pair comes right after it but depends on a different extension, hence the separate
    // test.
    if (inRange(format, F::SIGNED_LUMINANCE8, F::DSDT8_MAG8_INTENSITY8))
        return gl.has(E::NV_texture_shader);
    if (inRange(format, F::HILO8, F::SIGNED_HILO8))
        return gl.has(E::NV_texture_shader3);
    if (inRange(format, F::FLOAT_R16, F::FLOAT_RGBA32))
        return gl.has(E::NV_float_buffer);
    // Both extensions define these formats with the same GL values, so either will do.
    if (inRange(format, F::RGBA_FLOAT32, F::LUMINANCE_ALPHA_FLOAT16))
        return gl.has(E::ARB_texture_float) || gl.has(E::ATI_texture_float);
    if (format == F::DEPTH24_STENCIL8)
        return gl.has(E::EXT_packed_depth_stencil);
    if (inRange(format, F::DEPTH_COMPONENT32F, F::DEPTH32F_STENCIL8))
        return gl.has(E::NV_depth_buffer_float);
    if (inRange(format, F::SRGB8, F::COMPRESSED_SRGB_ALPHA_S3TC_DXT5))
        return gl.has(E::EXT_texture_sRGB);
    if (format == F::RGB9_E5)
        return gl.has(E::EXT_texture_shared_exponent);
    if (format == F::R11F_G11F_B10F)
        return gl.has(E::EXT_packed_float);
    if (inRange(format, F::COMPRESSED_LUMINANCE_LATC1, F::COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2))
        return gl.has(E::EXT_texture_compression_latc);
    if (format == F::COMPRESSED_LUMINANCE_ALPHA_3DC)
        return gl.has(E::ATI_texture_compression_3dc);
    // Integer formats with alpha, luminance, intensity, RGB or RGBA channels lie in this run. The
    // integer formats with just red or red and green belong to the next one.
    if (inRange(format, F::RGBA32UI, F::LUMINANCE_ALPHA8I))
        return gl.has(E::EXT_texture_integer);
    // Mixes integer, normalised and float formats, as the extension is about the channels and not
    // the data type.
    if (inRange(format, F::RG32UI, F::R32F))
        return gl.has(E::ARB_texture_rg);
    if (inRange(format, F::COMPRESSED_RED_RGTC1, F::COMPRESSED_SIGNED_RG_RGTC2))
        return gl.has(E::ARB_texture_compression_rgtc);
    // What is left are the formats from R8_SNORM to RGBA16_SNORM, which became core in GL 3.1. A
    // format added after them, or in a gap between the runs, would also be judged by this version.
    return gl.supports(GlVersion::V3_1);
}

} // namespace engine
