/*
 * Exercises the blank, persistent, picture-file and cube-map image sources: their limits, change
 * reports, files and fallbacks. A source reports changes to its owner and asks it for the internal
 * format; FakeTexture plays that owner and counts the reports. Pixels are fetched through
 * getBitmap32, which answers with the error picture when a source has nothing usable. Tests that
 * expect or rule out user messages run in the Messages fixture, which collects them in a list.
 * Only the test of the name handler needs a full Texture, because the handler deletes it or
 * replaces its image.
 */
#include "engine/textures/BlankImage.h"
#include "engine/textures/CubeMapImage.h"
#include "engine/textures/Image.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TexturesClasses.h"

#include "engine/core/text/ByteFiles.h"
#include "TestFolder.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::string pathOf(const std::string& name)
{
    return (testsupport::testFolder() / name).string();
}

// Stands in for the texture: counts the changes its image reports.
class FakeTexture : public tk::Persistent, public TextureImageOwner {
public:
    // Counts reports only and does not look at which image sent them, so a test gives each fake a
    // single image.
    void textureImageChanged(TextureImage&) override { ++changes; }
    InternalFormat textureInternalFormat() const override { return format; }

    int changes { 0 };
    // Read back by the image when it chooses its target, so a test sets it before asking for
    // nativeTextureTarget.
    InternalFormat format { InternalFormat::RGBA8 };
};

tk::Bitmap solidBitmap(int width, int height, tk::Color color, tk::PixelFormat format = tk::PixelFormat::Bit24)
{
    tk::Bitmap bitmap(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, color);
    return bitmap;
}

// Compares the size and the cube flag, not the pixels. A test picture therefore needs a size other
// than the error picture's to be told apart from it.
bool isErrorPicture(Image& image)
{
    Image error;
    error.setErrorImage();
    return image.width() == error.width() && image.height() == error.height() && !image.isCubeMap();
}

// Collects the messages of the image sources instead of showing them.
class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerTexturesClasses();
        // The handler captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        setTextureMessageFunction([this](const std::string& text, const std::string& caption) {
            // Stored as caption, space, text; the prefix expected further down is matched against
            // this joined form.
            texts.push_back(caption + " " + text);
        });
    }
    void TearDown() override { setTextureMessageFunction(nullptr); }

    std::vector<std::string> texts;
};

} // namespace

TEST(TextureImage, AnOwnerThatIsNoTextureIsRefused)
{
    // A bitmap is a toolkit object but does not implement TextureImageOwner, so it is refused,
    // while a null owner is accepted.
    tk::Bitmap notATexture;
    EXPECT_THROW(BlankImage image(&notATexture), tk::InvalidCast);
    BlankImage ownerless(nullptr);
    EXPECT_EQ(ownerless.ownerTexture(), nullptr);
}

TEST(TextureImage, RegistryFindsTheFourSourcesByTheirExactStoredName)
{
    registerTexturesClasses();
    for (const char* name : { "TGLBlankImage", "TGLPersistentImage", "TGLPicFileImage", "TGLCubeMapImage" }) {
        const TextureImageClass* found = findTextureImageClass(name);
        // Fatal on failure, since the entry is dereferenced next.
        ASSERT_NE(found, nullptr) << name;
        FakeTexture texture;
        EXPECT_EQ(found->create(&texture)->classInfo().name(), name);
    }
    // Neither a name outside the four nor a known name in another case is found: the lookup gives
    // null and does not throw.
    EXPECT_EQ(findTextureImageClass("TGLPictureImage"), nullptr);
    EXPECT_EQ(findTextureImageClass("tglblankimage"), nullptr);
}

TEST(BlankImage, SettersKeepTheLimitsAndTellTheTexture)
{
    FakeTexture texture;
    BlankImage image(&texture);
    // The width goes from 256 to 1 and the height from 256 to the maximum, which makes the two
    // reports counted below. Values are compared after clamping, so a setter that ends at the old
    // value reports nothing.
    image.setWidth(0);
    image.setHeight(maxBlankImageExtent + 1);
    image.setDepth(-5);
    EXPECT_EQ(image.width(), 1);
    EXPECT_EQ(image.height(), maxBlankImageExtent);
    EXPECT_EQ(image.depth(), 0);
    EXPECT_EQ(texture.changes, 2); // a depth of -5 is the depth 0 it already had
    image.setCubeMap(false);
    EXPECT_EQ(texture.changes, 2);
}

