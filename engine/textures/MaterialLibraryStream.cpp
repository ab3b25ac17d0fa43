// The binary form of a material library: a version, the number of materials, then each
// material's name, texture picture (a whole BMP file) with the texture's settings, face
// colours, blending, culling, options, texture transform, second texture and extra textures.
// Values use the tagged binary form of the engine's object streams; colours and coordinates
// are raw little-endian singles. There is no signature.

#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/BinaryWriter.h"
#include "engine/core/objects/Color.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/FilerExceptions.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureEx.h"
#include "engine/textures/TexturesNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Written by LibraryWriter and the highest version LibraryReader accepts. A change to the layout
// needs a higher number here and a test of m_version in the reader, so that streams of the earlier
// versions still load.
constexpr int currentVersion = 4;
// Option sizes above this are not a damaged option set but damaged data.
constexpr int maxOptionsSize = 255;

// writeRaw, readVector and readCoordinates copy floats between memory and stream without swapping
// bytes, so a big-endian build has to stop here instead of exchanging unreadable numbers.
static_assert(std::endian::native == std::endian::little, "raw values are stored little-endian");

// The picture of a texture when the stream stores one: an enabled texture whose image is kept
// with it and holds a graphic.
const tk::Graphic* storedGraphic(Texture& texture)
{
    // A disabled texture counts as having no picture, so its image and its settings are both left
    // out of the stream.
    if (!texture.enabled())
        return nullptr;
    // The cast gives null for other kinds of image, such as PicFileImage, which keeps a file name
    // in place of the picture. The material is then saved without a texture picture.
    auto* image = dynamic_cast<PersistentImage*>(&texture.image());
    return image ? image->picture().graphic() : nullptr;
}

// Writes the newest layout and no other. The order of the calls is the format itself: values carry
// no names, so LibraryReader has to take them in exactly this order, and a value added or moved on
// one side shifts all that follow it.
class LibraryWriter {
public:
    explicit LibraryWriter(tk::Stream& stream) : m_writer(stream) {}

    void write(MaterialLibrary& library)
    {
        m_writer.writeInteger(currentVersion);
        LibMaterials& items = library.materials();
        // The count goes out before the items because the reader loops by it and finds no end
        // mark.
        m_writer.writeInteger(items.count());
        for (int index = 0; index < items.count(); ++index)
            writeItem(*items.item(index));
    }

private:
    void writeItem(LibMaterial& item)
    {
        Material& material = item.ownMaterial();
        Texture& texture = item.texture();
        m_writer.writeString(item.name());
        // The one pointer decides both the flag and the data behind it, so the two cannot
        // disagree. Without a graphic neither picture nor texture settings are stored, and the
        // reader leaves the settings of its target as they are.
        const tk::Graphic* graphic = storedGraphic(texture);
        m_writer.writeBoolean(graphic != nullptr);
        if (graphic) {
            writePicture(*graphic);
            writeTextureSettings(texture);
        }
        writeFace(material.frontProperties());
        // Enumerations are stored as their ordinals. Reordering the values of such an enumeration
        // would change the meaning of streams already saved.
        m_writer.writeInteger(static_cast<int>(material.polygonMode()));
        writeFace(material.backProperties());
        // The layout has a slot for a polygon mode after each face, but the material holds a
        // single mode. The same value fills the second slot, and the reader drops it.
        m_writer.writeInteger(static_cast<int>(material.polygonMode()));
        m_writer.writeInteger(static_cast<int>(material.blendingMode()));
        // The parameters follow only for custom blending. For the other modes the flag alone is
        // written, and the reader skips straight to the face culling.
        const bool custom = material.blendingMode() == BlendingMode::Custom;
        m_writer.writeBoolean(custom);
        if (custom) {
            const BlendingParameters& blending = material.blendingParams();
            m_writer.writeFloat(blending.alphaFuncRef());
            m_writer.writeInteger(static_cast<int>(blending.alphaFuncType()));
            m_writer.writeInteger(static_cast<int>(blending.blendFuncDFactor()));
            m_writer.writeInteger(static_cast<int>(blending.blendFuncSFactor()));
            m_writer.writeBoolean(blending.useAlphaFunc());
            m_writer.writeBoolean(blending.useBlendFunc());
        }
        m_writer.writeInteger(static_cast<int>(material.faceCulling()));
        // The size in bytes of the option set that follows; readOptions takes this number first
        // and then as many bytes.
        m_writer.writeInteger(1);
        // One bit per option: a material with both IgnoreFog and NoLighting gives 1 | 2 = 3, and
        // one with neither gives 0. The bits are set by hand, so the file does not depend on the
        // ordinals of MaterialOption.
        std::uint8_t options = 0;
        if (material.materialOptions().contains(MaterialOption::IgnoreFog))
            options |= 1;
        if (material.materialOptions().contains(MaterialOption::NoLighting))
            options |= 2;
        writeRaw(&options, 1);
        writeVector(item.textureOffset().asVector(), 3);
        writeVector(item.textureScale().asVector(), 3);
        m_writer.writeString(item.texture2Name());
        m_writer.writeFloat(item.textureRotate());
        // A material without a TextureEx collection still writes a count of 0, since the reader
        // expects the number for every item from version 2 on.
        auto* extras = dynamic_cast<TextureEx*>(material.textureEx());
        const int extraCount = extras ? extras->count() : 0;
        m_writer.writeInteger(extraCount);
        for (int index = 0; index < extraCount; ++index) {
            TextureExItem& extra = *extras->item(index);
            // The same rule as for the main texture, but an extra texture stores its picture
            // without texture settings.
            const tk::Graphic* extraGraphic = storedGraphic(extra.texture());
            m_writer.writeBoolean(extraGraphic != nullptr);
            if (extraGraphic)
                writePicture(*extraGraphic);
            m_writer.writeInteger(extra.textureIndex());
            writeVector(extra.textureOffset().asVector(), 3);
            writeVector(extra.textureScale().asVector(), 3);
        }
    }

