/*
 * Fills, converts and edits an image held as one block of pixels with a shape and a format.
 * Loaders from pictures, textures and the frame buffer call beginRgba8 to reset shape and format,
 * then write through data(). Most pixel operations call narrow() and then treat the block as
 * four-byte pixels, often by way of forEachPixel. The flag m_blank marks an image that has a shape
 * but no pixels to use: shape changes set it, and the operations on pixels return early on it.
 * Rows are stored bottom first, so exchange with bitmaps flips them by default.
 */
#include "engine/textures/Image.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/ContextSuspension.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/TextureHandle.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/system/Logger.h"
#include "engine/textures/ImageTables.h"
#include "engine/textures/PixelConversion.h"

#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/PixelBuffer.h"
#include "toolkit/graphics/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Clamps before the cast, since converting a float outside the byte range is undefined. Ties go to
// the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
std::uint8_t roundToByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(value), 0.0f, 255.0f));
}

// A copy of the pixels in 24 bits whose width is a multiple of 4, stretched by nearest
// neighbour when it had to grow.
tk::PixelBuffer widenedTo24Bits(const tk::PixelBuffer& pixels)
{
    const tk::PixelBuffer source = pixels.format() == tk::PixelFormat::Bit24 ? pixels : pixels.converted(tk::PixelFormat::Bit24);
    // Rounds up to a multiple of 4: a width of 5 becomes (5 & ~3) + 4 = 8, and 8 stays 8.
    const int width = source.width() % 4 == 0 ? source.width() : (source.width() & ~3) + 4;
    if (width == source.width())
        return source;
    // The division comes before the multiplication by 3, so each offset lands on a pixel boundary.
    // From 5 to 8 columns, the targets 0 to 7 take the source columns 0, 0, 1, 1, 2, 3, 3, 4.
    tk::PixelBuffer widened(width, source.height(), tk::PixelFormat::Bit24);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(widened.scanLine(y) + x * 3,
                        source.scanLine(y) + static_cast<std::int64_t>(x) * source.width() / width * 3, 3);
    return widened;
}

// Which image row a bitmap scan line fills: by default the top scan line becomes the last row.
int sourceRow(int imageRow, int height, bool verticalReverse)
{
    return verticalReverse ? imageRow : height - 1 - imageRow;
}

} // namespace

const tk::ClassInfo& Image::staticClassInfo()
{
    static const tk::ClassInfo info("TGLImage", &BaseImage::staticClassInfo(), {}, ownedFactoryOf<Image>());
    return info;
}

Image::Image(tk::Persistent* owner) : BaseImage(owner) {}

void Image::setWidth(int value)
{
    TK_ASSERT(value >= 0, "Negative image width");
    // The stored pixels no longer fit a new width, so the image goes blank, but only if setShape
    // accepted it. Setting the current width again keeps the pixels.
    if (value != width() && setShape(value, height(), depth()))
        m_blank = true;
}

void Image::setHeight(int value)
{
    TK_ASSERT(value >= 0, "Negative image height");
    if (value != height() && setShape(width(), value, depth()))
        m_blank = true;
}

void Image::setDepth(int value)
{
    TK_ASSERT(value >= 0, "Negative image depth");
    if (value != depth() && setShape(width(), height(), value))
        m_blank = true;
}

void Image::setCubeMap(bool value)
{
    // The qualified call reaches the base setter; an unqualified one would call this method again
    // without end.
    if (value != isCubeMap() && BaseImage::setCubeMap(value))
        m_blank = true;
}

void Image::setTextureArray(bool value)
{
    if (value != isTextureArray() && BaseImage::setTextureArray(value))
        m_blank = true;
}

void Image::setInternalFormat(InternalFormat value)
{
    setFormat(value, colorFormat(), dataType(), elementSize());
}

void Image::setBlank(bool value)
{
    // An image that is declared not blank must have a block that fits its shape, which dataSize()
    // gives. An empty image needs none.
    if (!value && !isEmpty())
        keepData(dataSize());
    m_blank = value;
}