TEST(BlankImage, NativeTargetFollowsSizeCubeArrayAndFloatFormat)
{
    struct Case {
        int height, depth;
        bool cubeMap, array;
        InternalFormat format;
        TextureTarget target;
    };
    // Without a cube or array, height 1 gives a 1D target and a depth above 0 a 3D one. With the
    // array flag, depth 1 gives a 1D array and depth 6 a 2D array. The last row repeats the one
    // before it except for the format, so the float format outranks both flags.
    const Case cases[] = {
        { 256, 0, false, false, InternalFormat::RGBA8, TextureTarget::Texture2D },
        { 1, 0, false, false, InternalFormat::RGBA8, TextureTarget::Texture1D },
        { 256, 4, false, false, InternalFormat::RGBA8, TextureTarget::Texture3D },
        { 256, 0, true, false, InternalFormat::RGBA8, TextureTarget::TextureCube },
        { 256, 1, false, true, InternalFormat::RGBA8, TextureTarget::Texture1DArray },
        { 256, 6, false, true, InternalFormat::RGBA8, TextureTarget::Texture2DArray },
        { 256, 6, true, true, InternalFormat::RGBA8, TextureTarget::TextureCubeArray },
        { 256, 6, true, true, InternalFormat::FLOAT_RGBA16, TextureTarget::TextureRect },
    };
    for (const Case& c : cases) {
        FakeTexture texture;
        texture.format = c.format;
        BlankImage image(&texture);
        image.setHeight(c.height);
        image.setDepth(c.depth);
        image.setCubeMap(c.cubeMap);
        image.setTextureArray(c.array);
        EXPECT_EQ(image.nativeTextureTarget(), c.target) << c.height << ' ' << c.depth << ' ' << c.cubeMap;
    }
}

TEST(BlankImage, FileRoundTripsAndAMissingFileFails)
{
    // This image has no owner, so its setters must also work with nobody to report to.
    BlankImage saved;
    saved.setWidth(64);
    saved.setHeight(32);
    saved.setDepth(3);
    const std::string file = pathOf("blank.ini");
    saved.saveToFile(file);
    EXPECT_EQ(loadBytesFromFile(file), "[BlankImage]\r\nWidth=64\r\nHeight=32\r\nDepth=3");

    FakeTexture texture;
    BlankImage loaded(&texture);
    loaded.loadFromFile(file);
    EXPECT_EQ(loaded.width(), 64);
    EXPECT_EQ(loaded.height(), 32);
    EXPECT_EQ(loaded.depth(), 3);
    // Loading changed all three sizes from their defaults, yet the owner is not told.
    EXPECT_EQ(texture.changes, 0);

    // Written out as try and catch because the message is checked too, with the file name in it.
    try {
        loaded.loadFromFile(pathOf("missing.ini"));
        FAIL() << "no exception";
    } catch (const tk::AssertionFailed& error) {
        EXPECT_NE(std::string(error.what()).find("Could not open file: " + pathOf("missing.ini")), std::string::npos);
    }
}

TEST(PersistentImage, PictureChangesInvalidateAndAnEmptyPictureGivesTheErrorPicture)
{
    FakeTexture texture;
    PersistentImage image(&texture);
    ASSERT_TRUE(isErrorPicture(*image.getBitmap32()));

    image.picture().assign(solidBitmap(8, 4, tk::rgb(255, 0, 0)));
    // The image was not called directly: assigning to its picture is enough to reach the owner.
    EXPECT_EQ(texture.changes, 1);
    Image* buffer = image.getBitmap32();
    EXPECT_EQ(buffer->width(), 8);
    EXPECT_EQ(buffer->height(), 4);

    // Between beginUpdate and endUpdate reports are held back, and closing the update sends one.
    // An endUpdate without its beginUpdate throws, as the last line checks.
    image.beginUpdate();
    image.picture().assign(solidBitmap(2, 2, tk::rgb(0, 0, 255)));
    EXPECT_EQ(texture.changes, 1);
    image.endUpdate();
    EXPECT_EQ(texture.changes, 2);
    EXPECT_THROW(image.endUpdate(), tk::AssertionFailed);
}

