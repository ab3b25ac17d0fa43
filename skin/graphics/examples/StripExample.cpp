// A strip six pixels wide from a three-pixel picture: its ends copied, its middle stretched,
// as a skinned control's border is drawn at any width.
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"

#include <gtest/gtest.h>

TEST(SkinGraphicsExample, StretchesTheMiddleOfAStrip)
{
    skin::Bitmap picture, strip;
    picture.setSize(3, 1);
    picture.setPixel(0, 0, 0xFFFF0000);
    picture.setPixel(1, 0, 0xFF00FF00);
    picture.setPixel(2, 0, 0xFF0000FF);
    skin::createHorizontalSkinImage(strip, picture, { 0, 0, 3, 1 }, 1, 1, 6, true);
    EXPECT_EQ(strip.width(), 6);
    EXPECT_EQ(strip.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(strip.pixel(3, 0), 0xFF00FF00u);
    EXPECT_EQ(strip.pixel(5, 0), 0xFF0000FFu);
}