    // The picture as a BMP file, one character per byte.
    void writePicture(const tk::Graphic& graphic)
    {
        // The graphic can be of another class than a bitmap; assigning it to one gives the single
        // picture format that the reader knows.
        tk::Bitmap bitmap;
        bitmap.assign(graphic);
        const std::vector<std::uint8_t> bytes = bitmap.saveToBytes();
        // Each byte becomes one UTF-16 unit with the same number, so 0xFF is stored as U+00FF. The
        // bytes are unsigned, which keeps values from 0x80 up from being sign-extended into other
        // characters.
        m_writer.writeWideString(std::u16string(bytes.begin(), bytes.end()));
    }

    // The order is matched line by line in readTextureSettings. These values are present only
    // behind a picture.
    void writeTextureSettings(Texture& texture)
    {
        writeVector(texture.borderColor().color(), 4);
        m_writer.writeInteger(static_cast<int>(texture.compression()));
        m_writer.writeInteger(static_cast<int>(texture.depthTextureMode()));
        writeVector(texture.envColor().color(), 4);
        m_writer.writeInteger(static_cast<int>(texture.filteringQuality()));
        m_writer.writeInteger(static_cast<int>(texture.imageAlpha()));
        m_writer.writeFloat(texture.imageBrightness());
        m_writer.writeFloat(texture.imageGamma());
        m_writer.writeInteger(static_cast<int>(texture.magFilter()));
        m_writer.writeInteger(static_cast<int>(texture.mappingMode()));
        // Four planes of four singles, 4 * 16 = 64 bytes, with no count in front: the reader
        // relies on the same fixed number.
        for (int plane = 0; plane < 4; ++plane)
            writeVector(texture.mappingCoordinates(plane).asVector(), 4);
        m_writer.writeInteger(static_cast<int>(texture.minFilter()));
        m_writer.writeFloat(texture.normalMapScale());
        m_writer.writeInteger(static_cast<int>(texture.textureCompareFunc()));
        m_writer.writeInteger(static_cast<int>(texture.textureCompareMode()));
        m_writer.writeInteger(static_cast<int>(texture.textureFormat()));
        m_writer.writeInteger(static_cast<int>(texture.textureMode()));
        m_writer.writeInteger(static_cast<int>(texture.textureWrap()));
        m_writer.writeInteger(static_cast<int>(texture.textureWrapR()));
        m_writer.writeInteger(static_cast<int>(texture.textureWrapS()));
        m_writer.writeInteger(static_cast<int>(texture.textureWrapT()));
    }

