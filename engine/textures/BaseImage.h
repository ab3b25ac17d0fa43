#pragma once
// The engine's in-memory picture: one block of pixel data with a pyramid of up to 16 mip
// levels, described by a GL colour format, a GL data type, an internal format and the byte
// size of one element (of one 4 x 4 block for compressed formats). Rows are stored bottom row
// first. Depth 0 is a plain 1D or 2D image; a positive depth is a volume, or the layer count
// of an array; a cube map has depth 0 and holds its six faces one after the other inside each
// level (+X, -X, +Y, -Y, +Z, -Z).

#include "engine/core/gl/FinishTaskEvent.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/TextureFormat.h"
#include "engine/core/objects/DataFile.h"
#include "engine/textures/Resampling.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class TextureHandle;
class UnpackPboHandle;

enum class LodStreamingState { Keeping, Loading, Loaded, Transfered };

// One mip level. The streaming fields are carried but nothing fills them.
struct ImageLevel {
    int width { 0 };
    int height { 0 };
    int depth { 0 };
    UnpackPboHandle* pbo { nullptr };
    void* mapAddress { nullptr };
    // Offset and size in 64 bits, so that no layout can wrap them.
    std::uint64_t offset { 0 };
    std::uint32_t streamOffset { 0 };
    std::uint64_t size { 0 };
    LodStreamingState state { LodStreamingState::Keeping };
};

inline constexpr int maxImageLevels = 16;

// The number of levels of a pyramid down to 1 x 1 (x 1 with depth).
int mipLevelCount(int width, int height, int depth, bool withDepth);

class BaseImage : public DataFile {
public:
    // Bounds on what an image may hold: each dimension, and the bytes of all its levels.
    static constexpr int maxDimension = 32768;
    static constexpr std::int64_t maxDataSize = std::int64_t { 1 } << 31;

    // What decides the byte size of the levels: the shape of level 0 and the element layout.
    struct Layout {
        int width { 0 };
        int height { 0 };
        int depth { 0 };
        int elementSize { 4 };
        bool compressed { false };
        bool cubeMap { false };
        bool textureArray { false };
    };
    Layout layout() const;
    // Whether each dimension is within maxDimension and all 16 levels within maxDataSize.
    static bool fits(const Layout& layout);

    explicit BaseImage(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    virtual std::uint8_t* data() { return m_data.empty() ? nullptr : m_data.data(); }
    const std::uint8_t* data() const { return m_data.empty() ? nullptr : m_data.data(); }
    int width() const { return m_levels[0].width; }
    int height() const { return m_levels[0].height; }
    int depth() const { return m_levels[0].depth; }
    int levelCount() const { return m_levelCount; }
    InternalFormat internalFormat() const { return m_internalFormat; }
    GLenum colorFormat() const { return m_colorFormat; }
    GLenum dataType() const { return m_dataType; }
    int elementSize() const { return m_elementSize; }
    bool isCubeMap() const { return m_cubeMap; }
    bool isTextureArray() const { return m_textureArray; }
    FinishTaskEvent& finishEvent() { return m_finishEvent; }

    bool isEmpty() const { return width() == 0 || height() == 0; }
    bool isCompressed() const { return isBlockCompressedFormat(m_internalFormat); }
    // Whether the pixels are held in 4 x 4 blocks: a compressed format whose data type is a
    // block format too. Plain pixels given a compressed format are counted as pixels, so that
    // every reader of the data type stays within them.
    bool holdsBlocks() const { return isCompressed() && isBlockCompressedGlFormat(m_dataType); }
    bool isVolume() const { return depth() > 0 && !m_textureArray && !m_cubeMap; }
    TextureTarget textureTarget() const;

    // Bytes of the levels in use; 0 when empty.
    std::uint64_t dataSize();
    // Recomputes all 16 level descriptors from level 0.
    void updateLevelsInfo();

    const ImageLevel& level(int index) const { return m_levels.at(index); }
    LodStreamingState levelStreamingState(int index) const { return m_levels.at(index).state; }
    void setLevelStreamingState(int index, LodStreamingState state) { m_levels.at(index).state = state; }
    std::uint8_t* levelAddress(int index);
    // The start of one cube face of a level.
    std::uint8_t* levelAddress(int index, int face);

    // Converts in place to a single-level 2D RGBA8 image of the first picture. A conversion
    // that fails is logged and leaves the error picture. A blank image has no pixels to
    // convert and stays as it is.
    void narrow();
    // Replaces the content with the built-in 64 x 64 RGB error picture.
    void setErrorImage();
    // Keeps level 0 only.
    virtual void unMipmap();
    // Builds the pyramid below level 0 for every face and layer from its own pixels. A volume
    // gets its levels' storage only.
    virtual void generateMipmap(ImageFilterFunction filter);

    // A vertical cross (three faces wide, four high) becomes a cube map. False, and nothing
    // changes, for anything else, a compressed cross included. A blank image takes the shape
    // only: it has no pixels to move and stays blank.
    bool convertCrossToCubeMap();
    // Tiles (col x row) become the slices of a volume or the layers of an array; a blank image
    // is reshaped only, as above.
    bool convertToVolume(int col, int row, bool makeArray);

    // Uploads every level (and face) to the texture bound to the handle's target, through the
    // state cache with pack and unpack alignment 1; gives the size of the texture made.
    virtual void registerAsOpenGLTexture(TextureHandle& handle, bool mipmapGen, GLenum textureFormat, int& texWidth,
                                         int& texHeight, int& texDepth);
    // Reads back the texture of the handle in the current context; false when there is none or
    // its data is not uploaded yet.
    virtual bool assignFromTexture(TextureHandle& handle, bool castToFormat, InternalFormat format,
                                   GLenum colorFormat, GLenum dataType);

    void assign(const tk::Persistent& source) override;

protected:
    // The setters of the layout; the block is not resized. Each checks the layout it makes
    // first: one over the bounds is refused, logged and replaced by the error picture, and the
    // setter gives false.
    bool setShape(int width, int height, int depth);
    bool setFormat(InternalFormat internalFormat, GLenum colorFormat, GLenum dataType, int elementSize);
    bool setCubeMap(bool value);
    bool setTextureArray(bool value);
    // True when the layout fits; otherwise logs, gives the error picture and answers false.
    bool admits(const Layout& layout);
    void resizeData(std::size_t size) { m_data.assign(size, 0); }
    void keepData(std::size_t size) { m_data.resize(size); }
    std::vector<std::uint8_t>& block() { return m_data; }
    void setLevelCount(int count) { m_levelCount = count; }
    // The "blank" state of the pictures that have one: uploaded without pixel data.
    virtual bool blank() const { return false; }
    virtual void setBlank(bool) {}

private:
    bool setLayoutFlag(bool Layout::*flag, bool& field, bool value);
    // Takes a format without checking the layout (one known to fit).
    void storeFormat(InternalFormat internalFormat, GLenum colorFormat, GLenum dataType, int elementSize);
    std::uint64_t pictureBytes(int level) const;
    int pictureCount() const;

    std::vector<std::uint8_t> m_data;
    std::array<ImageLevel, maxImageLevels> m_levels {};
    int m_levelCount { 1 };
    GLenum m_colorFormat { GL_RGBA };
    InternalFormat m_internalFormat { InternalFormat::RGBA8 };
    GLenum m_dataType { GL_UNSIGNED_BYTE };
    int m_elementSize { 4 };
    bool m_cubeMap { false };
    bool m_textureArray { false };
    int m_streamLevel { 0 };
    FinishTaskEvent m_finishEvent;
};

} // namespace engine
