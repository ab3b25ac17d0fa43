/*
 * Describes an image as one block of bytes, level after level, and moves it between memory and GL
 * textures. Level 0 and the format fields are the source of truth; updateLevelsInfo() derives the
 * sizes and offsets of the other levels, and dataSize() runs it, so addresses are read after one
 * of the two. The shape, format and flag setters try a changed Layout through admits() first,
 * which turns the image into the error picture on refusal. The conversions build new pixels in a
 * second buffer, change the shape and then swap the buffer in. registerAsOpenGLTexture() uploads
 * the result and assignFromTexture() reads a texture back.
 */
#include "engine/textures/BaseImage.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/TextureHandle.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/system/Logger.h"
#include "engine/textures/ImageTables.h"
#include "engine/textures/PixelConversion.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// 5 becomes 2, then 1, and stays 1.
int halveAtLeastOne(int value)
{
    return std::max(value / 2, 1);
}

constexpr int cubeFaceCount = 6;
constexpr int errorImageSize = 64;

// Letters of a 3 x 5 font, one row of three bits per digit, top row first.
struct Glyph {
    char letter;
    int rows[5];
};
// Holds just the letters of "TEXTURE" and "ERROR"; another word needs its letters added here
// first.
constexpr Glyph glyphs[] = {
    { 'T', { 0b111, 0b010, 0b010, 0b010, 0b010 } }, { 'E', { 0b111, 0b100, 0b110, 0b100, 0b111 } },
    { 'X', { 0b101, 0b101, 0b010, 0b101, 0b101 } }, { 'U', { 0b101, 0b101, 0b101, 0b101, 0b111 } },
    { 'R', { 0b110, 0b101, 0b110, 0b101, 0b101 } }, { 'O', { 0b111, 0b101, 0b101, 0b101, 0b111 } },
};

// White text on black, scaled by two, with its top-left corner at (left, top) counted from
// the top of the picture. Rows are stored bottom row first.
void drawText(std::uint8_t* pixels, const char* text, int left, int top)
{
    for (int index = 0; text[index]; ++index) {
        // The result is used without a test for the end of the table, so the text must consist of
        // letters found there.
        const Glyph* glyph = std::find_if(std::begin(glyphs), std::end(glyphs),
                                          [&](const Glyph& g) { return g.letter == text[index]; });
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 6; ++column) {
                // The mask 4 >> (column / 2) starts at the left bit: columns 0 and 1 test 0b100, 2
                // and 3 test 0b010, 4 and 5 test 0b001.
                if (!(glyph->rows[row / 2] & (4 >> (column / 2))))
                    continue;
                // A letter is 6 pixels wide and the next starts 8 further on, which leaves a gap
                // of 2. Seven letters from 4 on end at column 57.
                const int x = left + index * 8 + column;
                // Turns a row counted from the top into one counted from the bottom: with top 8,
                // the letter's first row lands in row 55.
                const int y = errorImageSize - 1 - (top + row);
                std::memset(pixels + (y * errorImageSize + x) * 3, 0xFF, 3);
            }
    }
}

// The block index of block (x, y, z) of a compressed volume of bw x bh blocks and d slices in
// the order that the VTC formats keep: groups of four slices interleaved block by block.
std::size_t vtcBlockIndex(int x, int y, int z, int bw, int bh, int d)
{
    // The slices that fill whole groups of four: 4 for a depth of 6. The slices after them are
    // kept in plain order.
    const int d4 = d / 4 * 4;
    // In a volume of 2 x 2 blocks and 4 slices, block (1, 0, 2) gets (1 + 0) * 4 + 2 = 6: the four
    // slices of one block position lie side by side.
    if (z < d4)
        return (static_cast<std::size_t>(x) + (static_cast<std::size_t>(y) + static_cast<std::size_t>(z / 4) * bh) * bw) * 4 +
               z % 4;
    // With 2 x 2 blocks and 6 slices, block (0, 0, 5) comes after the 16 blocks of the full group
    // and the 4 of slice 4, at index 20.
    return static_cast<std::size_t>(bw) * bh * d4 + x + (static_cast<std::size_t>(y) + static_cast<std::size_t>(z - d4) * bh) * bw;
}

// Copies a compressed volume between plain slice order and VTC order.
void reorderVtc(const std::uint8_t* source, std::uint8_t* destination, int width, int height, int depth,
                int elementSize, bool toVtc)
{
    // A partly covered block counts as a whole one: 5 pixels take 2 blocks.
    const int bw = (width + 3) / 4;
    const int bh = (height + 3) / 4;
    // Counts blocks in plain order, in step with the loops: x fastest, then y, then z.
    std::size_t plain = 0;
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x, ++plain) {
                // The same index serves both directions; toVtc decides whether it is the place
                // read or the place written.
                const std::size_t vtc = vtcBlockIndex(x, y, z, bw, bh, depth);
                const std::size_t from = (toVtc ? plain : vtc) * elementSize;
                const std::size_t to = (toVtc ? vtc : plain) * elementSize;
                std::memcpy(destination + to, source + from, elementSize);
            }
}

