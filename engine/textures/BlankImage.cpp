/*
 * Describes a texture by three extents, two shape flags and a colour format, and builds a picture
 * from them only when getBitmap32 is called and none is held. The setters here invalidate only
 * when a stored value really changes. While a picture is held its shape takes precedence:
 * nativeTextureTarget copies it back into the fields before choosing a target. Files carry the
 * three extents alone, so the flags and colour format do not survive a save and load.
 */
#include "engine/textures/BlankImage.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/text/ByteFiles.h"
#include "engine/textures/Image.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

namespace engine {

namespace {

constexpr GLenum unsignedByteType = 0x1401; // GL_UNSIGNED_BYTE

// The range test relies on the enumerators' order: whatever lies between the two ends counts as a
// float rectangle format.
bool isFloatRectFormat(InternalFormat format)
{
    return format >= InternalFormat::FLOAT_R16 && format <= InternalFormat::FLOAT_RGBA32;
}

} // namespace

const tk::ClassInfo& BlankImage::staticClassInfo()
{
    using B = BlankImage;
    static const tk::ClassInfo info("TGLBlankImage", &TextureImage::staticClassInfo(),
        {
            tk::property<B>("Width", &B::width, &B::setWidth).defaultValue(256),
            tk::property<B>("Height", &B::height, &B::setHeight).defaultValue(256),
            tk::property<B>("Depth", &B::depth, &B::setDepth).defaultValue(0),
            tk::property<B>("CubeMap", &B::cubeMap, &B::setCubeMap).defaultValue(false),
            tk::property<B>("TextureArray", &B::textureArray, &B::setTextureArray).defaultValue(false),
            tk::property<B>("ColorFormat", [](const B& image) { return static_cast<int>(image.colorFormat()); },
                [](B& image, int value) { image.setColorFormat(static_cast<GLenum>(value)); }),
        },
        [](tk::Component*) -> tk::Persistent* { return new B(nullptr); });
    return info;
}

BlankImage::BlankImage(tk::Persistent* owner) : TextureImage(owner) {}

BlankImage::~BlankImage() = default;

void BlankImage::setExtent(int& field, int value, int lowest)
{
    // Limiting comes before the comparison, so a request limited to the value already held does
    // not invalidate.
    value = limitBlankImageExtent(value, lowest);
    if (field == value)
        return;
    field = value;
    invalidate();
}

void BlankImage::setWidth(int value)
{
    setExtent(m_width, value, 1);
}

void BlankImage::setHeight(int value)
{
    setExtent(m_height, value, 1);
}

void BlankImage::setDepth(int value)
{
    // Depth may go down to 0, which means no volume; width and height stop at 1.
    setExtent(m_depth, value, 0);
}

void BlankImage::setCubeMap(bool value)
{
    if (m_cubeMap == value)
        return;
    m_cubeMap = value;
    invalidate();
}

void BlankImage::setTextureArray(bool value)
{
    if (m_array == value)
        return;
    m_array = value;
    invalidate();
}

TextureTarget BlankImage::nativeTextureTarget()
{
    if (m_bitmap) {
        m_width = m_bitmap->width();
        m_height = m_bitmap->height();
        m_depth = m_bitmap->depth();
        m_cubeMap = m_bitmap->isCubeMap();
        m_array = m_bitmap->isTextureArray();
    }
    // The tests run from weakest to strongest, each overriding the last. 256 x 1 x 0 gives
    // Texture1D, but with depth 4 it ends as Texture3D; with the array flag as well,
    // Texture2DArray, or TextureCubeArray if it is also a cube map.
    TextureTarget target = TextureTarget::Texture2D;
    if (m_height == 1)
        target = TextureTarget::Texture1D;
    if (m_cubeMap)
        target = TextureTarget::TextureCube;
    if (m_depth > 0)
        target = TextureTarget::Texture3D;
    if (m_array) {
        target = m_depth < 2 ? TextureTarget::Texture1DArray : TextureTarget::Texture2DArray;
        if (m_cubeMap)
            target = TextureTarget::TextureCubeArray;
    }
    // Comes last because a float rectangle format on the owner overrides any shape chosen above.
    if (ownerTexture() && isFloatRectFormat(ownerTexture()->textureInternalFormat()))
        target = TextureTarget::TextureRect;
    return target;
}

void BlankImage::saveToFile(const std::string& fileName)
{
    storeBytesToFile(fileName, writeBlankImageFile({ m_width, m_height, m_depth }));
}

void BlankImage::loadFromFile(const std::string& fileName)
{
    const std::optional<std::string> needed = neededFileName(fileName);
    if (!needed)
        return;
    const std::string& working = *needed;
    TK_ASSERT(checkFileExists(working), "Could not open file: " + fileName);
    // The file is read into a local first, so an exception while reading leaves the old extents
    // whole.
    const BlankImageSize size = readBlankImageFile(loadBytesFromFile(working));
    m_width = size.width;
    m_height = size.height;
    m_depth = size.depth;
}

std::string BlankImage::friendlyDescription() const
{
    return "Blank Image (" + std::to_string(m_width) + " x " + std::to_string(m_height) + " x "
        + std::to_string(m_depth) + ")";
}

Image* BlankImage::getBitmap32()
{
    // The fields are copied only on creation; later calls return the same object, which this class
    // keeps owning.
    if (!m_bitmap) {
        m_bitmap = std::make_unique<Image>();
        m_bitmap->setWidth(m_width);
        m_bitmap->setHeight(m_height);
        m_bitmap->setDepth(m_depth);
        m_bitmap->setCubeMap(m_cubeMap);
        m_bitmap->setTextureArray(m_array);
        m_bitmap->setColorFormatDataType(m_colorFormat, unsignedByteType);
    }
    return m_bitmap.get();
}

void BlankImage::releaseBitmap32()
{
    // Pointers handed out by getBitmap32 dangle after this.
    m_bitmap.reset();
}

void BlankImage::assign(const tk::Persistent& source)
{
    if (const auto* blank = dynamic_cast<const BlankImage*>(&source)) {
        m_width = blank->m_width;
        m_height = blank->m_height;
        m_depth = blank->m_depth;
        m_cubeMap = blank->m_cubeMap;
        m_array = blank->m_array;
        m_colorFormat = blank->m_colorFormat;
        setResourceName(blank->resourceName());
        invalidate();
    } else {
        // Any other source is converted by the picture itself; its shape reaches the fields at the
        // next nativeTextureTarget call.
        getBitmap32()->assign(source);
    }
    notifyChange(this);
}

} // namespace engine