void Image::setColorFormatDataType(GLenum newColorFormat, GLenum newDataType)
{
    const int newElementSize = elementSizeOfColorFormat(newColorFormat, newDataType);
    // The new layout is tried on a copy, so a refused format leaves the image as it was.
    Layout next = layout();
    next.elementSize = newElementSize;
    if (!admits(next))
        return;
    // Without pixels there is nothing to convert, and a change of format is enough.
    if (m_blank || isEmpty()) {
        setFormat(internalFormat(), newColorFormat, newDataType, newElementSize);
        return;
    }
    m_oldColorFormat = colorFormat();
    m_oldDataType = dataType();
    // The level offsets depend on the old element size, so they are copied before setFormat
    // changes it.
    updateLevelsInfo();
    std::array<ImageLevel, maxImageLevels> oldLevels;
    for (int index = 0; index < maxImageLevels; ++index)
        oldLevels[index] = level(index);
    // Moving the old block out lets the conversion read from one buffer while it writes to
    // another.
    std::vector<std::uint8_t> oldBlock = std::move(block());
    setFormat(internalFormat(), newColorFormat, newDataType, newElementSize);
    resizeData(dataSize());
    try {
        // Every face, layer and slice of each level: all its elements in a row.
        for (int index = levelCount() - 1; index >= 0; --index) {
            const ImageLevel& old = oldLevels[index];
            // An array keeps its full depth at every level, while a volume uses the depth of the
            // level itself. A plain cube map counts six pictures, so a level 4 rows high is
            // converted as 24 rows; a cube map array gets no extra factor.
            const std::int64_t layers = std::max(isTextureArray() ? depth() : old.depth, 1);
            const std::int64_t pictures = layers * (isCubeMap() && !isTextureArray() ? 6 : 1);
            const std::int64_t rows = std::int64_t { std::max(old.height, 1) } * pictures;
            // The minimum keeps the start of the span inside the old block, because subspan past
            // the end is undefined.
            convertPixelData(std::span<const std::uint8_t>(oldBlock).subspan(std::min<std::size_t>(old.offset, oldBlock.size())),
                             levelAddress(index), m_oldColorFormat, newColorFormat, m_oldDataType, newDataType, old.width,
                             static_cast<int>(rows));
        }
    } catch (const std::exception&) {
        // A failure may leave some levels converted and others not, so the whole image is replaced
        // by the error image.
        globalLogger().logError(classInfo().name() + ": can't convert image to RGBA8 format");
        setErrorImage();
    }
}

Pixel32* Image::scanLine(int index)
{
    // Must come before the pointer is taken, since the result is addressed as four bytes a pixel.
    // The index is not checked: the caller keeps it from 0 to height - 1.
    narrow();
    if (m_blank || !data())
        return nullptr;
    return reinterpret_cast<Pixel32*>(data() + static_cast<std::size_t>(index) * width() * 4);
}

void Image::unMipmap()
{
    BaseImage::unMipmap();
    if (!m_blank && !isEmpty())
        keepData(dataSize());
}

void Image::generateMipmap(ImageFilterFunction filter)
{
    if (!m_blank)
        BaseImage::generateMipmap(filter);
}

// Makes the image a flat, non-blank RGBA8 one of the given size, with a block to fill. On false
// the caller must not write any pixels.
bool Image::beginRgba8(int newWidth, int newHeight)
{
    BaseImage::unMipmap();
    m_blank = false;
    // From an empty shape, so that the bounds meet the new layout only.
    setShape(0, 0, 0);
    // The base setters are called directly because the ones of this class would set m_blank again.
    BaseImage::setCubeMap(false);
    BaseImage::setTextureArray(false);
    setFormat(InternalFormat::RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4);
    if (!setShape(newWidth, newHeight, 0))
        return false;
    resizeData(dataSize());
    return true;
}

