/*
 * Fills image lists from a strip of three squares, draws single images onto white bitmaps and
 * counts change notifications. The width of the list decides how a strip is cut, so 12 pixels make
 * three images of 4. Masked pixels let the target show through, which the tests see as white.
 */
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

// A strip of three 4 x 4 images: red, green and blue squares on a fuchsia background,
// each with a fuchsia corner pixel at its top left.
Bitmap strip()
{
    Bitmap images(12, 4);
    const Color fills[] = {colors::Red, colors::Lime, colors::Blue};
    for (int i = 0; i < 3; ++i) {
        images.canvas().brush().setColor(fills[i]);
        // Image 1, for example, covers x = 4 to 7, and its corner pixel is at x = 4.
        images.canvas().fillRect({i * 4, 0, i * 4 + 4, 4});
        images.setPixel(i * 4, 0, colors::Fuchsia);
    }
    return images;
}

Bitmap whiteTarget()
{
    return Bitmap(8, 8);
}

} // namespace

TEST(ImageList, AStripAddsOneImagePerWidth)
{
    ImageList list(4, 4);
    int changes = 0;
    // Counts calls, not images: two adds, one remove and one clear make 4, though the adds bring
    // in six images.
    list.onChange = [&](ImageList&) { ++changes; };
    EXPECT_EQ(list.addMasked(strip(), colors::Fuchsia), 0);
    EXPECT_EQ(list.count(), 3);
    // The result is the index of the first new image, here 3, after the three already present.
    EXPECT_EQ(list.add(strip()), 3);
    EXPECT_EQ(list.count(), 6);
    list.remove(0);
    EXPECT_EQ(list.count(), 5);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(changes, 4);
    EXPECT_NE(list.handle(), nullptr);
}

TEST(ImageList, DrawsTheChosenImageWithItsMaskedPixelsTransparent)
{
    ImageList list(4, 4);
    list.addMasked(strip(), colors::Fuchsia);
    Bitmap target = whiteTarget();
    // Image 1 covers (2, 2) to (5, 5), so (6, 6) is just outside it.
    list.draw(target.canvas(), 2, 2, 1);
    EXPECT_EQ(target.pixel(3, 3), colors::Lime);
    EXPECT_EQ(target.pixel(5, 5), colors::Lime);
    EXPECT_EQ(target.pixel(2, 2), colors::White) << "the masked corner";
    EXPECT_EQ(target.pixel(6, 6), colors::White) << "outside the image";

    Bitmap untouched = whiteTarget();
    list.draw(untouched.canvas(), 0, 0, 7);
    list.draw(untouched.canvas(), 0, 0, -1);
    EXPECT_EQ(untouched.pixel(1, 1), colors::White) << "an index outside the list draws nothing";
}

TEST(ImageList, DisabledImagesLookDifferentButKeepTheirShape)
{
    ImageList list(4, 4);
    list.addMasked(strip(), colors::Fuchsia);
    Bitmap enabled = whiteTarget();
    Bitmap disabled = whiteTarget();
    list.draw(enabled.canvas(), 0, 0, 2, true);
    list.draw(disabled.canvas(), 0, 0, 2, false);
    EXPECT_EQ(enabled.pixel(2, 2), colors::Blue);
    EXPECT_NE(disabled.pixel(2, 2), colors::Blue);
    EXPECT_NE(disabled.pixel(2, 2), colors::White);
    // The masked corner must stay transparent in the disabled look as well.
    EXPECT_EQ(disabled.pixel(0, 0), colors::White);
}

TEST(ImageList, ChangingTheSizeRemovesTheImages)
{
    ImageList list(4, 4);
    list.add(strip());
    // The old images are 4 x 4 and do not fit the new size, so the list is emptied rather than
    // rescaled.
    list.setSize(16, 16);
    EXPECT_EQ(list.width(), 16);
    EXPECT_EQ(list.count(), 0);
}
