/*
 * Checks that a picture comes back intact after being written, both in its stream form and as a
 * file, and that bad input is reported by name. The round trips start from sample(), which makes a
 * graphic through the registered format's factory and fills it with a gradient, so one loop covers
 * the bitmap, JPEG and PNG classes. The failure tests catch the exception and look for the stream
 * or file name in its message.
 */
#include "TestPictures.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/graphics/PictureFormats.h"
#include "toolkit/graphics/PngImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

using namespace tk;
using testing::HasSubstr;

namespace {

// The lookup result is used without a null test, so className must belong to a registered format.
// The pixels go in through a Bitmap, so assign() has to convert them to the class under test.
std::unique_ptr<Graphic> sample(const std::string& className)
{
    std::unique_ptr<Graphic> graphic = PictureFormats::findByClassName(className)->create();
    Bitmap pixels;
    pixels.setPixels(gradient(32, 24));
    graphic->assign(pixels);
    return graphic;
}

} // namespace

TEST(PictureFormats, AreFoundByExtensionInAnyCaseInRegistrationOrder)
{
    const auto& formats = PictureFormats::all();
    ASSERT_GE(formats.size(), 4u);
    EXPECT_EQ(formats[0].extension, "bmp");
    // A leading dot and the letter case are ignored, so ".BMP" finds the entry listed as "bmp".
    EXPECT_EQ(PictureFormats::findByExtension(".BMP")->graphicClass->name(), "TBitmap");
    EXPECT_EQ(PictureFormats::findByExtension("jpeg")->graphicClass->name(), "TJPEGImage");
    EXPECT_EQ(PictureFormats::findByExtension("Jpg")->graphicClass->name(), "TJPEGImage");
    EXPECT_EQ(PictureFormats::findByExtension("png")->graphicClass->name(), "TPngImage");
    EXPECT_EQ(PictureFormats::findByExtension(""), nullptr);
    // With its dot dropped, this is the empty extension again and finds nothing.
    EXPECT_EQ(PictureFormats::findByExtension("."), nullptr);
    EXPECT_EQ(PictureFormats::findByExtension("gif"), nullptr);
}

TEST(Picture, LayoutDataKeepsClassAndPictureOfEveryFormat)
{
    for (const char* className : {"TBitmap", "TJPEGImage", "TPngImage"}) {
        Picture picture;
        picture.setGraphic(sample(className));
        MemoryStream stream;
        picture.writeData(stream);
        // The data opens with the length of the class name in one byte: 7 for TBitmap, 10 for
        // TJPEGImage.
        EXPECT_EQ(stream.bytes()[0], std::string(className).size());

        // Writing leaves the position behind the last byte, so it goes back to the start before
        // reading.
        stream.setPosition(0);
        Picture copy;
        int changes = 0;
        copy.onChange = [&](Picture&) { ++changes; };
        copy.readData(stream);
        // The reader must consume exactly what was written; stopping short or running on would
        // misplace whatever follows in a longer stream.
        EXPECT_EQ(stream.position(), stream.size()) << className;
        ASSERT_NE(copy.graphic(), nullptr);
        EXPECT_EQ(copy.graphic()->className(), className);
        // One load counts as one change, however many steps it takes inside.
        EXPECT_EQ(changes, 1);
        // The tolerance of 16 levels per channel leaves room for the loss in JPEG compression.
        EXPECT_LE(largestDifference(copy.graphic()->toPixels(), picture.graphic()->toPixels()), 16) << className;
    }
}

TEST(Picture, EmptyPictureStoresAnEmptyClassName)
{
    Picture picture;
    MemoryStream stream;
    picture.writeData(stream);
    // The single byte is the zero length of the empty name.
    EXPECT_EQ(stream.size(), 1);
    stream.setPosition(0);
    // A graphic is put in first, so that reading the empty name has something to clear.
    picture.setGraphic(sample("TBitmap"));
    picture.readData(stream);
    EXPECT_EQ(picture.graphic(), nullptr);
}

TEST(Picture, UnknownClassOrDamagedDataThrowsNamingTheStream)
{
    MemoryStream unknown(std::string_view("\x08TGIFPict", 9));
    unknown.setName("Form1.Image1.Picture");
    Picture picture;
    try {
        picture.readData(unknown);
        ADD_FAILURE();
    } catch (const InvalidGraphic& error) {
        EXPECT_THAT(error.what(), HasSubstr("Form1.Image1.Picture"));
        EXPECT_THAT(error.what(), HasSubstr("TGIFPict"));
    }

    // A bitmap whose stored size claims more bytes than follow.
    MemoryStream truncated(std::string_view("\x07TBitmap\xFF\x00\x00\x00" "BM", 14));
    // The 14 bytes are the length byte and seven letters, a little-endian size of 255 in four
    // bytes, and just two bytes of data. The explicit count is needed because the zero bytes would
    // otherwise end the string view early.
    truncated.setName("Form1.Image2.Picture");
    try {
        picture.readData(truncated);
        ADD_FAILURE();
    } catch (const InvalidGraphic& error) {
        EXPECT_THAT(error.what(), HasSubstr("Form1.Image2.Picture"));
    }
}

TEST(Picture, FilesAreReadInTheFormatTheirExtensionNames)
{
    const std::string directory = testing::TempDir();
    for (const char* extension : {".bmp", ".jpg", ".png"}) {
        const std::string fileName = directory + "picture-test" + extension;
        Picture picture;
        picture.setGraphic(sample(PictureFormats::findByExtension(extension)->graphicClass->name()));
        picture.saveToFile(fileName);
        Picture loaded;
        // The new picture holds no graphic yet, so the class it ends up with comes from loading
        // the file.
        loaded.loadFromFile(fileName);
        ASSERT_NE(loaded.graphic(), nullptr);
        EXPECT_EQ(loaded.graphic()->className(), picture.graphic()->className());
        EXPECT_EQ(loaded.width(), 32);
        EXPECT_EQ(loaded.height(), 24);
        std::remove(fileName.c_str());
    }
}

TEST(Picture, BadFilesThrowNamingTheFile)
{
    const std::string directory = testing::TempDir();
    const std::string damaged = directory + "damaged-picture.png";
    {
        // The inner scope closes the file before it is loaded below.
        FileStream file(damaged, FileMode::Create);
        // The 8-byte PNG signature is correct, so loading fails on what follows it. Eight
        // characters of text and the literal's terminating zero complete the 17 bytes.
        file.writeBuffer("\x89PNG\r\n\x1a\n garbage", 17);
    }
    // The three names stand for three causes: damaged content, an extension without a format, and
    // a file that does not exist.
    for (const std::string& fileName : {damaged, directory + "picture.xyz", directory + "missing-picture.png"}) {
        Picture picture;
        try {
            picture.loadFromFile(fileName);
            ADD_FAILURE() << fileName;
        } catch (const Exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(fileName));
        }
    }
    std::remove(damaged.c_str());
}

// Asking for bitmap() while a PNG is held replaces it with an empty bitmap. A second call must
// return that same object, or a reference taken earlier would no longer be the picture's graphic.
TEST(Picture, BitmapReplacesAPictureOfAnotherFormat)
{
    Picture picture;
    picture.setGraphic(sample("TPngImage"));
    Bitmap& bitmap = picture.bitmap();
    EXPECT_EQ(picture.graphic(), &bitmap);
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(&picture.bitmap(), &bitmap);
}
