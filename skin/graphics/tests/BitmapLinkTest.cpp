/*
 * Exercises BitmapLink on a small opaque picture: the three masked flags that checkMasked derives
 * from pixels and margins, drawing of the linked part, the stream layout and assignment. The mask
 * tests go through Fixture, whose check() recomputes the flags before returning them, so a pixel
 * or rectangle changed between two checks shows in the next one. The link refers to the picture by
 * pointer, so the picture has to outlive it.
 */
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/BitmapLink.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace skin {
namespace {

// An opaque 20 x 10 skin picture and a link to its right half.
struct Fixture {
    // Declared before link, so it is destroyed after the link that points at it.
    Bitmap image;
    BitmapLink link;
    Fixture()
    {
        image.setSize(20, 10);
        image.clear(0xFF808080);
        link.setImage(&image);
        link.setRect({ 10, 0, 20, 10 });
    }
    struct Flags {
        bool masked, border, angles;
        bool operator==(const Flags&) const = default;
    };
    Flags check(const tk::Rect& margins = {})
    {
        link.checkMasked(margins);
        return { link.masked(), link.maskedBorder(), link.maskedAngles() };
    }
};

TEST(BitmapLinkTest, MaskedPixelsWithoutMargins)
{
    Fixture f;
    EXPECT_EQ(f.check(), (Fixture::Flags { false, false, false }));
    f.image.setPixel(15, 5, KeyColor);
    EXPECT_EQ(f.check(), (Fixture::Flags { true, false, false }));
    f.image.setPixel(15, 5, 0x33333333); // not opaque, but the one colour that never counts
    EXPECT_EQ(f.check(), (Fixture::Flags { false, false, false }));
    // Right and bottom are exclusive, so (19, 9) is the last pixel of the part; an alpha of 0xFE
    // is already enough to count.
    f.image.setPixel(19, 9, 0xFE808080);
    EXPECT_EQ(f.check(), (Fixture::Flags { true, false, false }));
}

TEST(BitmapLinkTest, MaskedPixelsByZone)
{
    struct Case {
        int x, y;
        tk::Rect margins;
        Fixture::Flags expected;
    };
    const Case cases[] = {
        { 19, 0, { 2, 2, 2, 2 }, { false, false, true } },  // top-right corner of the part
        { 15, 0, { 2, 2, 2, 2 }, { false, true, false } },  // top edge
        { 15, 5, { 2, 2, 2, 2 }, { true, false, false } },  // centre
        { 15, 8, { 0, 0, 0, 3 }, { false, true, false } },  // only a bottom margin: an edge
        { 9, 5, { 2, 2, 2, 2 }, { false, false, false } },  // outside the part
        { 15, 5, { 8, 8, 8, 8 }, { false, false, true } },  // corners wider than the part overlap
    };
    for (const Case& c : cases) {
        Fixture f;
        f.image.setPixel(c.x, c.y, KeyColor);
        EXPECT_EQ(f.check(c.margins), c.expected) << c.x << "," << c.y;
    }
}

TEST(BitmapLinkTest, PixelsOutsideTheImageCountAsMasked)
{
    Fixture f;
    f.link.setRect({ 15, 0, 25, 10 });
    EXPECT_EQ(f.check(), (Fixture::Flags { true, false, false }));
    EXPECT_EQ(f.check({ 2, 2, 2, 2 }), (Fixture::Flags { true, true, true }));
    // Columns 20 and 21 lie beyond the 20-wide picture and are exactly the right margin of 2, so
    // the centre stays unmasked.
    f.link.setRect({ 10, 0, 22, 10 }); // only the right border zone reaches outside
    EXPECT_EQ(f.check({ 2, 2, 2, 2 }), (Fixture::Flags { false, true, true }));
    // A huge part is judged without visiting its pixels one by one.
    f.link.setRect({ -2000000000, -2000000000, 2000000000, 2000000000 });
    EXPECT_EQ(f.check({ 1, 1, 1, 1 }), (Fixture::Flags { true, true, true }));
}

TEST(BitmapLinkTest, DrawsItsPartOnlyWhenItHasOne)
{
    Fixture f;
    f.image.setPixel(10, 0, 0xFF010203);
    Bitmap target;
    target.setSize(3, 3);
    BitmapLink unlinked;
    unlinked.setRect({ 0, 0, 2, 2 });
    unlinked.draw(target, 0, 0);
    // Left is 10 too, so the part has no width and drawing leaves the target's zeros alone.
    f.link.setRight(10);
    f.link.draw(target, 0, 0);
    EXPECT_EQ(target.pixel(0, 0), 0u);
    f.link.setRight(20);
    // Of the 10 x 10 part only the top-left 2 x 2 pixels fit in the 3 x 3 target from (1, 1) on.
    f.link.draw(target, 1, 1);
    EXPECT_EQ(target.pixel(1, 1), 0xFF010203u);
    EXPECT_EQ(target.pixel(2, 2), 0xFF808080u);
    EXPECT_EQ(target.pixel(0, 0), 0u);
}

// Four bytes of length, two characters of two bytes and four coordinates of four: 4 + 4 + 16 = 24.
TEST(BitmapLinkTest, StreamOfATwoCharacterNameIs24Bytes)
{
    BitmapLink link;
    link.setName("ab");
    link.setRect({ 1, 2, 3, 4 });
    tk::MemoryStream stream;
    link.saveToStream(stream);
    const std::vector<unsigned char> expected { 2, 0, 0, 0, 'a', 0, 'b', 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0 };
    EXPECT_EQ(stream.bytes(), expected);

    BitmapLink read;
    stream.setPosition(0);
    read.loadFromStream(stream);
    EXPECT_EQ(read.name(), "ab");
    EXPECT_EQ(read.rect(), (tk::Rect { 1, 2, 3, 4 }));

    // Twenty bytes hold the name and three coordinates; the missing fourth must leave the whole
    // rectangle as it was.
    tk::MemoryStream truncated(std::string_view(reinterpret_cast<const char*>(expected.data()), 20));
    EXPECT_THROW(read.loadFromStream(truncated), tk::ReadError);
    EXPECT_EQ(read.rect(), (tk::Rect { 1, 2, 3, 4 }));
}

TEST(BitmapLinkTest, AssignSharesTheImage)
{
    Fixture f;
    f.link.setName("part");
    f.image.setPixel(15, 5, KeyColor);
    // Computed before the assignment, since copy never runs checkMasked itself and must take the
    // flag over.
    f.link.checkMasked();
    BitmapLink copy;
    copy.assign(f.link);
    EXPECT_EQ(copy.image(), &f.image);
    EXPECT_EQ(copy.rect(), f.link.rect());
    EXPECT_EQ(copy.name(), "part");
    EXPECT_TRUE(copy.masked());
    EXPECT_THROW(copy.assign(f.image), tk::ConvertError);
}

} // namespace
} // namespace skin