    // Ambient, emission and specular without their alpha, then the shininess.
    void writeFace(const FaceProperties& face)
    {
        // The face takes 12 + 16 + 12 + 12 bytes of colour and one of shininess, 53 in all, with
        // neither tags nor sizes between them.
        writeVector(face.ambient().color(), 3);
        writeVector(face.diffuse().color(), 4);
        writeVector(face.emission().color(), 3);
        writeVector(face.specular().color(), 3);
        const auto shininess = static_cast<std::uint8_t>(face.shininess());
        writeRaw(&shininess, 1);
    }

    // Copies the leading components straight from the vector's memory, so it needs x, y, z and w
    // to lie there in this order as 4-byte floats. Three components make 12 bytes and leave out w.
    void writeVector(const Vector4f& vector, int components) { writeRaw(&vector, 4 * static_cast<std::size_t>(components)); }
    void writeRaw(const void* bytes, std::size_t count) { m_writer.write(bytes, count); }

    BinaryWriter m_writer;
};

// Reads versions 0 to 4 into a library. Version 0 has the picture and the front colours; 1 adds
// shininess, the back face, modes, options, transform and second texture; 2 the extra textures; 3
// the texture settings, blending parameters and culling; 4 the texture rotation. A value absent
// from an older stream keeps what the material already has.
class LibraryReader {
public:
    LibraryReader(MaterialLibrary& library, tk::Stream& stream, bool adding)
        : m_library(library)
        , m_reader(stream)
        , m_adding(adding)
    {
    }

    void read()
    {
        m_version = m_reader.readInteger();
        // Checked before the library is cleared, so a stream of an unknown version leaves the
        // present materials alone.
        if (m_version < 0 || m_version > currentVersion)
            raiseUnknownArchiveVersion(MaterialLibrary::staticClassInfo().name(), m_version, m_reader);
        if (!m_adding)
            m_library.materials().clear();
        // The library has already been emptied here unless adding was asked for, so a bad count no
        // longer leaves the old materials in place.
        const std::size_t count = m_reader.checkedCount(m_reader.readInteger(), 1);
        try {
            for (std::size_t index = 0; index < count; ++index)
                readItem();
        } catch (...) {
            // The items read so far stay in the library after a failure, so they need their
            // matrices as much as after a full load. The exception then goes on to the caller.
            applyLoadedTransforms();
            throw;
        }
        applyLoadedTransforms();
    }

private:
    // Offsets and scales were read raw: the texture matrices of every item touched follow them
    // now, also when the load stopped at damaged data.
    void applyLoadedTransforms()
    {
        // loaded() runs once per item, as touch() keeps duplicates out. The list holds plain
        // pointers into the library, so no item may be deleted between its reading and this loop.
        for (LibMaterial* item : m_touched)
            item->loaded();
        m_touched.clear();
    }

