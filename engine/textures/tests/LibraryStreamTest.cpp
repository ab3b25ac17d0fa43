/*
 * Tests the binary form of a material library by writing it, reading it back and feeding the
 * reader hand-made bytes. Streams come from two sources: a library's own save, passed through
 * saved() and load(), or a Fixture that emits a version number, an item count and then each item's
 * fields in the exact order the reader takes them. The format has no field names, so a value of
 * the wrong kind or place shifts whatever follows it. The plain tests call
 * registerTexturesClasses() before they touch a library. The last test goes one step further and
 * checks the matrix a loaded material sends to a fake driver.
 */
#include "TexturesTestFixtures.h"

#include "engine/core/objects/BinaryWriter.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/FilerExceptions.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureEx.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include <cstring>
#include <filesystem>
#include <functional>

using namespace engine;
using engine::testing::FakeContextTest;

namespace {

// Wraps bytes in a readable stream whose name the error tests look for in exception messages. Some
// callers pass a temporary vector, so the stream must hold its own copy of the bytes and not a
// view of them.
std::unique_ptr<tk::MemoryStream> namedStream(const std::vector<unsigned char>& bytes, const std::string& name)
{
    auto stream = std::make_unique<tk::MemoryStream>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    stream->setName(name);
    return stream;
}

// Hand-built library streams: tagged values through the engine's writer, raw bytes as given.
class Fixture {
public:
    // Like the other writers here it returns the fixture, so one chained expression lists the
    // fields in stream order.
    Fixture& integer(int value)
    {
        m_writer.writeInteger(value);
        return *this;
    }
    Fixture& boolean(bool value)
    {
        m_writer.writeBoolean(value);
        return *this;
    }
    Fixture& string(std::string_view value)
    {
        m_writer.writeString(value);
        return *this;
    }
    // A tagged floating-point value, used for single settings such as brightness, gamma and
    // rotation. It is not interchangeable with floats(), which writes bare 4-byte values.
    Fixture& number(long double value)
    {
        m_writer.writeFloat(value);
        return *this;
    }
    // Writes each value as four raw bytes with no tag and no count, so the number of values has to
    // match exactly what the reader expects at that point.
    Fixture& floats(std::initializer_list<float> values)
    {
        for (float value : values)
            m_writer.write(&value, 4);
        return *this;
    }
    // One raw byte without a tag, as shininess and the option bits are stored.
    Fixture& byte(std::uint8_t value)
    {
        m_writer.write(&value, 1);
        return *this;
    }
    // A BMP file, one character per byte.
    Fixture& picture(const tk::Bitmap& bitmap)
    {
        const std::vector<std::uint8_t> bytes = bitmap.saveToBytes();
        // Each unsigned byte widens to one 16-bit character of the same value, so 0xFF becomes
        // 0x00FF and a zero byte stays an ordinary character inside the string.
        m_writer.writeWideString(std::u16string(bytes.begin(), bytes.end()));
        return *this;
    }
    // Ambient, diffuse, emission and specular of one face, each component its own value.
    Fixture& face(float base)
    {
        // Thirteen floats: three for ambient, four for diffuse, three for emission and three for
        // specular, so only diffuse carries an alpha. With a base of 0.1 the groups are 0.1, 0.2,
        // 0.3 and 0.4, which lets a check tell one colour from another.
        return floats({ base, base, base, base + 0.1f, base + 0.1f, base + 0.1f, base + 0.1f, base + 0.2f, base + 0.2f,
                        base + 0.2f, base + 0.3f, base + 0.3f, base + 0.3f });
    }
    // The version-1 fields after the front colours, for an opaque material without options.
    Fixture& version1Rest(std::uint8_t shininess, const std::string& texture2Name)
    {
        // Finishes the front face with its shininess and polygon mode, then writes the back face
        // from 0.5 with shininess 7 and its polygon mode, then the blending mode.
        byte(shininess).integer(1).face(0.5f).byte(7).integer(1).integer(static_cast<int>(BlendingMode::Additive));
        // A set of one option byte with value 2 (NoLighting), the texture offset, the texture
        // scale and the second texture's name. Version 1 ends an item here; version 2 continues
        // with the count of extra textures, which the caller has to append.
        return integer(1).byte(2).floats({ 0.5f, 0, 0 }).floats({ 2, 2, 1 }).string(texture2Name);
    }