// The bytes of one level of the given size in a layout, rounded up to a multiple of 4.
std::uint64_t levelBytes(const BaseImage::Layout& layout, std::int64_t width, std::int64_t height, std::int64_t depth)
{
    // An array takes its layer count from the layout at each level, ignoring the depth passed in;
    // a volume uses that depth. A depth of 0 counts as one layer.
    const std::int64_t layers = std::max<std::int64_t>(layout.textureArray ? layout.depth : depth, 1);
    if (layout.compressed) {
        width = (width + 3) / 4;
        height = (height + 3) / 4;
    }
    // A height of 0 is counted as one row, while a width of 0 still gives 0 bytes.
    height = std::max<std::int64_t>(height, 1);
    // Worked out in 64 bits, so that large sizes reach the limit test in fits() without wrapping
    // an int.
    std::int64_t size = width * height * layers * layout.elementSize;
    if (layout.cubeMap && !layout.textureArray)
        size *= cubeFaceCount;
    // A 3 x 3 picture of 3-byte pixels has 27 bytes and takes 28.
    return static_cast<std::uint64_t>((size + 3) / 4 * 4);
}

// The size of the level after one of the given size: width and height halve down to 1, the
// depth of a volume halves (1 becomes 0), the layer count of an array stays.
void nextLevel(const BaseImage::Layout& layout, int& width, int& height, int& depth)
{
    width = halveAtLeastOne(width);
    height = halveAtLeastOne(height);
    if (!layout.textureArray)
        depth /= 2;
}

// Pixel transfers read and write tightly packed rows.
void packTightly(StateCache& states)
{
    using Direction = PixelStoreState::PixelDirection;
    // GL's usual row alignment of 4 would expect 12 bytes for a row of three RGB pixels, while the
    // data here has 9. The other settings are zeroed because values left by earlier transfers
    // would shift or stretch the area read.
    for (Direction direction : { Direction::Unpack, Direction::Pack }) {
        PixelStoreState& store = states.pixelStore();
        store.setAlignment(direction, 1);
        store.setRowLength(direction, 0);
        store.setSkipRows(direction, 0);
        store.setSkipPixels(direction, 0);
        store.setSkipImages(direction, 0);
        store.setImageHeight(direction, 0);
    }
}

} // namespace

// 8 x 2 goes through 4 x 1 and 2 x 1 to 1 x 1, which makes 4 levels. The longest side decides, and
// depth takes part just when withDepth is set.
int mipLevelCount(int width, int height, int depth, bool withDepth)
{
    int count = 1;
    depth = std::max(depth, 1);
    while (width > 1 || height > 1 || (withDepth && depth > 1)) {
        width = halveAtLeastOne(width);
        height = halveAtLeastOne(height);
        if (withDepth)
            depth = halveAtLeastOne(depth);
        ++count;
    }
    return count;
}

const tk::ClassInfo& BaseImage::staticClassInfo()
{
    static const tk::ClassInfo info("TGLBaseImage", &DataFile::staticClassInfo(), {}, ownedFactoryOf<BaseImage>());
    return info;
}

BaseImage::BaseImage(tk::Persistent* owner) : DataFile(owner) {}

// The tests run from special to general: an array or a volume both have a depth, so the array flag
// must be asked first.
TextureTarget BaseImage::textureTarget() const
{
    // Relies on the order of the enumerators: a format declared between these two becomes a
    // rectangle texture, whatever its shape.
    if (m_internalFormat >= InternalFormat::FLOAT_R16 && m_internalFormat <= InternalFormat::FLOAT_RGBA32)
        return TextureTarget::TextureRect;
    if (m_textureArray) {
        if (m_cubeMap)
            return TextureTarget::TextureCubeArray;
        return depth() < 2 ? TextureTarget::Texture1DArray : TextureTarget::Texture2DArray;
    }
    if (isVolume())
        return TextureTarget::Texture3D;
    if (m_cubeMap)
        return TextureTarget::TextureCube;
    // A height of exactly 1 makes a 1D texture; a height of 0 falls to 2D.
    return height() == 1 ? TextureTarget::Texture1D : TextureTarget::Texture2D;
}

BaseImage::Layout BaseImage::layout() const
{
    // Filled by position, so the values must follow the order in which Layout declares its fields.
    return { width(), height(), depth(), m_elementSize, holdsBlocks(), m_cubeMap, m_textureArray };
}

// Adds up the full chain of maxImageLevels levels, not just those in use, so that mipmaps
// generated later stay within the bound as well.
bool BaseImage::fits(const Layout& layout)
{
    // Tested before the sums, where a negative size would turn into a huge unsigned number.
    const auto within = [](int value) { return value >= 0 && value <= maxDimension; };
    if (!within(layout.width) || !within(layout.height) || !within(layout.depth) || layout.elementSize < 0)
        return false;
    std::uint64_t total = 0;
    int width = layout.width, height = layout.height, depth = layout.depth;
    for (int index = 0; index < maxImageLevels; ++index) {
        total += levelBytes(layout, width, height, depth);
        nextLevel(layout, width, height, depth);
    }
    return total <= static_cast<std::uint64_t>(maxDataSize);
}

// A false answer means that the image has already become the error picture. The caller must then
// return without storing its values, which would no longer match the data.
bool BaseImage::admits(const Layout& layout)
{
    if (fits(layout))
        return true;
    globalLogger().logError(classInfo().name() + ": image dimensions out of range");
    setErrorImage();
    return false;
}

