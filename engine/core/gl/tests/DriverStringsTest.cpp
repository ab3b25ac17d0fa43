/*
 * Checks version parsing, version comparison and extension lookup on plain text, so no GL context
 * is needed. Tables of inputs go through the functions, and the input is printed when a row fails.
 */
#include "engine/core/gl/DriverStrings.h"

#include <gtest/gtest.h>

#include <string>

using engine::containsExtension;
using engine::parseGlVersion;

TEST(DriverStrings, ParsesTheFirstDottedNumberOfAVersionText)
{
    struct Case {
        const char* text;
        int major;
        int minor;
    };
    // A number counts only with digits on both sides of the dot, so "4." and "4.x" give 0.0, not
    // 4.0. The first such number wins: "OpenGL ES 3.2 build 1.2" gives 3.2. A major too large for
    // an int also gives 0.0.
    const Case cases[] = {
        {"4.6.0 Mesa 23.2.1", 4, 6},
        {"2.1 NVIDIA 340.52", 2, 1},
        {"OpenGL ES 3.2 build 1.2", 3, 2},
        {"1.1.0", 1, 1},
        {"12.34", 12, 34},
        {"", 0, 0},
        {"no version", 0, 0},
        {".5", 0, 0},
        {"4.", 0, 0},
        {"v.2", 0, 0},
        {"4.x", 0, 0},
        {"99999999999.1", 0, 0},
    };
    for (const Case& c : cases) {
        const auto version = parseGlVersion(c.text);
        EXPECT_EQ(version.major, c.major) << c.text;
        EXPECT_EQ(version.minor, c.minor) << c.text;
    }
}

TEST(DriverStrings, VersionComparisonNeedsMajorThenMinor)
{
    const engine::GlVersionNumber version {2, 1};
    EXPECT_TRUE(version.atLeast(2, 0));
    EXPECT_TRUE(version.atLeast(2, 1));
    // The minor matters only when the majors are equal: 2.1 passes 1.5 although 1 is less than 5.
    EXPECT_TRUE(version.atLeast(1, 5));
    EXPECT_FALSE(version.atLeast(2, 2));
    EXPECT_FALSE(version.atLeast(3, 0));
    EXPECT_TRUE((engine::GlVersionNumber {4, 0}).atLeast(3, 3));
}

TEST(DriverStrings, MatchesWholeExtensionNamesAnywhereInTheList)
{
    struct Case {
        const char* list;
        const char* name;
        bool found;
    };
    // A hit inside a longer name must not end the search: in the second row GL_EXT_texture3D comes
    // first, and the whole name follows. Empty names and names with a space are never found, even
    // where the text occurs in the list.
    const Case cases[] = {
        {"GL_EXT_texture GL_EXT_texture3D", "GL_EXT_texture", true},
        {"GL_EXT_texture3D GL_EXT_texture", "GL_EXT_texture", true},
        {"GL_EXT_texture3D GL_EXT_texture_object", "GL_EXT_texture", false},
        {"WGL_ARB_pixel_format_float WGL_ARB_pixel_format", "WGL_ARB_pixel_format", true},
        {"WGL_ARB_pixel_format_float", "WGL_ARB_pixel_format", false},
        {"GL_ARB_multitexture", "GL_ARB_multitexture", true},
        {"GL_ARB_multitexture ", "GL_ARB_multitexture", true},
        {"XGL_ARB_multitexture", "GL_ARB_multitexture", false},
        {"GL_A GL_B GL_C", "GL_B", true},
        {"", "GL_B", false},
        {"GL_B", "", false},
        {"GL_A  GL_B", " ", false},
        {"GL_A GL_B GL_C", "GL_A GL_B", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsExtension(c.list, c.name), c.found) << '"' << c.list << "\" / " << c.name;
}