void Image::assign(const tk::Persistent& source)
{
    if (const auto* image = dynamic_cast<const BaseImage*>(&source)) {
        const auto* picture = dynamic_cast<const Image*>(image);
        // Read before the base assignment; a source that is a BaseImage but not an Image counts as
        // having pixels.
        const bool sourceBlank = picture && picture->m_blank;
        BaseImage::assign(source);
        // A blank source gives its shape and format only.
        if (sourceBlank)
            block().clear();
        m_blank = sourceBlank;
        return;
    }
    // Tested before the general Graphic case, which would drop to the stretching path for some
    // widths instead of padding.
    if (const auto* png = dynamic_cast<const tk::PngImage*>(&source)) {
        // The source keeps its size: the columns up to the next multiple of 4 are black, and
        // transparent where the picture has alpha.
        const int sourceWidth = png->width();
        const int paddedWidth = sourceWidth % 4 == 0 ? sourceWidth : (sourceWidth & ~3) + 4;
        if (!beginRgba8(paddedWidth, png->height()) || isEmpty())
            return;
        for (int y = 0; y < height(); ++y) {
            // PNG lines run from the top, so image row 0 takes the last one. The flag
            // m_verticalReverse has no effect here.
            const int row = height() - 1 - y;
            const std::uint8_t* colors = png->scanLine(row);
            const std::uint8_t* alpha = png->alphaScanLine(row);
            Pixel32* target = reinterpret_cast<Pixel32*>(data() + static_cast<std::size_t>(y) * width() * 4);
            for (int x = 0; x < width(); ++x) {
                // The colour bytes are stored blue first, so they are swapped to put red first.
                if (x < sourceWidth)
                    target[x] = { colors[x * 3 + 2], colors[x * 3 + 1], colors[x * 3], alpha ? alpha[x] : std::uint8_t(255) };
                else
                    target[x] = { 0, 0, 0, alpha ? std::uint8_t(0) : std::uint8_t(255) };
            }
        }
        return;
    }
    if (const auto* graphic = dynamic_cast<const tk::Graphic*>(&source)) {
        assignFromPixels(graphic->toPixels());
        return;
    }
    BaseImage::assign(source);
}

void Image::assignFromPixels(const tk::PixelBuffer& pixels)
{
    const bool bgra = currentGl().has(GlExtension::EXT_bgra);
    // Without EXT_bgra a 32-bit picture 6 pixels wide is not direct: it is converted to 24 bits,
    // which drops its alpha, and widened to 8.
    const bool direct = (pixels.format() == tk::PixelFormat::Bit24 || pixels.format() == tk::PixelFormat::Bit32) &&
                        (pixels.width() % 4 == 0 || bgra);
    if (direct)
        copyFromRows(pixels);
    else
        copyFromRows(widenedTo24Bits(pixels));
}

void Image::copyFromRows(const tk::PixelBuffer& pixels)
{
    const bool bgra = currentGl().has(GlExtension::EXT_bgra);
    const bool alpha = pixels.format() == tk::PixelFormat::Bit32;
    const int sourceSize = alpha ? 4 : 3;
    TK_ASSERT(bgra || pixels.width() % 4 == 0, "Bitmap width must be a multiple of 4");
    if (!beginRgba8(pixels.width(), pixels.height()))
        return;
    // With EXT_bgra the rows keep their blue-first order and GL is told so through the colour
    // format, which saves the swap below.
    if (bgra)
        setFormat(InternalFormat::RGBA8, alpha ? GL_BGRA : GL_BGR, GL_UNSIGNED_BYTE, sourceSize);
    if (isEmpty())
        return;
    // The element size may have fallen from 4 to 3 since beginRgba8 sized the block: a 4 x 2
    // picture then needs 24 bytes, not 32. The row size below must also be taken after that
    // change.
    resizeData(dataSize());
    const std::size_t rowBytes = static_cast<std::size_t>(width()) * elementSize();
    for (int y = 0; y < height(); ++y) {
        const std::uint8_t* source = pixels.scanLine(sourceRow(y, height(), m_verticalReverse));
        std::uint8_t* target = data() + y * rowBytes;
        if (bgra) {
            std::memcpy(target, source, rowBytes);
            continue;
        }
        for (int x = 0; x < width(); ++x, source += sourceSize, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = alpha ? source[3] : 255;
        }
    }
}

void Image::assignFromBitmap24WithoutRgbSwap(const tk::Bitmap& bitmap)
{
    TK_ASSERT(bitmap.pixelFormat() == tk::PixelFormat::Bit24, "Bitmap must be 24 bits");
    TK_ASSERT(bitmap.width() % 4 == 0, "Bitmap width must be a multiple of 4");
    if (!beginRgba8(bitmap.width(), bitmap.height()) || isEmpty())
        return;
    for (int y = 0; y < height(); ++y) {
        const std::uint8_t* source = bitmap.scanLine(sourceRow(y, height(), m_verticalReverse));
        std::uint8_t* target = data() + static_cast<std::size_t>(y) * width() * 4;
        for (int x = 0; x < width(); ++x) {
            // The three bytes are copied in the order they have, so the first byte of a bitmap
            // pixel ends up as red.
            std::memcpy(target + x * 4, source + x * 3, 3);
            target[x * 4 + 3] = 255;
        }
    }
}