// Fills the whole table from level 0, also beyond m_levelCount. A 4 x 4 image of 4-byte pixels
// gets 64 bytes at offset 0, 16 at 64 and 4 at 80; the entries after that stay at 1 x 1.
void BaseImage::updateLevelsInfo()
{
    const Layout shape = layout();
    std::uint64_t offset = 0;
    for (int index = 0; index < maxImageLevels; ++index) {
        ImageLevel& level = m_levels[index];
        // Level 0 is input and is left alone; the others are overwritten, whatever they held.
        if (index > 0) {
            const ImageLevel& previous = m_levels[index - 1];
            level.width = previous.width;
            level.height = previous.height;
            level.depth = previous.depth;
            nextLevel(shape, level.width, level.height, level.depth);
        }
        level.offset = offset;
        level.size = levelBytes(shape, level.width, level.height, level.depth);
        offset += level.size;
    }
}

// More than a query: it refreshes the level table, and other methods call it for that before they
// take addresses.
std::uint64_t BaseImage::dataSize()
{
    // An empty image returns before the table is refreshed.
    if (isEmpty())
        return 0;
    updateLevelsInfo();
    std::uint64_t total = 0;
    // The table is filled for the full chain, but the levels in use alone make up the data.
    for (int index = 0; index < m_levelCount; ++index)
        total += m_levels[index].size;
    return total;
}

// The offset is that of the last updateLevelsInfo(). An index outside the table throws from at().
std::uint8_t* BaseImage::levelAddress(int index)
{
    return data() + m_levels.at(index).offset;
}

std::uint8_t* BaseImage::levelAddress(int index, int face)
{
    // The padding of a cube level is 0 or 2 bytes, as six equal faces always have an even sum, so
    // the division drops it. For 1 x 1 faces of 3 bytes, 18 is padded to 20, and 20 / 6 gives 3
    // again.
    return levelAddress(index) + static_cast<std::size_t>(face) * (m_levels.at(index).size / cubeFaceCount);
}

// Changes the description alone; the caller sizes the data afterwards. The bound is checked with
// the element size in force, so the format is best set first.
bool BaseImage::setShape(int width, int height, int depth)
{
    Layout next = layout();
    next.width = width;
    next.height = height;
    next.depth = depth;
    if (!admits(next))
        return false;
    m_levels[0].width = width;
    m_levels[0].height = height;
    m_levels[0].depth = depth;
    return true;
}

bool BaseImage::setFormat(InternalFormat internalFormat, GLenum colorFormat, GLenum dataType, int elementSize)
{
    Layout next = layout();
    next.elementSize = elementSize;
    // Both must be block formats. A compressed format with a plain data type describes
    // decompressed pixels, whose element is a pixel and not a block.
    next.compressed = isBlockCompressedFormat(internalFormat) && isBlockCompressedGlFormat(dataType);
    if (!admits(next))
        return false;
    storeFormat(internalFormat, colorFormat, dataType, elementSize);
    return true;
}

// Stores without a check, for callers that have tested the layout or use fixed values. The four
// belong together: an element size from another format would give wrong level sizes.
void BaseImage::storeFormat(InternalFormat internalFormat, GLenum colorFormat, GLenum dataType, int elementSize)
{
    m_internalFormat = internalFormat;
    m_colorFormat = colorFormat;
    m_dataType = dataType;
    m_elementSize = elementSize;
}

// flag and field must name the same property, once in the trial Layout and once in the image. The
// field changes after the trial has passed.
bool BaseImage::setLayoutFlag(bool Layout::*flag, bool& field, bool value)
{
    Layout next = layout();
    next.*flag = value;
    if (!admits(next))
        return false;
    field = value;
    return true;
}

bool BaseImage::setCubeMap(bool value)
{
    return setLayoutFlag(&Layout::cubeMap, m_cubeMap, value);
}

bool BaseImage::setTextureArray(bool value)
{
    return setLayoutFlag(&Layout::textureArray, m_textureArray, value);
}

// A volume without the array flag counts as one picture.
int BaseImage::pictureCount() const
{
    if (m_textureArray)
        return std::max(depth(), 1) * (m_cubeMap ? cubeFaceCount : 1);
    return m_cubeMap ? cubeFaceCount : 1;
}

// Not rounded up to 4 as a level is, because the pictures inside a level lie back to back. With
// two layers of 3 x 3 three-byte pixels the second starts at byte 27, and the padding comes after
// byte 54.
std::uint64_t BaseImage::pictureBytes(int index) const
{
    const ImageLevel& level = m_levels.at(index);
    return static_cast<std::uint64_t>(level.width) * static_cast<std::uint64_t>(std::max(level.height, 1)) *
           static_cast<std::uint64_t>(m_elementSize);
}

