// Loads a skin (an ini file with its BMP pictures beside it) into the skin data store, which
// skinned controls and forms then draw from. The skin's folder is named relative to the working
// folder, here the library's tests folder, which holds the skin "handmade-skin".
#include "skin/data/SkinData.h"

#include <gtest/gtest.h>

TEST(SkinDataExample, LoadsASkinFromItsIniFile)
{
    skin::SkinData store;
    ASSERT_TRUE(store.loadFromFile("handmade-skin/skin.ini"));
    EXPECT_FALSE(store.empty());
    EXPECT_EQ(store.version.skinName, "Handmade");
    EXPECT_EQ(store.pictureName, "form.bmp");
}
