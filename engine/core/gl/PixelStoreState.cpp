/*
 * Caches GL's pixel storage settings for both transfer directions and forwards changes to
 * glPixelStore. A public setter names one PixelStorage field by member pointer together with its
 * unpack and pack constants, and one of two shared helpers resolves the direction twice: once to
 * the cached struct, once to the GL name. The helper then hands the cached field, the new value
 * and the GL call to plainRule(), which comes from StateGroup.
 */
#include "engine/core/gl/PixelStoreState.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

namespace engine {

namespace {

GLenum pixelParameter(PixelStoreState::PixelDirection direction, GLenum unpack, GLenum pack)
{
    return direction == PixelStoreState::PixelDirection::Unpack ? unpack : pack;
}

} // namespace

const PixelStoreState::PixelStorage& PixelStoreState::pixelStorage(PixelDirection direction) const
{
    return direction == PixelDirection::Unpack ? m_unpack : m_pack;
}

PixelStoreState::PixelStorage& PixelStoreState::storage(PixelDirection direction)
{
    return direction == PixelDirection::Unpack ? m_unpack : m_pack;
}

// The member pointer picks the bool inside whichever struct `direction` selects. Field and GL
// names must belong to the same setting, or the cache would record one setting while GL receives
// another.
void PixelStoreState::setPixelStoreFlag(PixelDirection direction, bool PixelStorage::*field, GLenum unpackName,
                                   GLenum packName, bool flag)
{
    plainRule(storage(direction).*field, flag,
              [&] { m_gl.pixelStorei(pixelParameter(direction, unpackName, packName), flag ? 1 : 0); });
}

// Sent through the float entry point; integers up to 16777216 in magnitude survive the cast
// exactly.
void PixelStoreState::setPixelStoreValue(PixelDirection direction, GLint PixelStorage::*field, GLenum unpackName,
                                    GLenum packName, GLint value)
{
    plainRule(storage(direction).*field, value, [&] {
        m_gl.pixelStoref(pixelParameter(direction, unpackName, packName), static_cast<GLfloat>(value));
    });
}

void PixelStoreState::setSwapBytes(PixelDirection direction, bool flag)
{
    setPixelStoreFlag(direction, &PixelStorage::swapBytes, GL_UNPACK_SWAP_BYTES, GL_PACK_SWAP_BYTES, flag);
}

void PixelStoreState::setLsbFirst(PixelDirection direction, bool flag)
{
    setPixelStoreFlag(direction, &PixelStorage::lsbFirst, GL_UNPACK_LSB_FIRST, GL_PACK_LSB_FIRST, flag);
}

void PixelStoreState::setImageHeight(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::imageHeight, GL_UNPACK_IMAGE_HEIGHT, GL_PACK_IMAGE_HEIGHT, value);
}

void PixelStoreState::setSkipImages(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::skipImages, GL_UNPACK_SKIP_IMAGES, GL_PACK_SKIP_IMAGES, value);
}

// 0 makes GL use the width of the transferred image. With 256, skipRows 10 and skipPixels 20, a
// transfer starts 10 * 256 + 20 = 2580 pixels into the memory.
void PixelStoreState::setRowLength(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::rowLength, GL_UNPACK_ROW_LENGTH, GL_PACK_ROW_LENGTH, value);
}

void PixelStoreState::setSkipRows(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::skipRows, GL_UNPACK_SKIP_ROWS, GL_PACK_SKIP_ROWS, value);
}

void PixelStoreState::setSkipPixels(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::skipPixels, GL_UNPACK_SKIP_PIXELS, GL_PACK_SKIP_PIXELS, value);
}

// GL accepts 1, 2, 4 or 8. At 4, a row of five 3-byte pixels takes 16 bytes instead of 15.
void PixelStoreState::setAlignment(PixelDirection direction, GLint value)
{
    setPixelStoreValue(direction, &PixelStorage::alignment, GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT, value);
}

} // namespace engine