    void readItem()
    {
        const std::string name = m_reader.readString();
        // Names are looked up only when adding. A plain load has cleared the library and makes a
        // new item for each entry, even when two entries share a name.
        LibMaterial* target = m_adding ? m_library.libMaterialByName(name) : nullptr;
        const bool existing = target != nullptr;
        if (m_reader.readBoolean()) {
            // The picture is decoded before any item is made or changed, so damaged picture data
            // adds no half-built material and leaves an existing image untouched.
            const std::unique_ptr<tk::Bitmap> bitmap = readPicture();
            if (target)
                target->texture().image().assign(*bitmap);
            else
                target = m_library.addTextureMaterial(name, *bitmap);
            // Recorded already here because readTextureSettings can raise an error; the item would
            // otherwise miss its loaded() call. The second touch below covers items without a
            // picture and does nothing for this one.
            touch(target);
            if (m_version >= 3)
                readTextureSettings(target->texture());
        } else if (!target) {
            target = m_library.materials().add();
            target->setName(name);
        }
        touch(target);
        Material& material = target->ownMaterial();
        readFaceColours(material.frontProperties());
        if (m_version >= 1) {
            readShininess(material.frontProperties());
            material.setPolygonMode(readEnum<PolygonMode>(texturesNames().polygonMode, "PolygonMode"));
            readFaceColours(material.backProperties());
            readShininess(material.backProperties());
            // The second polygon mode, written after the back face. It must be read to stay in
            // step with the stream, but the material has no place for it.
            m_reader.readInteger();
            material.setBlendingMode(readEnum<BlendingMode>(texturesNames().blendingMode, "BlendingMode"));
            if (m_version >= 3) {
                // Versions 1 and 2 have neither this flag nor the culling. When the flag is false
                // the blending parameters keep their present values.
                if (m_reader.readBoolean())
                    readBlendingParameters(material.blendingParams());
                material.setFaceCulling(readEnum<FaceCulling>(texturesNames().faceCulling, "FaceCulling"));
            }
            readOptions(material);
            readCoordinates(target->textureOffset(), 3);
            readCoordinates(target->textureScale(), 3);
            target->setTexture2Name(m_reader.readString());
            if (m_version >= 4)
                target->setTextureRotate(readSingle("TextureRotate"));
        }
        // Extra textures came in with version 2, before the settings and the rotation, yet they
        // stand last in the item. The tests follow the position in the stream, not the order of
        // the versions.
        if (m_version >= 2)
            readExtraTextures(material, existing);
    }

    void touch(LibMaterial* item)
    {
        // A linear search is used so that the list keeps the order of loading; its cost grows with
        // the number of items touched.
        if (std::find(m_touched.begin(), m_touched.end(), item) == m_touched.end())
            m_touched.push_back(item);
    }

    // A BMP file stored one character per byte. Characters past U+00FF come from streams
    // written under a Cyrillic or Western code page and are mapped back through it.
    std::unique_ptr<tk::Bitmap> readPicture()
    {
        const std::string text = m_reader.readString();
        std::vector<std::uint8_t> bytes;
        // An upper bound: a character takes at least one byte of UTF-8 and yields exactly one byte
        // here.
        bytes.reserve(text.size());
        // The loop has no step of its own because decodeUtf8 moves position past the character it
        // read.
        for (std::size_t position = 0; position < text.size();) {
            const char32_t character = tk::decodeUtf8(text, position);
            bytes.push_back(characterToByte(character));
        }
        auto bitmap = std::make_unique<tk::Bitmap>();
        bitmap->loadFromBytes(bytes, m_reader.stream().name());
        return bitmap;
    }

    std::uint8_t characterToByte(char32_t character) const
    {
        // The normal case, the reverse of writePicture: U+00FF gives back 0xFF.
        if (character <= 0xFF)
            return static_cast<std::uint8_t>(character);
        std::string utf8;
        tk::appendUtf8(utf8, character);
        for (int codePage : { 1251, 1252 }) {
            const std::string single = tk::utf8ToAnsi(utf8, codePage);
            // The conversion must give one byte and lead back to the same character, which rules
            // out a substitute put in for a character the page lacks. For example U+0410 becomes
            // 0xC0 under 1251 and returns to U+0410, so the byte is 0xC0.
            if (single.size() == 1 && tk::ansiToUtf8(single, codePage) == utf8)
                return static_cast<std::uint8_t>(single[0]);
        }
        m_reader.error("Picture data holds a character that stands for no byte");
    }