void Image::assignFromTexture2D(GLuint textureName)
{
    Context* context = currentContext();
    if (!context)
        return;
    EntryPoints& gl = currentGl();
    BindingState& bindings = context->glStates().bindings();
    const int unit = bindings.activeTexture();
    // The binding in use is remembered and put back at the end, so the caller's texture state
    // survives the read.
    const GLuint previous = bindings.textureBinding(unit, TextureTarget::Texture2D);
    bindings.setTextureBinding(unit, TextureTarget::Texture2D, textureName);
    // Starting from zero, a failed query leads to an empty image rather than to a random size.
    GLint w = 0, h = 0;
    gl.getTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    gl.getTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    if (beginRgba8(w, h) && !isEmpty()) {
        // GL must write rows without gaps to match the block. With an alignment of 8, a row of 3
        // pixels would take 16 bytes instead of 12.
        context->glStates().pixelStore().setAlignment(PixelStoreState::PixelDirection::Pack, 1);
        context->glStates().pixelStore().setRowLength(PixelStoreState::PixelDirection::Pack, 0);
        gl.getTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, data());
    }
    bindings.setTextureBinding(unit, TextureTarget::Texture2D, previous);
}

void Image::assignFromTexture2D(TextureHandle& handle)
{
    Context* holder = handle.renderingContext();
    // A texture that has no context gives an empty image, not the previous pixels.
    if (!holder) {
        beginRgba8(0, 0);
        return;
    }
    if (holder == currentContext()) {
        assignFromTexture2D(handle.handle());
        return;
    }
    // The caller's context is current again afterwards, also when the read raises.
    ContextSuspension suspension(holder);
    holder->activate();
    // Declared after the suspension, so it is destroyed first: the holder is released before the
    // caller's context returns. It is also created after activate(), so a failed activation is not
    // followed by a deactivation.
    struct Deactivation {
        Context& context;
        ~Deactivation() { context.deactivate(); }
    } deactivation { *holder };
    assignFromTexture2D(handle.handle());
}

std::unique_ptr<tk::Bitmap> Image::create32BitsBitmap()
{
    if (m_blank)
        return nullptr;
    narrow();
    auto bitmap = std::make_unique<tk::Bitmap>(width(), height(), tk::PixelFormat::Bit32);
    for (int y = 0; y < height(); ++y) {
        const std::uint8_t* source = data() + static_cast<std::size_t>(height() - 1 - y) * width() * 4;
        std::uint8_t* target = bitmap->scanLine(y);
        for (int x = 0; x < width(); ++x, source += 4, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = source[3];
        }
    }
    return bitmap;
}

void Image::assignToBitmap(tk::Bitmap& bitmap)
{
    narrow();
    bitmap.setPixelFormat(tk::PixelFormat::Bit32);
    bitmap.setSize(width(), height());
    // A blank image gives its size; it has no pixels.
    if (m_blank)
        return;
    for (int y = 0; y < height(); ++y) {
        const std::uint8_t* source = data() + static_cast<std::size_t>(y) * width() * 4;
        // The inverse of sourceRow, so a picture that was loaded and written back with the same
        // flag keeps its orientation.
        std::uint8_t* target = bitmap.scanLine(m_verticalReverse ? y : height() - 1 - y);
        for (int x = 0; x < width(); ++x, source += 4, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = source[3];
        }
    }
}

// Runs the operation on each four-byte pixel in place. The count comes from dataSize() and not
// from width and height: 16 bytes give 4 pixels. Blank images are skipped, so callers need no test
// of their own.
template <typename Operation>
void Image::forEachPixel(Operation operation)
{
    narrow();
    if (m_blank || !data())
        return;
    Pixel32* pixel = reinterpret_cast<Pixel32*>(data());
    for (std::uint64_t count = dataSize() / 4; count > 0; --count, ++pixel)
        operation(*pixel);
}

void Image::setAlphaFromIntensity()
{
    // The sum is formed as an int and cannot overflow a byte: 200, 100 and 30 give 330 / 3 = 110.
    forEachPixel([](Pixel32& p) { p.a = static_cast<std::uint8_t>((p.r + p.g + p.b) / 3); });
}

