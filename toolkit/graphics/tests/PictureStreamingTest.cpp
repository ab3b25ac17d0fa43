/*
 * Writes components with a published picture or bitmap to a memory stream and reads them back into
 * new ones. Two small holder classes supply the property, and written() returns the raw stream, in
 * which the tests look for property names such as Picture.Data to tell whether a value was stored.
 * Values that are empty or equal to the ancestor's are left out. The rest covers errors in stored
 * data and which types can be assigned.
 */
#include "TestPictures.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/graphics/PngImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tk;
using testing::HasSubstr;

namespace {

// A component that publishes a picture, as an image control of a layout does.
class PictureHolder : public Component {
public:
    using Component::Component;
    // The description is built on the first call and shared from then on. It links to the
    // parent's, names the one property added here and supplies the function that creates an
    // instance.
    static const ClassInfo& staticClassInfo()
    {
        static const ClassInfo info("TPictureHolder", &Component::staticClassInfo(),
                                    {objectProperty<PictureHolder>("Picture", &PictureHolder::picture)},
                                    [](Component* owner) -> Persistent* { return new PictureHolder(owner); });
        return info;
    }
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    Picture* picture() const { return &m_picture; }

private:
    // Mutable because the const getter hands out a pointer through which the picture can be
    // changed. The property has only this getter, so reading fills the existing object instead of
    // replacing it.
    mutable Picture m_picture;
};

// A component that publishes a bitmap directly, as a button publishes its glyph.
class GlyphHolder : public Component {
public:
    using Component::Component;
    // Built like the description above, but the property is a Bitmap itself, with no Picture
    // around it.
    static const ClassInfo& staticClassInfo()
    {
        static const ClassInfo info("TGlyphHolder", &Component::staticClassInfo(),
                                    {objectProperty<GlyphHolder>("Glyph", &GlyphHolder::glyph)},
                                    [](Component* owner) -> Persistent* { return new GlyphHolder(owner); });
        return info;
    }
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    Bitmap* glyph() const { return &m_glyph; }

private:
    mutable Bitmap m_glyph;
};

// The component needs no owner: it is written as the root, with its name and properties.
std::string written(Component& holder)
{
    MemoryStream stream;
    Writer writer(stream);
    writer.writeRootComponent(holder);
    return stream.dataString();
}

} // namespace

TEST(PictureStreaming, APublishedPictureOfEveryFormatSurvivesAComponentStream)
{
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (const auto& make : {+[] { return std::unique_ptr<Graphic>(new Bitmap); },
                             +[] { return std::unique_ptr<Graphic>(new JpegImage); },
                             +[] { return std::unique_ptr<Graphic>(new PngImage); }}) {
        std::unique_ptr<Graphic> graphic = make();
        Bitmap pixels;
        pixels.setPixels(gradient(24, 16));
        graphic->assign(pixels);
        PictureHolder holder;
        holder.setName("Splash");
        // The holder takes over the graphic and the local pointer is empty afterwards, so later
        // checks go through holder.picture().
        holder.picture()->setGraphic(std::move(graphic));

        MemoryStream stream(written(holder));
        EXPECT_NE(stream.dataString().find("Picture.Data"), std::string::npos);
        PictureHolder copy;
        // The copy starts without a graphic, so the class of the loaded one must come from the
        // stream.
        Reader(stream).readRootComponent(&copy);
        const Graphic* loaded = copy.picture()->graphic();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->className(), holder.picture()->graphic()->className());
        // The limit is there for JPEG, which loses detail when compressed; one bound serves all
        // three formats.
        EXPECT_LE(largestDifference(loaded->toPixels(), holder.picture()->graphic()->toPixels()), 16);
    }
}

TEST(PictureStreaming, AnEmptyPictureOrOneEqualToTheAncestorIsNotStored)
{
    PictureHolder holder;
    holder.setName("Empty");
    EXPECT_EQ(written(holder).find("Picture.Data"), std::string::npos);

    PictureHolder ancestor;
    ancestor.picture()->setGraphic(std::make_unique<Bitmap>(2, 2));
    // The holder now has a picture of its own with the same contents as the ancestor's, so the
    // comparison must go by contents and not by address.
    holder.picture()->assign(*ancestor.picture());
    MemoryStream stream;
    Writer writer(stream);
    writer.setAncestor(&ancestor);
    writer.writeProperties(holder);
    EXPECT_EQ(stream.dataString().find("Picture.Data"), std::string::npos);
    holder.picture()->bitmap().setPixel(0, 0, colors::Red);
    // Appends to the same stream. The check above found no Picture.Data in the first output, so a
    // match now can only come from this second write.
    writer.writeProperties(holder);
    EXPECT_NE(stream.dataString().find("Picture.Data"), std::string::npos);
}

TEST(PictureStreaming, APublishedBitmapStoresItsPixelsUnlessEmpty)
{
    GlyphHolder holder;
    holder.setName("Button");
    EXPECT_EQ(written(holder).find("Glyph.Data"), std::string::npos);

    holder.glyph()->setPixels(gradient(5, 3));
    MemoryStream stream(written(holder));
    EXPECT_NE(stream.dataString().find("Glyph.Data"), std::string::npos);
    GlyphHolder copy;
    Reader(stream).readRootComponent(&copy);
    // A bitmap is stored without loss, so not even a small difference is allowed.
    EXPECT_EQ(largestDifference(copy.glyph()->toPixels(), holder.glyph()->toPixels()), 0);
}

TEST(PictureStreaming, DamagedPictureDataInALayoutThrowsNamingTheStream)
{
    PictureHolder holder;
    holder.setName("Logo");
    holder.picture()->setGraphic(std::make_unique<PngImage>(4, 4));
    // Damage the PNG signature inside the stored picture.
    std::string bytes = written(holder);
    const size_t png = bytes.find("\x89PNG");
    ASSERT_NE(png, std::string::npos);
    // Replaces the P after the first signature byte. The length stays the same, so the component
    // stream around the picture can still be read and only the picture itself is bad.
    bytes[png + 1] = 'X';
    MemoryStream damaged(bytes);
    // The fault lies in the picture data, yet the message must name the stream, so that a user can
    // tell which layout is damaged.
    damaged.setName("MainForm.layout");
    PictureHolder copy;
    try {
        Reader(damaged).readRootComponent(&copy);
        ADD_FAILURE() << "accepted";
    } catch (const Exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("MainForm.layout"));
    }
}

TEST(PictureStreaming, PicturesAssignFromPicturesAndGraphicsOnly)
{
    Picture picture;
    PngImage png(3, 2);
    picture.assign(png);
    ASSERT_NE(picture.graphic(), nullptr);
    EXPECT_EQ(picture.graphic()->className(), "TPngImage");
    // The picture must not keep a pointer to png, which belongs to the test.
    EXPECT_NE(picture.graphic(), &png) << "a copy";

    Picture other;
    other.assign(picture);
    EXPECT_EQ(other.width(), 3);

    PictureHolder holder;
    // A holder contains a picture but is neither a picture nor a graphic, so it is refused as a
    // source.
    EXPECT_THROW(picture.assign(holder), ConvertError);
    Bitmap bitmap;
    EXPECT_THROW(bitmap.assign(holder), ConvertError);
}