    void readTextureSettings(Texture& texture)
    {
        const TexturesNames& names = texturesNames();
        texture.borderColor().setColor(readVector(4));
        texture.setCompression(readEnum<InternalCompression>(names.compression, "Compression"));
        texture.setDepthTextureMode(readEnum<DepthTextureMode>(names.depthTextureMode, "DepthTextureMode"));
        texture.envColor().setColor(readVector(4));
        texture.setFilteringQuality(readEnum<TextureFilteringQuality>(names.filteringQuality, "FilteringQuality"));
        texture.setImageAlpha(readEnum<TextureImageAlpha>(names.imageAlpha, "ImageAlpha"));
        // The picture's correction refuses these later, at its upload.
        const float brightness = readSingle("ImageBrightness");
        // Tested before the setter runs, so a refused value never reaches the texture. Zero is
        // allowed for the brightness but not for the gamma below.
        if (brightness < 0)
            m_reader.error("Negative ImageBrightness");
        texture.setImageBrightness(brightness);
        const float gamma = readSingle("ImageGamma");
        if (gamma <= 0)
            m_reader.error("ImageGamma must be positive");
        texture.setImageGamma(gamma);
        texture.setMagFilter(readEnum<MagFilter>(names.magFilter, "MagFilter"));
        texture.setMappingMode(readEnum<TextureMappingMode>(names.mappingMode, "MappingMode"));
        for (int plane = 0; plane < 4; ++plane)
            readCoordinates(texture.mappingCoordinates(plane), 4);
        texture.setMinFilter(readEnum<MinFilter>(names.minFilter, "MinFilter"));
        texture.setNormalMapScale(readSingle("NormalMapScale"));
        texture.setTextureCompareFunc(readEnum<ComparisonFunction>(names.comparisonFunction, "TextureCompareFunc"));
        texture.setTextureCompareMode(readEnum<TextureCompareMode>(names.textureCompareMode, "TextureCompareMode"));
        texture.setTextureFormat(readEnum<TextureFormat>(names.textureFormat, "TextureFormat"));
        texture.setTextureMode(readEnum<TextureMode>(names.textureMode, "TextureMode"));
        texture.setTextureWrap(readEnum<TextureWrap>(names.textureWrap, "TextureWrap"));
        texture.setTextureWrapR(readEnum<SeparateTextureWrap>(names.separateTextureWrap, "TextureWrapR"));
        texture.setTextureWrapS(readEnum<SeparateTextureWrap>(names.separateTextureWrap, "TextureWrapS"));
        texture.setTextureWrapT(readEnum<SeparateTextureWrap>(names.separateTextureWrap, "TextureWrapT"));
    }

    void readBlendingParameters(BlendingParameters& blending)
    {
        const TexturesNames& names = texturesNames();
        blending.setAlphaFuncRef(readSingle("AlphaFuncRef"));
        blending.setAlphaFuncType(readEnum<ComparisonFunction>(names.comparisonFunction, "AlphaFunctType"));
        blending.setBlendFuncDFactor(readEnum<BlendFunction>(names.blendFunction, "BlendFuncDFactor"));
        blending.setBlendFuncSFactor(readEnum<BlendFunction>(names.blendFunction, "BlendFuncSFactor"));
        blending.setUseAlphaFunc(m_reader.readBoolean());
        blending.setUseBlendFunc(m_reader.readBoolean());
    }

    // Ambient, emission and specular keep their alpha.
    void readFaceColours(FaceProperties& face)
    {
        // Stored colours of three components would otherwise bring an alpha of 0 from readVector.
        // With 0.2, 0.4, 0.6 in the stream and a present alpha of 0.5, the colour becomes 0.2,
        // 0.4, 0.6, 0.5.
        const auto rgb = [&](Color& color) {
            const Vector4f value = readVector(3);
            color.setColor(value.x, value.y, value.z, color.alpha());
        };
        rgb(face.ambient());
        face.diffuse().setColor(readVector(4));
        rgb(face.emission());
        rgb(face.specular());
    }

    void readShininess(FaceProperties& face)
    {
        std::uint8_t shininess = 0;
        m_reader.read(&shininess, 1);
        // A byte can hold up to 255; a value above the permitted maximum is lowered to it and does
        // not stop the load.
        face.setShininess(std::min<int>(shininess, FaceProperties::maxShininess));
    }