// Brings the image to one flat level of four bytes per pixel. What lies beyond the first width x
// height pixels, such as further slices, faces or levels, is lost.
void BaseImage::narrow()
{
    if (blank() || (m_colorFormat == GL_RGBA && depth() == 0 && m_dataType == GL_UNSIGNED_BYTE && m_levelCount == 1 &&
                    !m_textureArray && !m_cubeMap))
        return;
    // Four bytes per pixel may exceed the bound where the old format did not. On refusal the image
    // is the error picture, which is RGB and not RGBA.
    if (!admits({ width(), height(), 0, 4, false, false, false }))
        return;
    unMipmap();
    std::vector<std::uint8_t> narrowed(static_cast<std::size_t>(width()) * height() * 4);
    try {
        // With no pixels to convert, the new buffer keeps its zeros.
        if (!isEmpty())
            convertPixelData(std::span<const std::uint8_t>(m_data), narrowed.data(), m_colorFormat, GL_RGBA, m_dataType,
                             GL_UNSIGNED_BYTE, width(), height());
    } catch (const std::exception&) {
        globalLogger().logError(classInfo().name() + ": can't convert image to RGBA8 format");
        setErrorImage();
        return;
    }
    // Comes after the conversion, which still reads the old colour format and data type.
    storeFormat(InternalFormat::RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4);
    m_levels[0].depth = 0;
    m_textureArray = false;
    m_cubeMap = false;
    m_data = std::move(narrowed);
}

// Writes its fields directly instead of through the setters: those go through admits(), which
// calls this method on refusal.
void BaseImage::setErrorImage()
{
    unMipmap();
    m_levels[0].width = errorImageSize;
    m_levels[0].height = errorImageSize;
    m_levels[0].depth = 0;
    storeFormat(InternalFormat::RGB8, GL_RGB, GL_UNSIGNED_BYTE, 3);
    m_cubeMap = false;
    m_textureArray = false;
    // The shape and format above must be in place, since dataSize() works from them.
    resizeData(dataSize());
    // The words cover rows 46 to 55 and 34 to 43 counted from the bottom, both in the upper half,
    // from which the copy below is taken.
    drawText(data(), "TEXTURE", 4, 8);
    drawText(data(), "ERROR", 12, 20);
    // The second copy, turned by 180 degrees, fills the lower half.
    const int half = errorImageSize * errorImageSize / 2;
    // With half at 2048, pixel 2048 goes to 2047 and pixel 4095 to 0. Reversing the order of all
    // pixels turns both rows and columns.
    for (int pixel = 0; pixel < half; ++pixel)
        std::memcpy(data() + (half - 1 - pixel) * 3, data() + (half + pixel) * 3, 3);
    setBlank(false);
}

// Resets the table and the count but leaves the bytes of the old levels in the data. Offsets and
// sizes are stale until updateLevelsInfo() runs again.
void BaseImage::unMipmap()
{
    for (int index = 1; index < maxImageLevels; ++index) {
        m_levels[index].width = 0;
        m_levels[index].height = 0;
        m_levels[index].depth = 0;
    }
    m_levelCount = 1;
}

void BaseImage::generateMipmap(ImageFilterFunction filter)
{
    unMipmap();
    if (isVolume()) {
        // A volume gets its levels counted and room made for them; their pixels are not computed
        // here. 8 x 8 x 4 gives 4 levels.
        m_levelCount = std::min(mipLevelCount(width(), height(), depth(), true), maxImageLevels);
        keepData(dataSize());
        return;
    }
    // Depth is left out, since for an array it is a number of layers, which does not shrink.
    m_levelCount = std::min(mipLevelCount(width(), height(), depth(), false), maxImageLevels);
    // dataSize() has placed the new levels by the time the addresses below are taken. Level 0 must
    // survive the resize, as the chains are built from it.
    keepData(dataSize());
    if (m_levelCount < 2)
        return;
    // Each face and layer builds its own chain from its own level-0 picture.
    const int pictures = pictureCount();
    // Entry 0 belongs to level 1, because level 0 is the source of the chain.
    std::vector<void*> addresses(m_levelCount - 1);
    for (int picture = 0; picture < pictures; ++picture) {
        for (int index = 1; index < m_levelCount; ++index)
            addresses[index - 1] = levelAddress(index) + static_cast<std::size_t>(picture) * pictureBytes(index);
        buildMipmapChain(levelAddress(0) + static_cast<std::size_t>(picture) * pictureBytes(0), addresses,
                         m_colorFormat, m_dataType, filter, width(), height());
    }
}