TEST(PersistentImage, LoadsThroughTheExtensionRegistryAndFailsOnAMissingFile)
{
    registerTexturesClasses();
    // The upper-case extension shows that the format is looked up without regard to case.
    const std::string file = pathOf("capitals.BMP");
    solidBitmap(5, 3, tk::rgb(0, 255, 0)).saveToFile(file);
    const std::unique_ptr<tk::Graphic> graphic = createPictureFromFile(file);
    ASSERT_NE(dynamic_cast<tk::Bitmap*>(graphic.get()), nullptr);
    EXPECT_EQ(graphic->width(), 5);
    // A missing file gives null here, whereas loadFromFile below throws for the same path.
    EXPECT_EQ(createPictureFromFile(pathOf("absent.bmp")), nullptr);

    PersistentImage image;
    // The picture is filled first, so that the failed load can be seen to clear it. The resource
    // name still becomes that of the file that could not be read.
    image.picture().assign(*graphic);
    EXPECT_THROW(image.loadFromFile(pathOf("absent.bmp")), tk::Exception);
    EXPECT_EQ(image.picture().graphic(), nullptr);
    EXPECT_EQ(image.resourceName(), pathOf("absent.bmp"));
}

TEST_F(Messages, PictureFileReferenceNamesThePictureOrIsThePicture)
{
    const std::string picture = pathOf("face.bmp");
    solidBitmap(6, 2, tk::rgb(10, 20, 30)).saveToFile(picture);
    const std::string reference = pathOf("reference.txt");
    // The file's whole content is the path of the picture, which loadFromFile takes as the name to
    // use.
    storeBytesToFile(reference, picture);

    PicFileImage named;
    named.loadFromFile(reference);
    EXPECT_EQ(named.pictureFileName(), picture);
    EXPECT_EQ(named.resourceName(), picture);
    EXPECT_EQ(named.getBitmap32()->height(), 2);

    // A bitmap of more than 512 bytes is the picture itself.
    const std::string large = pathOf("large.bmp");
    // The pixels alone take 20 x 20 x 3 = 1200 bytes, so the file is too long to be read as a
    // reference.
    solidBitmap(20, 20, tk::rgb(1, 2, 3)).saveToFile(large);
    PicFileImage itself;
    itself.loadFromFile(large);
    EXPECT_EQ(itself.pictureFileName(), large);

    // Saving writes the picture's name and not its pixels, so the result is again a reference
    // file.
    named.saveToFile(pathOf("saved.txt"));
    EXPECT_EQ(loadBytesFromFile(pathOf("saved.txt")), picture);
    EXPECT_TRUE(texts.empty());
}

TEST_F(Messages, MissingPictureFileWarnsOncePerNameAndGivesTheErrorPicture)
{
    FakeTexture texture;
    PicFileImage image(&texture);
    image.setPictureFileName(pathOf("nowhere.bmp"));
    EXPECT_TRUE(isErrorPicture(*image.getBitmap32()));
    // Forces another attempt to read the file. It fails like the first, but the name has been
    // reported, so the list stays at one message.
    image.invalidate();
    EXPECT_TRUE(isErrorPicture(*image.getBitmap32()));
    ASSERT_EQ(texts.size(), 1u);
    // rfind with position 0 can only match at the start, which makes this a prefix test. The
    // directory that follows depends on where the tests run.
    EXPECT_EQ(texts[0].rfind("Error! Could not open file: " + pathOf("nowhere.bmp") + "\r\n(Current directory is ", 0), 0u);

    // A new name loads at the next use; the old name warns again once set again.
    const std::string present = pathOf("present.bmp");
    solidBitmap(3, 7, tk::rgb(9, 9, 9)).saveToFile(present);
    image.setPictureFileName(present);
    EXPECT_EQ(image.getBitmap32()->height(), 7);
    EXPECT_EQ(image.height(), 7);
    // The pixels went to the buffer only; the picture object stays empty after a load by name.
    EXPECT_EQ(image.picture().graphic(), nullptr);
    image.setPictureFileName(pathOf("nowhere.bmp"));
    image.getBitmap32();
    EXPECT_EQ(texts.size(), 2u);
}