void Image::setAlphaTransparentForColor(tk::Color color)
{
    // Red is in the lowest byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF. Bits above the
    // third byte are ignored.
    const auto value = static_cast<std::uint32_t>(color);
    setAlphaTransparentForColor(Pixel24 { static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                                          static_cast<std::uint8_t>((value >> 16) & 0xFF) });
}

void Image::setAlphaTransparentForColor(Pixel32 color)
{
    setAlphaTransparentForColor(Pixel24 { color.r, color.g, color.b });
}

void Image::setAlphaTransparentForColor(Pixel24 color)
{
    // Only an exact match becomes transparent. All other pixels become opaque, so earlier alpha
    // values are lost.
    forEachPixel([&](Pixel32& p) { p.a = p.r == color.r && p.g == color.g && p.b == color.b ? 0 : 255; });
}

void Image::setAlphaToValue(std::uint8_t value)
{
    forEachPixel([&](Pixel32& p) { p.a = value; });
}

void Image::setAlphaToFloatValue(float value)
{
    // Truncates instead of rounding: 0.5 gives 127.5 and is stored as 127. Values outside 0 to 1
    // end at 0 or 255.
    setAlphaToValue(static_cast<std::uint8_t>(std::clamp(std::trunc(value * 255), 0.0f, 255.0f)));
}

void Image::invertAlpha()
{
    forEachPixel([](Pixel32& p) { p.a = static_cast<std::uint8_t>(255 - p.a); });
}

void Image::sqrtAlpha()
{
    const auto& table = sqrtAlphaTable();
    // The table is indexed by the mean of the colours, which lies in 0 to 255; the old alpha plays
    // no part.
    forEachPixel([&](Pixel32& p) { p.a = table[(p.r + p.g + p.b) / 3]; });
}

void Image::applyColorTable(const std::array<std::uint8_t, 256>& table)
{
    // Alpha is left alone, as brightness and gamma concern the colours.
    forEachPixel([&](Pixel32& p) {
        p.r = table[p.r];
        p.g = table[p.g];
        p.b = table[p.b];
    });
}

void Image::brightnessCorrection(float factor)
{
    TK_ASSERT(factor >= 0, "Negative brightness factor");
    if (m_blank || !data())
        return;
    // Computing the 256 possible results once spares the float work for each pixel. With a factor
    // of 1.5, 100 becomes 150 and 200 is cut to 255.
    std::array<std::uint8_t, 256> table;
    for (int i = 0; i < 256; ++i)
        table[i] = roundToByte(factor * i);
    applyColorTable(table);
}

void Image::gammaCorrection(float gamma)
{
    TK_ASSERT(gamma > 0, "Gamma must be positive");
    if (m_blank || !data())
        return;
    // The exponent stops at 10 for a gamma below 0.1. A gamma of 2 gives 0.5, which lifts 64 to
    // 128.
    const float exponent = gamma >= 0.1f ? 1 / gamma : 10;
    std::array<std::uint8_t, 256> table;
    for (int i = 0; i < 256; ++i)
        table[i] = roundToByte(std::pow(i / 255.0f, exponent) * 255);
    applyColorTable(table);
}

void Image::downSampleByFactor2()
{
    if (m_blank || width() < 2 || height() < 2)
        return;
    narrow();
    // Integer division drops the last column or row of an odd size: 5 columns become 2.
    const int w = width() / 2;
    const int h = height() / 2;
    const int stride = width() * 4;
    // Works in place: the target pixel never lies beyond the four source pixels of its step, so
    // nothing is overwritten before it is read. The shift cuts the mean down: 10, 20, 30 and 41
    // give 101 >> 2 = 25.
    std::uint8_t* block = data();
    for (int r = 0; r < h; ++r)
        for (int j = 0; j < w; ++j)
            for (int c = 0; c < 4; ++c) {
                const std::uint8_t* top = block + 2 * r * stride + 2 * j * 4 + c;
                const std::uint8_t* bottom = top + stride;
                block[(r * w + j) * 4 + c] = static_cast<std::uint8_t>((top[0] + top[4] + bottom[0] + bottom[4]) >> 2);
            }
    // Must follow the loop, which still uses the old row length. setShape is called directly
    // because setWidth and setHeight would mark the result blank.
    setShape(w, h, 0);
    keepData(dataSize());
}