// Takes a vertical cross, three faces wide and four high: 96 x 128 gives faces of 32 x 32.
// Whatever does not fit is refused with false before the image changes.
bool BaseImage::convertCrossToCubeMap()
{
    // A compressed cross would have to be cut through its blocks: refused.
    if (m_cubeMap || m_textureArray || depth() > 0 || isCompressed() || width() % 3 != 0 || height() % 4 != 0 ||
        width() / 3 != height() / 4 || isEmpty())
        return false;
    // Noted first, because unMipmap() resets the count. The old levels were made from the cross
    // and are of no use to the faces, so a new chain is built at the end.
    const bool hadLevels = m_levelCount > 1;
    unMipmap();
    const int f = height() / 4;
    const int w = width();
    const std::size_t element = m_elementSize;
    // A blank image has no pixels to move: it takes the new shape and stays blank.
    std::vector<std::uint8_t> cube;
    if (!blank()) {
        cube.reserve(static_cast<std::size_t>(f) * f * element * cubeFaceCount);
        const auto appendRow = [&](int row, int firstColumn) {
            const std::uint8_t* start = data() + (static_cast<std::size_t>(row) * w + firstColumn) * element;
            cube.insert(cube.end(), start, start + f * element);
        };
        // Walks down from the top row, so the face is stored with that row first. With f = 32 and
        // topRow = 95 it takes rows 95 to 64.
        const auto appendFace = [&](int topRow, int firstColumn) {
            for (int row = topRow; row > topRow - f; --row)
                appendRow(row, firstColumn);
        };
        // The faces must be appended in GL's order, +X, -X, +Y, -Y, +Z, -Z, as levelAddress() and
        // the upload find them by number.
        appendFace(3 * f - 1, 2 * f); // +X
        appendFace(3 * f - 1, 0);     // -X
        appendFace(4 * f - 1, f);     // +Y
        appendFace(2 * f - 1, f);     // -Y
        appendFace(3 * f - 1, f);     // +Z
        // This face hangs at the foot of the cross, upside down to the others: rows go up and
        // columns go down, the reverse of appendFace() in both.
        for (int row = 0; row < f; ++row) // -Z, mirrored
            for (int column = 2 * f - 1; column >= f; --column) {
                const std::uint8_t* pixel = data() + (static_cast<std::size_t>(row) * w + column) * element;
                cube.insert(cube.end(), pixel, pixel + element);
            }
    }
    // The new shape and the cube flag must stand before dataSize() is asked for the size of the
    // cube.
    m_levels[0].width = f;
    m_levels[0].height = f;
    m_levels[0].depth = 0;
    m_cubeMap = true;
    // Adds the padding of the level: 1 x 1 faces of 3 bytes give 18 bytes, and the level takes 20.
    if (!blank())
        cube.resize(dataSize());
    m_data = std::move(cube);
    if (hadLevels)
        generateMipmap(triangleFilter);
    return true;
}

// Cuts a flat sheet of col x row tiles into slices or layers. An image that already has the depth,
// or the array flag, may just change the flag and keep its pixels.
bool BaseImage::convertToVolume(int col, int row, bool makeArray)
{
    if (m_cubeMap)
        return false;
    if (depth() > 0 && !m_textureArray && makeArray) {
        m_textureArray = true;
        return true;
    }
    if (m_textureArray && !makeArray) {
        m_textureArray = false;
        return true;
    }
    // Multiplied in 64 bits, since the product of two large ints could overflow.
    if (static_cast<std::int64_t>(col) * row <= 0)
        return makeArray;
    const bool blocks = holdsBlocks();
    // From here on widths and heights count elements: blocks for compressed data, pixels
    // otherwise. The copying below is then the same for both.
    const int w = blocks ? (width() + 3) / 4 : width();
    const int h = blocks ? (height() + 3) / 4 : height();
    // Whole tiles alone are taken: a width of 10 in 3 columns gives tiles of 3, and the last
    // column of pixels is dropped.
    const int tw = w / col;
    const int th = h / row;
    // More tiles than elements: refused while the image is still unchanged.
    if (tw == 0 || th == 0)
        return false;
    unMipmap();
    const std::size_t element = m_elementSize;
    // As above, a blank image is only reshaped.
    std::vector<std::uint8_t> volume;
    if (!blank()) {
        volume.reserve(static_cast<std::size_t>(col) * row * tw * th * element);
        // Tiles are numbered along each tile row: with 4 columns, the first tile of the second row
        // becomes slice 4.
        for (int tileRow = 0; tileRow < row; ++tileRow)
            for (int tileColumn = 0; tileColumn < col; ++tileColumn)
                for (int y = 0; y < th; ++y) {
                    const std::uint8_t* start = data() + ((static_cast<std::size_t>(tileRow) * th + y) * w +
                                                          static_cast<std::size_t>(tileColumn) * tw) * element;
                    volume.insert(volume.end(), start, start + tw * element);
                }
    }
    // Back from blocks to pixels. A width that was no multiple of 4 comes out rounded up: 10
    // pixels in one column are 3 blocks, so 12.
    m_levels[0].width = blocks ? tw * 4 : tw;
    m_levels[0].height = blocks ? th * 4 : th;
    m_levels[0].depth = col * row;
    // Set before dataSize(), which sizes the levels of an array and of a volume differently.
    m_textureArray = makeArray;
    if (!blank())
        volume.resize(dataSize());
    m_data = std::move(volume);
    return true;
}

void BaseImage::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const BaseImage*>(&source);
    if (!other) {
        DataFile::assign(source);
        return;
    }
    // Offsets and sizes are copied too, so level addresses match the copied data without another
    // updateLevelsInfo().
    for (int index = 0; index < maxImageLevels; ++index) {
        m_levels[index].width = other->m_levels[index].width;
        m_levels[index].height = other->m_levels[index].height;
        m_levels[index].depth = other->m_levels[index].depth;
        m_levels[index].offset = other->m_levels[index].offset;
        m_levels[index].size = other->m_levels[index].size;
    }
    m_levelCount = other->m_levelCount;
    storeFormat(other->m_internalFormat, other->m_colorFormat, other->m_dataType, other->m_elementSize);
    m_cubeMap = other->m_cubeMap;
    m_textureArray = other->m_textureArray;
    m_data = other->m_data;
}