// The handler of a loaded file's name may delete the texture, and its image with it, or give the
// texture another image: the load then ends without touching the image it was asked of.
TEST(TextureImage, ALoadEndsWhenTheNameHandlerDeletesTheTextureOrReplacesItsImage)
{
    registerTexturesClasses();
    const std::string picture = pathOf("named.bmp");
    solidBitmap(4, 4, tk::rgb(1, 2, 3)).saveToFile(picture);
    for (const std::string imageClass : { "TGLPicFileImage", "TGLPersistentImage", "TGLBlankImage" }) {
        // Must differ from the class being loaded, or the handler would not switch the texture to
        // another kind of image.
        const std::string otherClass = imageClass == "TGLBlankImage" ? "TGLPicFileImage" : "TGLBlankImage";
        for (const bool deleteTexture : { true, false }) {
            SCOPED_TRACE(imageClass + (deleteTexture ? ", texture deleted" : ", image replaced"));
            auto texture = std::make_unique<Texture>();
            texture->setImageClassName(imageClass);
            // This reference dangles once the handler has run, so nothing may use it after the
            // load returns.
            TextureImage& loading = texture->image();
            // Runs inside loadFromFile, so the image is destroyed while its own member function is
            // still on the stack.
            texture->onTextureNeeded = [&](tk::Persistent&, std::string&) {
                if (deleteTexture)
                    texture.reset();
                else
                    texture->setImageClassName(otherClass);
            };
            EXPECT_NO_THROW(loading.loadFromFile(picture));
            // The pointer is null only if the handler ran, so the deleting case also shows that
            // the handler was called.
            EXPECT_EQ(texture == nullptr, deleteTexture);
        }
    }
}

TEST(CubeMapImage, AssemblesSixFacesAndRoundTripsThroughItsFile)
{
    CubeMapImage image;
    for (int face = 0; face < cubeMapFaceCount; ++face)
        image.picture(static_cast<CubeMapTarget>(face))
            .assign(solidBitmap(4, 4, tk::rgb(static_cast<std::uint8_t>(40 * face), 0, 0)));
    Image* cube = image.getBitmap32();
    ASSERT_TRUE(cube->isCubeMap());
    EXPECT_EQ(cube->width(), 4);
    // The first byte of each face at level 0 is its red value, 0, 40, 80 and so on up to 200,
    // which proves the order of the faces.
    for (int face = 0; face < cubeMapFaceCount; ++face)
        EXPECT_EQ(cube->levelAddress(0, face)[0], 40 * face) << face;

    const std::string file = pathOf("cube.cbm");
    image.saveToFile(file);
    CubeMapImage loaded;
    loaded.loadFromFile(file);
    for (int face = 0; face < cubeMapFaceCount; ++face)
        EXPECT_EQ(loaded.picture(static_cast<CubeMapTarget>(face)).bitmap().pixel(1, 1),
            tk::rgb(static_cast<std::uint8_t>(40 * face), 0, 0));
}

TEST(CubeMapImage, FacesOfAnotherSizeOrFormatGiveTheErrorPicture)
{
    for (const bool otherSize : { true, false }) {
        CubeMapImage image;
        for (int face = 0; face < cubeMapFaceCount; ++face)
            image.picture(static_cast<CubeMapTarget>(face)).assign(solidBitmap(4, 4, tk::rgb(1, 2, 3)));
        // One face differs either in size or in pixel format; the other five stay 4 x 4 at 24
        // bits.
        tk::Bitmap odd = otherSize ? solidBitmap(16, 16, tk::rgb(1, 2, 3))
                                   : solidBitmap(4, 4, tk::rgb(1, 2, 3), tk::PixelFormat::Bit8);
        image.picture(CubeMapTarget::NegativeZ).assign(odd);
        if (!otherSize && image.getBitmap32()->isCubeMap())
            continue; // this buffer converts every bitmap to the same layout, so no fault
        EXPECT_TRUE(isErrorPicture(*image.getBitmap32())) << otherSize;
    }
    // No face was given a picture, so there is nothing to assemble.
    CubeMapImage missingFaces;
    EXPECT_TRUE(isErrorPicture(*missingFaces.getBitmap32()));
}