void Image::readPixels(const tk::Rect& area)
{
    // The mask cuts the width down to a multiple of 4, so 103 becomes 100. A negative height
    // counts as 0.
    const bool taken = beginRgba8((area.right - area.left) & 0xFFFC, std::max(area.bottom - area.top, 0));
    Context* context = currentContext();
    if (!taken || !context || isEmpty())
        return;
    context->glStates().pixelStore().setAlignment(PixelStoreState::PixelDirection::Pack, 1);
    context->glStates().pixelStore().setRowLength(PixelStoreState::PixelDirection::Pack, 0);
    currentGl().readPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, data());
}

void Image::drawPixels(float x, float y)
{
    Context* context = currentContext();
    if (m_blank || isEmpty() || !context)
        return;
    context->glStates().pixelStore().setAlignment(PixelStoreState::PixelDirection::Unpack, 1);
    context->glStates().pixelStore().setRowLength(PixelStoreState::PixelDirection::Unpack, 0);
    // The block is sent in its own colour format and data type, so no narrowing is needed. GL
    // transforms the raster position like a vertex and draws nothing if it is clipped.
    EntryPoints& gl = currentGl();
    gl.rasterPos2f(x, y);
    gl.drawPixels(width(), height(), colorFormat(), dataType(), data());
}

void Image::grayScaleToNormalMap(float scale, bool wrapX, bool wrapY)
{
    if (m_blank || !data())
        return;
    narrow();
    const int w = width();
    const int h = height();
    // Heights are read from the green channel.
    const auto heightAt = [&](int x, int y) { return static_cast<float>(data()[(static_cast<std::size_t>(y) * w + x) * 4 + 1]); };
    // The results go to a separate buffer, because later pixels still need the original heights of
    // their neighbours.
    std::vector<std::uint8_t> normals(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Adding h keeps the remainder from going negative: with 4 rows, the row above 0 is 3 when
        // wrapping. Otherwise the edge row is its own neighbour, which halves the slope there on
        // even ground.
        const int above = wrapY ? (y - 1 + h) % h : std::max(y - 1, 0);
        const int below = wrapY ? (y + 1) % h : std::min(y + 1, h - 1);
        for (int x = 0; x < w; ++x) {
            const int left = wrapX ? (x - 1 + w) % w : std::max(x - 1, 0);
            const int right = wrapX ? (x + 1) % w : std::min(x + 1, w - 1);
            const float dx = scale * (heightAt(left, y) - heightAt(right, y));
            const float dy = scale * (heightAt(x, above) - heightAt(x, below));
            // Scales the vector (dx, dy, 1) to a length of 127. Level ground has dx = dy = 0 and k
            // = 127, which is stored as 128, 128, 255.
            const float k = 127 / std::sqrt(dx * dx + dy * dy + 1);
            std::uint8_t* normal = &normals[(static_cast<std::size_t>(y) * w + x) * 4];
            normal[0] = roundToByte(std::clamp(dx * k, -128.0f, 127.0f) + 128);
            normal[1] = roundToByte(std::clamp(dy * k, -128.0f, 127.0f) + 128);
            normal[2] = roundToByte(std::clamp(k, -128.0f, 127.0f) + 128);
            normal[3] = 255;
        }
    }
    std::memcpy(data(), normals.data(), normals.size());
}

void Image::normalizeNormalMap()
{
    if (isEmpty() || m_blank)
        return;
    forEachPixel([](Pixel32& p) {
        // The factor is 1 / 128, so 128 stands for zero and 0 for -1. The pixel 128, 128, 192
        // reads as z = 0.5, is scaled to 1, and is written back as 128, 128, 255.
        const float x = (p.r - 128) * 0.0078125f;
        const float y = (p.g - 128) * 0.0078125f;
        const float z = (p.b - 128) * 0.0078125f;
        const float length = std::sqrt(x * x + y * y + z * z);
        // A pixel without direction keeps its value.
        if (length == 0)
            return;
        const float l = 1 / length;
        p.r = roundToByte(std::clamp(x * l, -1.0f, 1.0f) * 127 + 128);
        p.g = roundToByte(std::clamp(y * l, -1.0f, 1.0f) * 127 + 128);
        p.b = roundToByte(std::clamp(z * l, -1.0f, 1.0f) * 127 + 128);
    });
}

} // namespace engine