// Settles the size that GL can take, resamples if that differs, sets the mipmap parameters and
// then uploads level by level. Without a target or a current context it returns early and leaves
// the three output sizes as they were.
void BaseImage::registerAsOpenGLTexture(TextureHandle& handle, bool mipmapGen, GLenum textureFormat, int& texWidth,
                                        int& texHeight, int& texDepth)
{
    Context* context = currentContext();
    const TextureTarget shape = handle.target();
    if (shape == TextureTarget::NoShape || !context)
        return;
    EntryPoints& gl = currentGl();
    StateCache& states = context->glStates();
    // The upload reads offsets and byte sizes from the level table, so they must be current.
    updateLevelsInfo();
    bool isBlank = blank();

    int w = width(), h = height(), d = depth();
    // Without support for other sizes each side is rounded up to a power of two: 100 becomes 128.
    if (!gl.has(GlExtension::ARB_texture_non_power_of_two)) {
        w = static_cast<int>(roundUpToPowerOfTwo(w));
        h = static_cast<int>(roundUpToPowerOfTwo(h));
        if (d > 0)
            d = static_cast<int>(roundUpToPowerOfTwo(d));
    }
    const int maxSize = static_cast<int>(states.limits().maxTextureSize());
    // A limit of 0 or less is taken as unknown and clamps nothing.
    if (maxSize > 0) {
        w = std::min(w, maxSize);
        h = std::min(h, maxSize);
    }
    // Handed out before the upload, whose loops halve w, h and d as they go.
    texWidth = w;
    texHeight = h;
    texDepth = d;

    // A picture of another size is resampled, every face from its own pixels, into a scratch
    // image that then also holds the generated levels.
    BaseImage* source = this;
    BaseImage scaled;
    int levels = m_levelCount;
    if (w != width() || h != height() || d != depth()) {
        // Format and cube flag come first, so that setShape() measures the new size with the right
        // element size and face count.
        scaled.setFormat(m_internalFormat, m_colorFormat, m_dataType, m_elementSize);
        scaled.setCubeMap(m_cubeMap);
        // A copy whose size the image bound refuses is not made: the texture gets storage.
        if (d > 0 || isCompressed() || isBlank || !scaled.setShape(w, h, 0)) {
            isBlank = true;
        } else {
            // If memory or the conversion fails, the texture still gets its storage, just without
            // pixels.
            try {
                scaled.resizeData(scaled.dataSize());
                for (int face = 0; face < pictureCount(); ++face)
                    resampleImage(levelAddress(0) + static_cast<std::size_t>(face) * pictureBytes(0),
                                  scaled.levelAddress(0) + static_cast<std::size_t>(face) * scaled.pictureBytes(0),
                                  m_colorFormat, m_dataType, lanczos3Filter, width(), height(), w, h);
                // Just level 0 was resampled, so the levels stored in this image no longer count.
                source = &scaled;
                levels = 1;
            } catch (const std::exception&) {
                isBlank = true;
            }
        }
        setBlank(isBlank);
    }

    // The caller has made and bound the name; a new one would forget its target.
    GLuint name = handle.handle();
    if (name == 0) {
        name = handle.allocateHandle();
        handle.setTarget(shape);
    }
    const GLenum target = textureTargetToGlTarget(shape);
    // Levels that came with the image are kept: a chain is generated when there is just one.
    if (mipmapGen && targetSupportsMipmaps(target) && levels == 1) {
        if (gl.has(GlExtension::SGIS_generate_mipmap)) {
            // Has to be set before level 0 is uploaded, as it is that upload which makes GL build
            // the chain.
            gl.texParameteri(target, GL_GENERATE_MIPMAP_SGIS, 1);
        } else if (!isBlank) {
            // Unless a resampled copy is used, source is this image, which then keeps the
            // generated levels.
            source->generateMipmap(triangleFilter);
            levels = source->m_levelCount;
        }
    }
    // Names the last level present. GL would otherwise expect a chain down to 1 x 1 and treat a
    // shorter one as incomplete.
    if (gl.has(GlExtension::SGIS_texture_lod) && levels > 1)
        gl.texParameteri(target, GL_TEXTURE_MAX_LEVEL_SGIS, levels - 1);

    packTightly(states);
    const bool compressed = holdsBlocks();
    // The direct calls name the texture; the others act on the one that is bound, which is why the
    // caller must have bound it.
    const bool direct = gl.has(GlExtension::EXT_direct_state_access);
    const GLint format = static_cast<GLint>(textureFormat);
    // dimensions picks the GL call and not the kind of texture: a 1D array goes through the 2D
    // call, a 2D array through the 3D one.
    const auto upload = [&](GLenum imageTarget, int level, int dimensions, int width, int height, int depth,
                            const void* pixels, GLsizei size) {
        if (compressed) {
            if (dimensions == 1)
                direct ? gl.compressedTextureImage1D(name, imageTarget, level, textureFormat, width, 0, size, pixels)
                       : gl.compressedTexImage1D(imageTarget, level, textureFormat, width, 0, size, pixels);
            else if (dimensions == 2)
                direct ? gl.compressedTextureImage2D(name, imageTarget, level, textureFormat, width, height, 0, size, pixels)
                       : gl.compressedTexImage2D(imageTarget, level, textureFormat, width, height, 0, size, pixels);
            else
                direct ? gl.compressedTextureImage3D(name, imageTarget, level, textureFormat, width, height, depth, 0, size,
                                                     pixels)
                       : gl.compressedTexImage3D(imageTarget, level, textureFormat, width, height, depth, 0, size, pixels);
            return;
        }
        if (dimensions == 1)
            direct ? gl.textureImage1D(name, imageTarget, level, format, width, 0, m_colorFormat, m_dataType, pixels)
                   : gl.texImage1D(imageTarget, level, format, width, 0, m_colorFormat, m_dataType, pixels);
        else if (dimensions == 2)
            direct ? gl.textureImage2D(name, imageTarget, level, format, width, height, 0, m_colorFormat, m_dataType, pixels)
                   : gl.texImage2D(imageTarget, level, format, width, height, 0, m_colorFormat, m_dataType, pixels);
        else
            direct ? gl.textureImage3D(name, imageTarget, level, format, width, height, depth, 0, m_colorFormat, m_dataType,
                                       pixels)
                   : gl.texImage3D(imageTarget, level, format, width, height, depth, 0, m_colorFormat, m_dataType, pixels);
    };
    // With a null pointer GL reserves the level's storage and leaves its contents undefined.
    const auto pixels = [&](int level) -> const void* { return isBlank ? nullptr : source->levelAddress(level); };
    const auto size = [&](int level) { return static_cast<GLsizei>(source->level(level).size); };

    // Stays empty unless blocks have to be reordered, and its emptiness tells the upload which
    // source to use.
    std::vector<std::uint8_t> reordered;
    switch (shape) {
    case TextureTarget::Texture1D:
        for (int level = 0; level < levels; ++level, w = halveAtLeastOne(w))
            upload(target, level, 1, w, 1, 0, pixels(level), size(level));
        break;
    case TextureTarget::Texture2D:
        for (int level = 0; level < levels; ++level, w = halveAtLeastOne(w), h = halveAtLeastOne(h))
            upload(target, level, 2, w, h, 0, pixels(level), size(level));
        break;
    case TextureTarget::Texture3D:
        // With this extension GL expects the blocks of a volume in groups of four slices, while
        // the image keeps slice after slice.
        if (compressed && !isBlank && gl.has(GlExtension::NV_texture_compression_vtc)) {
            reordered.resize(level(0).size);
            reorderVtc(levelAddress(0), reordered.data(), width(), height(), depth(), m_elementSize, true);
        }
        for (int level = 0; level < levels; ++level, w = halveAtLeastOne(w), h = halveAtLeastOne(h), d = halveAtLeastOne(d))
            upload(target, level, 3, w, h, d, reordered.empty() ? pixels(level) : reordered.data(), size(level));
        break;
    case TextureTarget::Texture1DArray:
        for (int level = 0; level < levels; ++level, w = halveAtLeastOne(w))
            upload(target, level, 2, w, h, 0, pixels(level), size(level));
        break;
    case TextureTarget::Texture2DArray:
    case TextureTarget::TextureCubeArray:
        // d is a number of layers here and stays the same on each level.
        for (int level = 0; level < levels; ++level, w = halveAtLeastOne(w), h = halveAtLeastOne(h))
            upload(target, level, 3, w, h, d, pixels(level), size(level));
        break;
    case TextureTarget::TextureRect:
        // Rectangle textures have no mipmaps, so level 0 is all there is.
        upload(target, 0, 2, w, h, 0, pixels(0), size(0));
        break;
    case TextureTarget::TextureCube:
        // The six face targets are consecutive numbers in the order of the stored faces, so adding
        // the face index finds both the target and the pixels.
        for (int level = 0; level < levels; ++level, w = halveAtLeastOne(w), h = halveAtLeastOne(h))
            for (int face = 0; face < cubeFaceCount; ++face)
                upload(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, 2, w, h, 0,
                       isBlank ? nullptr : source->levelAddress(level, face), size(level) / cubeFaceCount);
        break;
    default:
        break;
    }
}

