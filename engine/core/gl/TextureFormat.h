#pragma once

#include "engine/core/gl/GlTypes.h"

namespace engine {

// Every internal texture format the engine knows, in table order. RGBA8 is the fallback format.
enum class InternalFormat {
    ALPHA4,
    ALPHA8,
    ALPHA12,
    ALPHA16,
    DEPTH_COMPONENT16,
    DEPTH_COMPONENT24,
    DEPTH_COMPONENT32,
    LUMINANCE4,
    LUMINANCE8,
    LUMINANCE12,
    LUMINANCE16,
    LUMINANCE4_ALPHA4,
    LUMINANCE6_ALPHA2,
    LUMINANCE8_ALPHA8,
    LUMINANCE12_ALPHA4,
    LUMINANCE12_ALPHA12,
    LUMINANCE16_ALPHA16,
    INTENSITY4,
    INTENSITY8,
    INTENSITY12,
    INTENSITY16,
    R3_G3_B2,
    RGB4,
    RGB5,
    RGB8,
    RGB10,
    RGB12,
    R16G16B16,
    RGBA2,
    RGBA4,
    RGB5_A1,
    RGBA8,
    RGB10_A2,
    RGBA12,
    R16G16B16A16,
    COMPRESSED_RGB_S3TC_DXT1,
    COMPRESSED_RGBA_S3TC_DXT1,
    COMPRESSED_RGBA_S3TC_DXT3,
    COMPRESSED_RGBA_S3TC_DXT5,
    SIGNED_LUMINANCE8,
    SIGNED_LUMINANCE8_ALPHA8,
    SIGNED_RGB8,
    SIGNED_RGBA8,
    SIGNED_RGB8_UNSIGNED_ALPHA8,
    SIGNED_ALPHA8,
    SIGNED_INTENSITY8,
    HILO16,
    SIGNED_HILO16,
    DSDT8,
    DSDT8_MAG8,
    DSDT8_MAG8_INTENSITY8,
    HILO8,
    SIGNED_HILO8,
    FLOAT_R16,
    FLOAT_R32,
    FLOAT_RG16,
    FLOAT_RGB16,
    FLOAT_RGBA16,
    FLOAT_RG32,
    FLOAT_RGB32,
    FLOAT_RGBA32,
    RGBA_FLOAT32,
    RGB_FLOAT32,
    ALPHA_FLOAT32,
    INTENSITY_FLOAT32,
    LUMINANCE_FLOAT32,
    LUMINANCE_ALPHA_FLOAT32,
    RGBA_FLOAT16,
    RGB_FLOAT16,
    ALPHA_FLOAT16,
    INTENSITY_FLOAT16,
    LUMINANCE_FLOAT16,
    LUMINANCE_ALPHA_FLOAT16,
    DEPTH24_STENCIL8,
    DEPTH_COMPONENT32F,
    DEPTH32F_STENCIL8,
    SRGB8,
    SRGB8_ALPHA8,
    SLUMINANCE8,
    SLUMINANCE8_ALPHA8,
    COMPRESSED_SRGB_S3TC_DXT1,
    COMPRESSED_SRGB_ALPHA_S3TC_DXT1,
    COMPRESSED_SRGB_ALPHA_S3TC_DXT3,
    COMPRESSED_SRGB_ALPHA_S3TC_DXT5,
    RGB9_E5,
    R11F_G11F_B10F,
    COMPRESSED_LUMINANCE_LATC1,
    COMPRESSED_SIGNED_LUMINANCE_LATC1,
    COMPRESSED_LUMINANCE_ALPHA_LATC2,
    COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2,
    COMPRESSED_LUMINANCE_ALPHA_3DC,
    RGBA32UI,
    RGB32UI,
    ALPHA32UI,
    INTENSITY32UI,
    LUMINANCE32UI,
    LUMINANCE_ALPHA32UI,
    RGBA16UI,
    RGB16UI,
    ALPHA16UI,
    INTENSITY16UI,
    LUMINANCE16UI,
    LUMINANCE_ALPHA16UI,
    RGBA8UI,
    RGB8UI,
    ALPHA8UI,
    INTENSITY8UI,
    LUMINANCE8UI,
    LUMINANCE_ALPHA8UI,
    RGBA32I,
    RGB32I,
    ALPHA32I,
    INTENSITY32I,
    LUMINANCE32I,
    LUMINANCE_ALPHA32I,
    RGBA16I,
    RGB16I,
    ALPHA16I,
    INTENSITY16I,
    LUMINANCE16I,
    LUMINANCE_ALPHA16I,
    RGBA8I,
    RGB8I,
    ALPHA8I,
    INTENSITY8I,
    LUMINANCE8I,
    LUMINANCE_ALPHA8I,
    RG32UI,
    R32UI,
    RG16UI,
    R16UI,
    RG8UI,
    R8UI,
    RG32I,
    R32I,
    RG16I,
    R16I,
    RG8I,
    R8I,
    RG8,
    R8,
    RG16,
    R16,
    RG16F,
    R16F,
    RG32F,
    R32F,
    COMPRESSED_RED_RGTC1,
    COMPRESSED_SIGNED_RED_RGTC1,
    COMPRESSED_RG_RGTC2,
    COMPRESSED_SIGNED_RG_RGTC2,
    R8_SNORM,
    RG8_SNORM,
    RGB8_SNORM,
    RGBA8_SNORM,
    R16_SNORM,
    RG16_SNORM,
    RGB16_SNORM,
    RGBA16_SNORM
};
inline constexpr int internalFormatCount = static_cast<int>(InternalFormat::RGBA16_SNORM) + 1;

enum class TextureTarget {
    NoShape,
    Texture1D,
    Texture2D,
    Texture3D,
    Texture1DArray,
    Texture2DArray,
    TextureRect,
    TextureBuffer,
    TextureCube,
    Texture2DMultisample,
    Texture2DMultisampleArray,
    TextureCubeArray
};

enum class InternalCompression { Default, None, Standard, HighQuality, HighSpeed };
enum class SeparateTextureWrap { Repeat, ClampToEdge, ClampToBorder, MirrorRepeat, MirrorClampToEdge, MirrorClampToBorder };
enum class TextureCompareMode { None, CompareRToTexture };
enum class TextureFilteringQuality { Isotropic, Anisotropic };

// The client format and data type used to upload or read a format. For block-compressed
// formats both are the compressed internal format itself.
struct ColorFormatAndType {
    GLenum colorFormat;
    GLenum dataType;
};

GLenum internalFormatToGlFormat(InternalFormat format);
// The first format whose GL internal format is glFormat; an unknown value fails an assertion.
InternalFormat glFormatToInternalFormat(GLenum glFormat);
ColorFormatAndType colorFormatAndType(InternalFormat format);
// Bytes per pixel, or per 4 x 4 block for compressed formats.
int elementSizeOfInternalFormat(InternalFormat format);
int elementSizeOfColorFormat(GLenum colorFormat, GLenum dataType);
// The generic compressed GL format for uploading an uncompressed format with driver
// compression; a format without one fails an assertion.
GLenum compressedFormatOf(InternalFormat format);
bool hasFloatComponents(InternalFormat format);
bool hasDepthComponent(InternalFormat format);
bool isBlockCompressedFormat(InternalFormat format);
// Whether a GL enum names a block-compressed format: the data type of compressed pixels.
bool isBlockCompressedGlFormat(GLenum glFormat);

// TextureTarget::NoShape fails an assertion.
GLenum textureTargetToGlTarget(TextureTarget target);
// The inverse for the eleven texture targets; anything else (a cube-map face among them)
// fails an assertion.
TextureTarget glTargetToTextureTarget(GLenum glTarget);
bool targetSupportsMipmaps(GLenum glTarget);

// Feature tests against the current context's entry-point set: with no context current every
// target and format reads as unavailable.
bool textureTargetAvailable(TextureTarget target);
bool glTargetAvailable(GLenum glTarget);
bool internalFormatAvailable(InternalFormat format);

} // namespace engine
