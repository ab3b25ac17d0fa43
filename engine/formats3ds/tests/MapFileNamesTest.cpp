/*
 * Pins down the border between map names that isRefusedMapFileName turns away and ordinary names
 * that merely resemble them.
 */
#include "engine/formats3ds/import/MapFileNames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

TEST(MapFileNamesTest, NamesThatReachOutsideTheFoldersOrADeviceAreRefused)
{
    // Device names count in any letter case, in each folder of the path, and up to the first dot
    // with trailing spaces dropped, so "NUL.tar.gz" and "CON .bmp" are both refused.
    const std::string_view refused[] = {
        "", "/maps/wood.bmp", "\\\\server\\share\\wood.bmp", "c:wood.bmp", "wood.bmp:hidden",
        "../wood.bmp", "maps\\..\\..\\wood.bmp", "maps/..",
        "CON", "con.bmp", "Prn.tga", "aux", "NUL.tar.gz", "COM1", "com9.jpg", "LPT1", "lpt9.bmp",
        "maps/nul.bmp", "Con\\wood.bmp", "CON .bmp", "nul.", "AUX ", "conin$", "CONOUT$.bmp",
    };
    for (const std::string_view name : refused)
        EXPECT_TRUE(isRefusedMapFileName(name)) << '"' << name << '"';

    // Near misses: dots inside a name are not a step upwards, only digits 1 to 9 make a COM or LPT
    // device, and "nul" as an extension is harmless.
    const std::string_view accepted[] = {
        "wood.bmp", "maps/wood.bmp", "maps\\inner\\wood.bmp", "..wood.bmp", "wood..bmp",
        "CONSOLE.bmp", "icon.bmp", "con1.bmp", "COM0.bmp", "COM10.bmp", "LPT.bmp", "nul_map.bmp",
        "maps.nul/wood.bmp", "conin.bmp", "CONOUT.bmp",
    };
    for (const std::string_view name : accepted)
        EXPECT_FALSE(isRefusedMapFileName(name)) << '"' << name << '"';
}

} // namespace
} // namespace engine
