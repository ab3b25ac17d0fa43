/*
 * Checks how colours are packed, named and resolved. A Color is either a plain RGB value with red
 * in the lowest byte, or a special value such as a system colour, which colorToRgb() turns into
 * plain RGB. The name table is searched in both directions, so it must hold no duplicates.
 */
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/GraphicsNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace tk;

TEST(Color, ChannelsSitInTheLowThreeBytesRedFirst)
{
    EXPECT_EQ(rgb(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(redOf(colors::SkyBlue), 0xA6);
    EXPECT_EQ(greenOf(colors::SkyBlue), 0xCA);
    EXPECT_EQ(blueOf(colors::SkyBlue), 0xF0);
    EXPECT_TRUE(isSystemColor(colors::WindowText));
    EXPECT_FALSE(isSystemColor(colors::Default));
    EXPECT_FALSE(isSystemColor(colors::None));
}

TEST(Color, NamedColoursConvertBothWaysAndEveryNameIsUnique)
{
    struct Case {
        Color color;
        const char* ident;
    };
    for (const Case& c : {Case{colors::SkyBlue, "clSkyBlue"}, Case{colors::GradientActiveCaption, "clGradientActiveCaption"},
                          Case{colors::WindowText, "clWindowText"}, Case{colors::Default, "clDefault"},
                          Case{colors::DarkShadow3D, "cl3DDkShadow"}, Case{colors::None, "clNone"}}) {
        EXPECT_EQ(colorToIdent(c.color), c.ident);
        EXPECT_EQ(identToColor(c.ident), c.color);
    }
    EXPECT_EQ(identToColor("CLSKYBLUE"), colors::SkyBlue);
    // The beginning of a known name must not match; letter case, as above, does not matter.
    EXPECT_FALSE(identToColor("clSky"));
    EXPECT_FALSE(colorToIdent(rgb(1, 2, 3)));

    // Sets drop repeats, so sizes equal to the table's prove that no name and no value occurs
    // twice. A repeated value would make colorToIdent() ambiguous.
    std::set<std::string> idents;
    std::set<Color> values;
    for (const auto& entry : names::colorNames()) {
        idents.insert(std::string(entry.ident));
        values.insert(entry.color);
    }
    EXPECT_EQ(idents.size(), names::colorNames().size());
    EXPECT_EQ(values.size(), names::colorNames().size());
}

TEST(Color, SystemColoursResolveToPlainRgbAndOthersStay)
{
    // Index 5 is COLOR_WINDOW in the Windows list of system colours.
    EXPECT_EQ(colorToRgb(colors::Window), systemColor(5));
    EXPECT_FALSE(isSystemColor(colorToRgb(colors::BtnFace)));
    EXPECT_EQ(colorToRgb(colors::SkyBlue), colors::SkyBlue);
    EXPECT_EQ(colorToRgb(colors::Default), colors::Default);
}