// Replaces this image by the contents of a texture. The levels present in GL are counted first,
// level 0 decides format and shape, and then the pixels are read into a block of the resulting
// size.
bool BaseImage::assignFromTexture(TextureHandle& handle, bool castToFormat, InternalFormat format,
                                  GLenum colorFormat, GLenum dataType)
{
    Context* context = currentContext();
    if (!context)
        context = handle.renderingContext();
    if (!context)
        return false;
    context->activate();
    // Ends the activation on each way out, the early returns and exceptions included.
    struct Deactivation {
        Context* context;
        ~Deactivation() { context->deactivate(); }
    } deactivation { context };

    const TextureTarget shape = handle.target();
    GLuint name = handle.handle();
    if (name == 0) {
        name = handle.allocateHandle();
        handle.setTarget(shape);
    }
    // Refused while the texture still waits for its data; up to here the image is unchanged.
    if (name == 0 || shape == TextureTarget::NoShape || handle.isDataNeedUpdate())
        return false;
    EntryPoints& gl = currentGl();
    StateCache& states = context->glStates();
    // The queries and reads below act on the bound texture, so it has to be bound first.
    states.bindings().setTextureBinding(0, shape, name);
    const GLenum target = textureTargetToGlTarget(shape);

    unMipmap();
    // Starts at 0 because the loop below uses the count as the index of the level it asks about.
    m_levelCount = 0;
    // GL's default for this parameter is 1000, far more than the level table holds, hence the
    // clamp. The sum is taken in 64 bits because the largest int plus one would overflow.
    GLint maxLevel = 0;
    gl.getTexParameteriv(target, GL_TEXTURE_MAX_LEVEL_SGIS, &maxLevel);
    // MAX_LEVEL is the index of the last level, so there are one more levels than it says.
    int maxLevels = static_cast<int>(std::clamp<std::int64_t>(std::int64_t { maxLevel } + 1, 1, maxImageLevels));
    const bool cube = target == GL_TEXTURE_CUBE_MAP;
    m_cubeMap = cube;
    m_textureArray = target == GL_TEXTURE_1D_ARRAY || target == GL_TEXTURE_2D_ARRAY || target == GL_TEXTURE_CUBE_MAP_ARRAY;
    // GL answers level queries for a single face, not for the cube as a whole; +X stands for all
    // six.
    const GLenum queryTarget = cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X) : target;
    while (m_levelCount < maxLevels) {
        GLint value = 0;
        gl.getTexLevelParameteriv(queryTarget, m_levelCount, GL_TEXTURE_INTERNAL_FORMAT, &value);
        // A level that was never specified answers with one of these values and ends the chain.
        if (value == 1 || value == 0)
            break;
        if (m_levelCount == 0) {
            GLint w = 0, h = 0, d = 0;
            gl.getTexLevelParameteriv(queryTarget, 0, GL_TEXTURE_WIDTH, &w);
            gl.getTexLevelParameteriv(queryTarget, 0, GL_TEXTURE_HEIGHT, &h);
            // For the other targets d stays 0, which marks a flat image.
            if (target == GL_TEXTURE_3D || target == GL_TEXTURE_2D_ARRAY || target == GL_TEXTURE_CUBE_MAP_ARRAY)
                gl.getTexLevelParameteriv(queryTarget, 0, GL_TEXTURE_DEPTH, &d);
            // With castToFormat the texture's own format is taken, otherwise the one the caller
            // passed.
            const InternalFormat readFormat = castToFormat ? glFormatToInternalFormat(static_cast<GLenum>(value)) : format;
            const ColorFormatAndType defaults = colorFormatAndType(readFormat);
            // A value of 0 from the caller means the default that belongs to the format.
            const GLenum readColorFormat = colorFormat > 0 ? colorFormat : defaults.colorFormat;
            const GLenum readDataType = dataType > 0 ? dataType : defaults.dataType;
            // Blocks are read as blocks; a plain data type asks GL for decompressed pixels.
            const bool compressed = isBlockCompressedFormat(readFormat) && isBlockCompressedGlFormat(readDataType);
            // For blocks the element is one block, for pixels one pixel in the colour format and
            // type to be read.
            const int elementSize = compressed ? elementSizeOfInternalFormat(readFormat)
                                               : elementSizeOfColorFormat(readColorFormat, readDataType);
            // The element size decides the bytes as much as the shape: the two are checked
            // together before the image takes either.
            if (!admits({ w, h, d, elementSize, compressed, m_cubeMap, m_textureArray }))
                return false;
            storeFormat(readFormat, readColorFormat, readDataType, elementSize);
            m_levels[0].width = w;
            m_levels[0].height = h;
            m_levels[0].depth = d;
            // The size limits the chain as well: 16 x 16 has no more than 5 levels, whatever
            // MAX_LEVEL says. Depth counts for volumes alone.
            maxLevels = std::min(maxLevels, mipLevelCount(w, h, d, target == GL_TEXTURE_3D));
            // These formats are the ones textureTarget() maps to rectangle textures, which have a
            // single level.
            if (m_internalFormat >= InternalFormat::FLOAT_R16 && m_internalFormat <= InternalFormat::FLOAT_RGBA32)
                maxLevels = 1;
        }
        ++m_levelCount;
    }
    if (m_levelCount > 0) {
        // dataSize() covers the levels just counted and sets their offsets, which the reads below
        // rely on.
        resizeData(dataSize());
        packTightly(states);
        const bool vtc = holdsBlocks() && isVolume() && depth() >= 2 && gl.has(GlExtension::NV_texture_compression_vtc);
        for (int face = 0; face < (cube ? cubeFaceCount : 1); ++face)
            for (int index = 0; index < m_levelCount; ++index) {
                const GLenum faceTarget = cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
                std::uint8_t* destination = cube ? levelAddress(index, face) : levelAddress(index);
                if (!holdsBlocks()) {
                    gl.getTexImage(faceTarget, index, m_colorFormat, m_dataType, destination);
                } else if (vtc) {
                    // Read into a buffer of its own, since reorderVtc() would overwrite blocks it
                    // has yet to copy if source and destination were the same.
                    std::vector<std::uint8_t> read(m_levels[index].size);
                    gl.getCompressedTexImage(faceTarget, index, read.data());
                    reorderVtc(read.data(), destination, m_levels[index].width, m_levels[index].height,
                               m_levels[index].depth, m_elementSize, false);
                } else {
                    gl.getCompressedTexImage(faceTarget, index, destination);
                }
            }
        setBlank(false);
    } else {
        // The texture had no level at all: the image ends up blank with one level of size 0, and
        // the method still answers true.
        m_levelCount = 1;
        m_levels[0] = {};
        setBlank(true);
        m_data.clear();
    }
    gl.checkError();
    return true;
}

} // namespace engine