    // The set is one byte; larger stored sets keep their first byte, the rest is skipped.
    void readOptions(Material& material)
    {
        const int size = m_reader.readInteger();
        // The upper limit is also the length of the buffer below, so this test is what keeps the
        // read inside it.
        if (size < 0 || size > maxOptionsSize)
            m_reader.error("Invalid size of the material options: " + std::to_string(size));
        // An empty stored set has no byte to look at and leaves the material's options unchanged.
        if (size == 0)
            return;
        std::uint8_t bytes[maxOptionsSize];
        m_reader.read(bytes, static_cast<std::size_t>(size));
        MaterialOptions options;
        if (bytes[0] & 1)
            options.insert(MaterialOption::IgnoreFog);
        if (bytes[0] & 2)
            options.insert(MaterialOption::NoLighting);
        material.setMaterialOptions(options);
    }

    // An item that was there before the load takes the stored extra textures in place of its
    // own, as it takes every other stored value.
    void readExtraTextures(Material& material, bool replace)
    {
        const std::size_t count = m_reader.checkedCount(m_reader.readInteger(), 1);
        auto* extras = dynamic_cast<TextureEx*>(material.textureEx());
        if (!extras)
            m_reader.error("Extra textures cannot be made");
        // An entry whose name occurred earlier in the same stream also counts as existing when
        // adding, so the later entry's extra textures replace those of the earlier one.
        if (replace)
            extras->clear();
        for (std::size_t index = 0; index < count; ++index) {
            TextureExItem& extra = *extras->add();
            if (m_reader.readBoolean()) {
                const std::unique_ptr<tk::Bitmap> bitmap = readPicture();
                extra.texture().image().assign(*bitmap);
                // The stream has no enabled flag for extra textures. A stored picture implies one,
                // since the writer stores pictures of enabled textures alone.
                extra.texture().setDisabled(false);
            }
            extra.setTextureIndex(m_reader.readInteger());
            readCoordinates(extra.textureOffset(), 3);
            readCoordinates(extra.textureScale(), 3);
        }
    }

    template <typename E>
    E readEnum(const tk::EnumNames& names, const char* property)
    {
        const int ordinal = m_reader.readInteger();
        // Tested before the cast, so no value outside the enumeration is made. With three names 0,
        // 1 and 2 pass, while -1 and 3 raise an error. The name table must therefore list as many
        // names as the enumeration has values, in the same order.
        if (ordinal < 0 || ordinal >= static_cast<int>(names.size()))
            m_reader.error(std::string("Invalid value ") + std::to_string(ordinal) + " of " + property);
        return static_cast<E>(ordinal);
    }

    // Extended floats that a single cannot hold, infinities and NaN are refused: the values
    // feed pixel and matrix arithmetic.
    float readSingle(const char* property)
    {
        const long double value = m_reader.readFloat();
        // The test is made on the wide value, before narrowing: 1e39 is finite as a long double
        // but lies above the largest single, about 3.4e38.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            m_reader.error(std::string("Invalid number for ") + property);
        return static_cast<float>(value);
    }

    Vector4f readVector(int components)
    {
        // Starts from zeros, so w is 0 when three components are read.
        Vector4f value {};
        m_reader.read(&value, 4 * static_cast<std::size_t>(components));
        return value;
    }

    // Into the components, without the notification: the matrices follow at the end of the load.
    void readCoordinates(CustomCoordinates& coordinates, int components)
    {
        // Starts from the present vector, unlike readVector, so reading three components replaces
        // x, y and z and keeps w.
        Vector4f value = coordinates.asVector();
        m_reader.read(&value, 4 * static_cast<std::size_t>(components));
        coordinates.setDirectVector(value);
    }

    MaterialLibrary& m_library;
    BinaryReader m_reader;
    bool m_adding;
    // Set by read() before the first item; readItem decides by it which values the stream
    // contains.
    int m_version { 0 };
    std::vector<LibMaterial*> m_touched;
};

} // namespace

void MaterialLibrary::saveToStream(tk::Stream& stream)
{
    LibraryWriter(stream).write(*this);
}

// With adding, an entry whose name is already in the library overwrites that material and others
// are appended. An exception does not undo the entries already read.
void MaterialLibrary::readFromStream(tk::Stream& stream, bool adding)
{
    LibraryReader(*this, stream, adding).read();
}

} // namespace engine
