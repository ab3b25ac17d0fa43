/*
 * Checks the values a material starts from before any chunk is read into it. One helper goes
 * through a single bitmap record, and the test applies it to the map and the mask of each map set.
 */
#include "engine/formats3ds/reader/Material3DS.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The label is printed on failure, since one helper serves many bitmaps.
void expectBitmapDefaults(const Bitmap3DS& bitmap, const char* which)
{
    EXPECT_EQ(bitmap.uScale, 1) << which;
    EXPECT_EQ(bitmap.vScale, 1) << which;
    // Fields that should all be zero are added up, so one comparison covers five of them.
    EXPECT_EQ(bitmap.uOffset + bitmap.vOffset + bitmap.rotation + bitmap.percent + bitmap.blur, 0) << which;
    EXPECT_EQ(bitmap.tiling, TileType3DS::Tile) << which;
    EXPECT_EQ(bitmap.filter, FilterType3DS::Pyramidal) << which;
    EXPECT_EQ(bitmap.source, TintType3DS::RGB) << which;
    EXPECT_EQ(bitmap.tint1.r + bitmap.tint1.g + bitmap.tint1.b, 0) << which;
    // White, as 1 + 1 + 1, against the black first tint above.
    EXPECT_EQ(bitmap.tint2.r + bitmap.tint2.g + bitmap.tint2.b, 3) << which;
    // Each channel's tint defaults to that channel alone at full strength, which leaves colours
    // unchanged.
    EXPECT_EQ(bitmap.redTint.r + bitmap.greenTint.g + bitmap.blueTint.b, 3) << which;
    EXPECT_EQ(bitmap.redTint.g + bitmap.greenTint.b + bitmap.blueTint.r, 0) << which;
    EXPECT_TRUE(bitmap.nameStr.empty() && bitmap.data.empty()) << which;
}

TEST(Material3DSTest, DefaultsGiveEveryMapItsScalesAndTints)
{
    const Material3DS material = Material3DS::defaults();
    EXPECT_EQ(material.wireSize, 1);
    EXPECT_EQ(material.shading, ShadeType3DS::Phong);
    EXPECT_EQ(material.reflect.autoMap.size, 100);
    EXPECT_EQ(material.reflect.autoMap.nthFrame, 1);
    EXPECT_FALSE(material.reflect.useAuto);
    EXPECT_EQ(material.ambient.r + material.diffuse.g + material.specular.b + material.transparency, 0);
    // Pointers let the loop visit the members in place. The reflection set has a type of its own
    // and is checked after the loop.
    for (const MapSet3DS* maps : { &material.texture, &material.texture2, &material.opacity, &material.bump,
             &material.specMap, &material.shinMap, &material.illumMap }) {
        expectBitmapDefaults(maps->map, "map");
        expectBitmapDefaults(maps->mask, "mask");
    }
    expectBitmapDefaults(material.reflect.map, "reflection map");
    expectBitmapDefaults(material.reflect.mask, "reflection mask");

    // A plainly constructed record is all zeros, with a scale of 0 instead of 1, so code that
    // needs the usual settings must start from defaults().
    EXPECT_EQ(Material3DS().wireSize, 0);
    EXPECT_EQ(Bitmap3DS().uScale, 0);
}

} // namespace
} // namespace engine