    // Builds a new stream from what has been written so far, so reading it does not disturb the
    // fixture.
    std::unique_ptr<tk::MemoryStream> stream() const { return namedStream(bytes(), "fixture.lib"); }
    const std::vector<unsigned char>& bytes() const { return m_bytes.bytes(); }

private:
    // Declared before the writer because the writer is constructed on it; members are initialised
    // in declaration order and destroyed in reverse.
    tk::MemoryStream m_bytes;
    BinaryWriter m_writer { m_bytes };
};

// Adjacent pixels differ: where x + y is even, as at (0, 0), the pixel is 0x00FF00, otherwise
// 0x0000FF. The tests use a different size for each role, so a picture's width shows which one was
// loaded.
tk::Bitmap checker(int size)
{
    tk::Bitmap bitmap(size, size, tk::PixelFormat::Bit24);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            bitmap.setPixel(x, y, (x + y) % 2 ? tk::Color(0x0000FF) : tk::Color(0x00FF00));
    return bitmap;
}

// Returns the bytes by value, since the stream holding them ends with the call.
std::vector<unsigned char> saved(MaterialLibrary& library)
{
    tk::MemoryStream stream;
    library.saveToStream(stream);
    return stream.bytes();
}

// Reads from a fresh stream on each call, so the same bytes can be loaded repeatedly. With adding
// set, items already in the library stay; without it, the stream's items replace them.
void load(MaterialLibrary& library, const std::vector<unsigned char>& bytes, bool adding = false)
{
    const std::unique_ptr<tk::MemoryStream> stream = namedStream(bytes, "saved.lib");
    if (adding)
        library.addMaterialsFromStream(*stream);
    else
        library.loadFromStream(*stream);
}

// Pins the version-4 layout byte for byte, by comparing a saved library with a stream assembled by
// hand.
TEST(LibraryStreamTest, AMaterialWithoutPictureIsWrittenFieldByField)
{
    registerTexturesClasses();
    MaterialLibrary library;
    LibMaterial& item = *library.materials().add();
    item.setName("plain");
    Material& material = item.ownMaterial();
    material.frontProperties().ambient().setColor(0.1f, 0.2f, 0.3f, 0.4f);
    material.frontProperties().setShininess(20);
    material.backProperties().setShininess(30);
    material.setPolygonMode(PolygonMode::Lines);
    material.setFaceCulling(FaceCulling::NoCull);
    material.setMaterialOptions({ MaterialOption::NoLighting });
    item.textureOffset().setVector(1, 2, 3);

    // An untouched set of face properties stands for the back face, where the test changes only
    // the shininess.
    const FaceProperties defaults;
    // Mirrors Fixture::face() for real properties. The alphas of ambient, emission and specular
    // are left out, so the 0.4 given to the ambient colour above has no place in the expected
    // bytes. The red of ambient is passed in, so the front face is checked against the literal
    // 0.1.
    const auto face = [](Fixture& fixture, const FaceProperties& properties, float ambientRed) -> Fixture& {
        const Vector4f a = properties.ambient().color();
        const Vector4f d = properties.diffuse().color();
        const Vector4f e = properties.emission().color();
        const Vector4f s = properties.specular().color();
        return fixture.floats({ ambientRed, a.y, a.z, d.x, d.y, d.z, d.w, e.x, e.y, e.z, s.x, s.y, s.z });
    };
    Fixture expected;
    // Header and start of the item: version 4, one material, its name, and false for having no
    // picture. The texture settings that follow a picture are absent as well.
    expected.integer(4).integer(1).string("plain").boolean(false);
    // After each face come its shininess and the polygon mode; one setPolygonMode() call shows up
    // as 1 behind both faces.
    face(expected, material.frontProperties(), 0.1f).byte(20).integer(1);
    face(expected, defaults, defaults.ambient().red()).byte(30).integer(1);
    // Blending mode 0, false because no custom blending parameters follow, culling 2 for NoCull,
    // then the option set as a size of one byte and the value 2 for NoLighting.
    expected.integer(0).boolean(false).integer(2).integer(1).byte(2);
    // Offset and scale share one run of six floats, followed by an empty second texture name, the
    // rotation and a count of zero extra textures.
    expected.floats({ 1, 2, 3, 1, 1, 1 }).string("").number(0).integer(0);
    EXPECT_EQ(saved(library), expected.bytes());
}

// A library with a picture, custom blending, extra textures and a texture transform.
void fillRichLibrary(MaterialLibrary& library)
{
    LibMaterial& wood = *library.addTextureMaterial("wood", checker(4));
    Texture& texture = wood.texture();
    texture.setTextureWrap(TextureWrap::Separate);
    texture.setTextureWrapS(SeparateTextureWrap::MirrorRepeat);
    texture.setImageGamma(1.5f);
    texture.setMappingMode(TextureMappingMode::ObjectLinear);
    texture.mappingCoordinates(1).setVector(0, 2, 0, 1);
    texture.borderColor().setColor(1, 0, 0, 1);
    Material& material = wood.ownMaterial();
    material.setBlendingMode(BlendingMode::Custom);
    material.blendingParams().setAlphaFuncRef(0.25f);
    material.blendingParams().setBlendFuncDFactor(BlendFunction::DstAlpha);
    // This flag does not survive a save and load; the round-trip test expects it to read back as
    // false.
    material.blendingParams().setSeparateBlendFunc(true);
    material.blendingParams().setUseAlphaFunc(true);
    material.frontProperties().setShininess(64);
    wood.textureScale().setVector(2, 2, 1);
    wood.setTextureRotate(45);
    // The second texture is linked by name, so it can be set before a material called "grain"
    // exists.
    wood.setTexture2Name("grain");
    // The cast relies on the extra textures being a TextureEx. The material has had none until
    // now, so this call has to bring them into being.
    auto& extras = static_cast<TextureEx&>(*material.textureEx());
    TextureExItem& extra = *extras.add();
    extra.texture().assign(checker(2));
    // An extra texture is enabled explicitly here, while the second extra below is left without
    // picture or enabling, so the stream holds one of each kind.
    extra.texture().setDisabled(false);
    extra.setTextureIndex(2);
    extra.textureOffset().setVector(0.5f, 0, 0);
    extras.add()->setTextureIndex(3);

    LibMaterial& grain = *library.materials().add();
    grain.setName("grain");
    grain.ownMaterial().setMaterialOptions({ MaterialOption::IgnoreFog, MaterialOption::NoLighting });
}

// Saving, loading and saving again must give the same bytes. Equal bytes say nothing about a
// setting that is not written, so individual values are checked as well.
TEST(LibraryStreamTest, SaveLoadSaveIsByteIdenticalAndKeepsTheSettings)
{
    registerTexturesClasses();
    MaterialLibrary original;
    fillRichLibrary(original);
    const std::vector<unsigned char> first = saved(original);

    MaterialLibrary copy;
    // An item that is not in the stream; the count of 2 below shows that loading removed it.
    copy.materials().add()->setName("dropped");
    load(copy, first);
    EXPECT_EQ(saved(copy), first);

    ASSERT_EQ(copy.materials().count(), 2);
    LibMaterial& wood = *copy.libMaterialByName("wood");
    EXPECT_EQ(wood.texture().image().width(), 4);
    EXPECT_EQ(wood.texture().textureWrapS(), SeparateTextureWrap::MirrorRepeat);
    EXPECT_EQ(wood.texture().mappingCoordinates(1).asVector(), (Vector4f { 0, 2, 0, 1 }));
    const BlendingParameters& blending = wood.ownMaterial().blendingParams();
    EXPECT_EQ(blending.blendFuncDFactor(), BlendFunction::DstAlpha);
    // It was set to true before saving, so this pins that the setting is not carried over.
    // Comparing the two saves cannot reveal that.
    EXPECT_FALSE(blending.separateBlendFunc());
    EXPECT_EQ(wood.textureRotate(), 45);
    EXPECT_FALSE(wood.textureMatrixIsIdentity());
    EXPECT_EQ(wood.texture2Name(), "grain");
    auto& extras = static_cast<TextureEx&>(*wood.ownMaterial().textureEx());
    ASSERT_EQ(extras.count(), 2);
    EXPECT_TRUE(extras.item(0)->texture().enabled());
    EXPECT_EQ(extras.item(0)->texture().image().width(), 2);
    // Only the offset of 0.5 makes this matrix differ from identity, so the check covers the
    // extra's own transform.
    EXPECT_FALSE(extras.item(0)->textureMatrixIsIdentity());
    EXPECT_FALSE(extras.item(1)->texture().enabled());
    EXPECT_EQ(extras.item(1)->textureIndex(), 3);
}

// Runs the same data through the file functions, then checks that the error for a file that cannot
// be opened contains its path.
TEST(LibraryStreamTest, FilesRoundTripAndAMissingFileIsNamed)
{
    registerTexturesClasses();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "engine-textures-library.lib";
    MaterialLibrary original;
    fillRichLibrary(original);
    original.saveToFile(file.string());
    MaterialLibrary copy;
    copy.loadFromFile(file.string());
    // Adding the same materials again overwrites every one, extra textures included.
    copy.addMaterialsFromFile(file.string());
    EXPECT_EQ(saved(copy), saved(original));
    std::filesystem::remove(file);
    // The exception is caught by hand because its message has to be inspected. If nothing is
    // thrown, ADD_FAILURE() marks the test as failed.
    try {
        copy.loadFromFile(file.string());
        ADD_FAILURE();
    } catch (const tk::Exception& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
    }
}

// Compares the two ways of reading: adding merges by name, plain loading replaces.
TEST(LibraryStreamTest, AddingOverwritesItemsOfTheSameNameAndAddsTheOthers)
{
    registerTexturesClasses();
    MaterialLibrary source;
    LibMaterial& red = *source.materials().add();
    red.setName("red");
    red.ownMaterial().frontProperties().diffuse().setColor(1, 0, 0, 1);
    source.materials().add()->setName("new");
    const std::vector<unsigned char> bytes = saved(source);

    MaterialLibrary target;
    LibMaterial& existing = *target.materials().add();
    existing.setName("red");
    target.materials().add()->setName("kept");
    load(target, bytes, true);
    ASSERT_EQ(target.materials().count(), 3);
    // Compares addresses, not names: adding must fill the existing item in place, so a pointer
    // held to it stays usable.
    EXPECT_EQ(target.materials().item(0), &existing);
    EXPECT_EQ(existing.ownMaterial().frontProperties().diffuse().color(), (Vector4f { 1, 0, 0, 1 }));
    // The new item goes to the end, giving the order red, kept, new.
    EXPECT_EQ(target.materials().item(2)->name(), "new");

    // The same bytes without adding: "kept" goes, and the two items of the stream remain.
    load(target, bytes);
    ASSERT_EQ(target.materials().count(), 2);
    EXPECT_EQ(target.materials().item(0)->name(), "red");
}

// Each case pairs a version number with a function that writes the rest of the stream and one that
// checks the loaded library. The values differ from the defaults where possible, so that a field
// read from the wrong place is noticed.
TEST(LibraryStreamTest, OlderVersionsReadTheirFields)
{
    registerTexturesClasses();
    const tk::Bitmap picture = checker(3);
    struct Case {
        int version;
        std::function<void(Fixture&)> body;
        std::function<void(MaterialLibrary&)> check;
    };
    const Case cases[] = {
        { 0,
          [&](Fixture& f) {
              // Version 0 holds just a name, an optional picture and the front colours for each
              // item. The second item, without a picture, also shows that the reader moved on
              // correctly after the first.
              f.integer(2).string("pictured").boolean(true).picture(picture).face(0.1f);
              f.string("bare").boolean(false).face(0.6f);
          },
          [](MaterialLibrary& library) {
              LibMaterial& pictured = *library.libMaterialByName("pictured");
              EXPECT_TRUE(pictured.texture().enabled());
              EXPECT_EQ(pictured.texture().image().width(), 3);
              EXPECT_EQ(pictured.texture().textureMode(), TextureMode::Modulate);
              const FaceProperties& front = pictured.ownMaterial().frontProperties();
              // Ambient has no alpha in the stream, so 1 is what the reader supplies.
              EXPECT_EQ(front.ambient().color(), (Vector4f { 0.1f, 0.1f, 0.1f, 1 }));
              EXPECT_EQ(front.specular().color(), (Vector4f { 0.4f, 0.4f, 0.4f, 1 }));
              // This version has no back face, so the material must keep its default colours
              // there.
              const FaceProperties defaults;
              EXPECT_EQ(pictured.ownMaterial().backProperties().diffuse().color(), defaults.diffuse().color());
              EXPECT_FALSE(library.libMaterialByName("bare")->texture().enabled());
          } },
        { 1,
          [&](Fixture& f) { f.integer(1).string("one").boolean(false).face(0.1f).version1Rest(200, "two"); },
          [](MaterialLibrary& library) {
              LibMaterial& one = *library.libMaterialByName("one");
              const Material& material = one.ownMaterial();
              // The stream says 200; shininess is limited to 128.
              EXPECT_EQ(material.frontProperties().shininess(), 128);
              EXPECT_EQ(material.backProperties().shininess(), 7);
              EXPECT_EQ(material.polygonMode(), PolygonMode::Lines);
              EXPECT_EQ(material.blendingMode(), BlendingMode::Additive);
              EXPECT_EQ(material.materialOptions(), MaterialOptions { MaterialOption::NoLighting });
              EXPECT_EQ(one.texture2Name(), "two");
              // The offset lands in the matrix's w row and the scale on its diagonal, so 0.5 and 2
              // are read back from there.
              EXPECT_EQ(one.textureMatrix().w.x, 0.5f);
              EXPECT_EQ(one.textureMatrix().x.x, 2.0f);
              // Asks hasTextureEx() because textureEx() can create the very object whose absence
              // is being checked.
              EXPECT_FALSE(one.ownMaterial().hasTextureEx());
          } },
        { 2,
          [&](Fixture& f) {
              f.integer(1).string("extra").boolean(false).face(0.1f).version1Rest(5, "");
              // What version 2 adds: a count of extra textures and, for each one, a picture flag,
              // the picture, the texture index, an offset and a scale.
              f.integer(1).boolean(true).picture(picture).integer(1).floats({ 0, 0.5f, 0 }).floats({ 1, 1, 1 });
          },
          [](MaterialLibrary& library) {
              auto& extras = static_cast<TextureEx&>(*library.libMaterialByName("extra")->ownMaterial().textureEx());
              ASSERT_EQ(extras.count(), 1);
              EXPECT_TRUE(extras.item(0)->texture().enabled());
              EXPECT_EQ(extras.item(0)->textureIndex(), 1);
              EXPECT_EQ(extras.item(0)->textureMatrix().w.y, 0.5f);
          } },
        { 3,
          [&](Fixture& f) {
              // From version 3 on, texture settings follow the picture directly, ahead of the face
              // colours.
              f.integer(1).string("set").boolean(true).picture(picture);
              f.floats({ 0, 0, 1, 1 }).integer(2).integer(1).floats({ 0, 1, 0, 1 }).integer(1).integer(5);
              // Brightness comes before gamma, here 0.5 and 2. The damaged gamma streams further
              // down rely on this order.
              f.number(0.5).number(2).integer(0).integer(2);
              f.floats({ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 });
              f.integer(0).number(0.25).integer(3).integer(1).integer(5).integer(4).integer(4);
              f.integer(1).integer(2).integer(3);
              f.face(0.1f).byte(1).integer(0).face(0.2f).byte(2).integer(0).integer(6);
              // The true announces custom blending parameters: the alpha reference 0.75, its
              // comparison, then the destination factor ahead of the source factor, and two flags.
              f.boolean(true).number(0.75).integer(5).integer(1).integer(6).boolean(true).boolean(false);
              // No rotation stands between the second texture's name and the count of extras,
              // unlike version 4, so the check expects a rotation of 0.
              f.integer(1).integer(1).byte(1).floats({ 0, 0, 0, 1, 1, 1 }).string("").integer(0);
          },
          [](MaterialLibrary& library) {
              LibMaterial& item = *library.libMaterialByName("set");
              const Texture& texture = item.texture();
              EXPECT_EQ(texture.borderColor().color(), (Vector4f { 0, 0, 1, 1 }));
              EXPECT_EQ(texture.compression(), InternalCompression::Standard);
              EXPECT_EQ(texture.imageAlpha(), TextureImageAlpha::Opaque);
              EXPECT_EQ(texture.imageBrightness(), 0.5f);
              EXPECT_EQ(texture.imageGamma(), 2.0f);
              EXPECT_EQ(texture.mappingMode(), TextureMappingMode::EyeLinear);
              EXPECT_EQ(texture.minFilter(), MinFilter::Nearest);
              EXPECT_EQ(texture.normalMapScale(), 0.25f);
              EXPECT_EQ(texture.textureFormat(), TextureFormat::Alpha);
              EXPECT_EQ(texture.textureWrapT(), SeparateTextureWrap::MirrorRepeat);
              const Material& material = item.ownMaterial();
              EXPECT_EQ(material.blendingMode(), BlendingMode::Custom);
              EXPECT_EQ(material.blendingParams().alphaFuncRef(), 0.75f);
              EXPECT_EQ(material.blendingParams().alphaFuncType(), ComparisonFunction::Greater);
              EXPECT_EQ(material.blendingParams().blendFuncDFactor(), BlendFunction::One);
              EXPECT_EQ(material.blendingParams().blendFuncSFactor(), BlendFunction::SrcAlpha);
              EXPECT_EQ(material.faceCulling(), FaceCulling::Cull);
              EXPECT_EQ(material.materialOptions(), MaterialOptions { MaterialOption::IgnoreFog });
              EXPECT_EQ(item.textureRotate(), 0);
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Fixture fixture;
        fixture.integer(c.version);
        c.body(fixture);
        // Kept in a variable, not passed as a temporary, because its position is examined after
        // loading.
        const std::unique_ptr<tk::MemoryStream> stream = fixture.stream();
        MaterialLibrary library;
        library.loadFromStream(*stream);
        c.check(library);
        // The reader must stop exactly at the end; a field left unread at the tail would not show
        // up in the values checked above.
        EXPECT_EQ(stream->position(), stream->size());
    }
}

// The first material's stream up to its options, as a version-4 writer makes it.
void optionsPrefix(Fixture& f)
{
    // Declares two materials, so a caller can append a second one after completing the first.
    f.integer(4).integer(2).string("first").boolean(false).face(0.1f).byte(1).integer(0).face(0.2f).byte(1);
    // Back polygon mode, blending mode, no custom blending, and culling. The next value the reader
    // expects is the size of the option set.
    f.integer(0).integer(0).boolean(false).integer(0);
}

// The option set states its own size in bytes, so a reader must handle sizes other than one
// without losing its place.
TEST(LibraryStreamTest, OptionSetsOfOtherSizesKeepTheirFirstByte)
{
    registerTexturesClasses();
    Fixture f;
    optionsPrefix(f);
    // Three option bytes: 1 is taken as IgnoreFog, and the two 0xFF bytes have to be skipped
    // without setting further options.
    f.integer(3).byte(1).byte(0xFF).byte(0xFF).floats({ 0, 0, 0, 1, 1, 1 }).string("").number(0).integer(0);
    f.string("second").boolean(false).face(0.1f).byte(1).integer(0).face(0.2f).byte(1).integer(0).integer(0);
    // Here the option set has size 0 and no bytes at all, so the offset floats follow immediately.
    f.boolean(false).integer(0).integer(0).floats({ 0, 0, 0, 1, 1, 1 }).string("").number(0).integer(0);
    MaterialLibrary library;
    library.loadFromStream(*f.stream());
    ASSERT_EQ(library.materials().count(), 2);
    EXPECT_EQ(library.materials().item(0)->ownMaterial().materialOptions(), MaterialOptions { MaterialOption::IgnoreFog });
    // The name can only be right if the reader skipped exactly two extra bytes in the first item.
    EXPECT_EQ(library.materials().item(1)->name(), "second");
}

// Each damaged stream must raise a toolkit exception containing the stream's name, and leave a
// known number of items in the library.
TEST(LibraryStreamTest, DamagedStreamsThrowNamingTheStreamAndKeepWhatWasRead)
{
    registerTexturesClasses();
    const std::vector<unsigned char> good = [] {
        MaterialLibrary library;
        fillRichLibrary(library);
        return saved(library);
    }();
    struct Case {
        const char* what;
        std::function<std::vector<unsigned char>()> build;
        // An item counts once its name and picture have been read, even if a later field fails.
        // Hence 1 for a bad polygon mode, but 0 for a bad picture.
        int keptItems;
    };
    // Makes a builder for a version-3 stream that is well formed up to the brightness and ends
    // with the given value as gamma.
    const auto gamma = [](long double value) {
        return [value] {
            Fixture f;
            f.integer(3).integer(1).string("bad").boolean(true).picture(checker(2));
            f.floats({ 0, 0, 0, 0 }).integer(0).integer(0).floats({ 0, 0, 0, 0 }).integer(0).integer(0);
            f.number(1).number(value);
            // The lambda's deduced return type drops the reference, so the bytes are copied out
            // before the fixture is destroyed.
            return f.bytes();
        };
    };
    // The stream stops right after the size, so a reader that trusted the number would find no
    // option bytes behind it.
    const auto withOptionsSize = [](int size) {
        return [size] {
            Fixture f;
            optionsPrefix(f);
            f.integer(size);
            return f.bytes();
        };
    };
    const Case cases[] = {
        { "negative options size", withOptionsSize(-1), 1 },
        { "absurd options size", withOptionsSize(1 << 20), 1 },
        { "polygon mode out of range",
          [] {
              Fixture f;
              f.integer(4).integer(1).string("bad").boolean(false).face(0.1f).byte(1).integer(3);
              return f.bytes();
          },
          1 },
        { "blending mode out of range",
          [] {
              Fixture f;
              f.integer(4).integer(1).string("bad").boolean(false).face(0.1f).byte(1).integer(0).face(0.2f);
              f.byte(1).integer(0).integer(-1);
              return f.bytes();
          },
          1 },
        { "rotation not a number",
          [] {
              Fixture f;
              optionsPrefix(f);
              // The fields before the rotation are valid, so reading gets as far as the NaN.
              f.integer(1).byte(0).floats({ 0, 0, 0, 1, 1, 1 }).string("").number(std::numeric_limits<long double>::quiet_NaN());
              return f.bytes();
          },
          1 },
        { "gamma too large for a single", gamma(1e300L), 1 },
        { "gamma of zero", gamma(0), 1 },
        { "picture that is no BMP",
          [] {
              Fixture f;
              // A correctly tagged string whose content is not an image, so the failure comes from
              // decoding the picture and not from the stream's structure.
              f.integer(4).integer(1).string("bad").boolean(true).string("not a picture at all");
              return f.bytes();
          },
          0 },
        { "count beyond the data",
          [] {
              Fixture f;
              // Announces a million items and then ends; the library must remain empty.
              f.integer(4).integer(1000000);
              return f.bytes();
          },
          0 },
        { "string longer than the data",
          [] {
              Fixture f;
              // Writes a string's head by hand, because string() would store the true length. The
              // last four bytes are the little-endian length 0x7FFFFFFF, or 2147483647, with no
              // characters after it.
              f.integer(4).integer(1).byte(18).byte(0xFF).byte(0xFF).byte(0xFF).byte(0x7F);
              return f.bytes();
          },
          0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<tk::MemoryStream> stream = namedStream(c.build(), "fixture.lib");
        MaterialLibrary library;
        try {
            library.loadFromStream(*stream);
            ADD_FAILURE() << "no exception";
        } catch (const tk::Exception& error) {
            EXPECT_NE(std::string(error.what()).find("fixture.lib"), std::string::npos) << error.what();
        }
        // Checked after the exception, since items read before the failure are meant to stay.
        EXPECT_EQ(library.materials().count(), c.keptItems);
    }
    // Every truncation of a good stream fails cleanly.
    for (std::size_t length = 0; length < good.size(); length += 7) {
        // Lengths run 0, 7, 14 and so on, beginning with an empty stream and stopping short of the
        // full length, which would load. The cast gives the iterator the signed offset it works
        // with.
        const std::unique_ptr<tk::MemoryStream> stream =
            namedStream(std::vector<unsigned char>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)), "cut.lib");
        MaterialLibrary library;
        EXPECT_THROW(library.loadFromStream(*stream), tk::Exception) << length;
    }
}

// Versions 0 to 4 are readable, so -1 and 5 sit just outside either end.
TEST(LibraryStreamTest, AnUnknownVersionChangesNothing)
{
    registerTexturesClasses();
    for (int version : { -1, 5 }) {
        Fixture f;
        // Apart from its version the stream is a valid empty library. A reader that ignored the
        // number would clear the library without an error, and the count below would be 0.
        f.integer(version).integer(0);
        MaterialLibrary library;
        library.materials().add()->setName("kept");
        EXPECT_THROW(library.loadFromStream(*f.stream()), FilerException);
        EXPECT_EQ(library.materials().count(), 1);
    }
}

// A loaded item's offset and scale reach the texture matrix it applies.
class LoadedTransformTest : public FakeContextTest {};

// Follows a loaded transform through to the matrix the driver receives when the material is
// applied.
TEST_F(LoadedTransformTest, LoadedOffsetsAndScalesAreApplied)
{
    Fixture f;
    // The picture gives the material a texture to draw with, and version1Rest() supplies the
    // offset 0.5 and the scale 2.
    f.integer(2).integer(1).string("shifted").boolean(true).picture(checker(2)).face(0.1f).version1Rest(1, "");
    // Version 2 expects a count of extra textures, here none.
    f.integer(0);
    MaterialLibrary library;
    library.loadFromStream(*f.stream());
    // Drops matrices recorded earlier, so the first entry afterwards comes from this material.
    m_driver.loadedMatrices.clear();
    library.applyMaterial("shifted", m_rci);
    library.unApplyMaterial(m_rci);
    ASSERT_FALSE(m_driver.loadedMatrices.empty());
    // Takes the first matrix, not the last, because unapplying the material may load another one.
    const std::array<float, 16>& matrix = m_driver.loadedMatrices.front();
    // OpenGL matrices are stored by column, so element 0 is the scale in x and element 12 the
    // translation in x.
    EXPECT_EQ(matrix[0], 2.0f);
    EXPECT_EQ(matrix[12], 0.5f);
    // Frees the library's texture handles while the fixture's context still exists.
    library.destroyHandles();
}

} // namespace
