// Loads a skin (an ini file with its BMP pictures beside it) into the skin data store, which
// skinned controls and forms then draw from.
#include "skin/data/SkinData.h"

#include <gtest/gtest.h>

TEST(SkinDataExample, LoadsASkinFromItsIniFile)
{
    skin::SkinData store;
    ASSERT_TRUE(store.loadFromFile(HANDMADE_SKIN "/skin.ini"));
    EXPECT_FALSE(store.empty());
    EXPECT_EQ(store.version.skinName, "Handmade");
    EXPECT_EQ(store.pictureName, "form.bmp");
}
