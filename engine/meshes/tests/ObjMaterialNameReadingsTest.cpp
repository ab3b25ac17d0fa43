/*
 * Checks the names that a material name written in a file can stand for, and the two keys by which
 * such names are compared. The helper collects the readings the visitor is handed and compares
 * their keys with ones computed from the text itself.
 */
#include "engine/meshes/ObjMaterialNameReadings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The readings, the longest first; each reading's keys must be those of its text.
std::vector<std::string> allReadings(std::string_view written)
{
    std::vector<std::string> all;
    forEachObjMaterialNameReading(written, [&](const ObjMaterialNameReading& reading) {
        EXPECT_EQ(reading.key, materialNameKey(reading.text)) << reading.text;
        EXPECT_EQ(reading.foldedKey, foldedMaterialNameKey(reading.text)) << reading.text;
        // The readings arrive shortest first, so inserting at the front gives the table's order.
        all.emplace(all.begin(), reading.text);
    });
    return all;
}

TEST(ObjMaterialNameReadingsTest, AreTheWholeTextThenTheTextBeforeEachBlankAndHashTrimmed)
{
    struct Case {
        std::string written;
        std::vector<std::string> readings;
    };
    // A '#' cuts the text only after a space: in " a#1\t#2" one follows a letter and the other a
    // tab, so the text stays whole.
    const Case cases[] = {
        { " Material #2 # the lid", { "Material #2 # the lid", "Material #2", "Material" } },
        { "  red  #  body \t\r", { "red  #  body", "red" } },
        { " a # # b", { "a # # b", "a #", "a" } },
        { " #lead", { "#lead", "" } },
        { "   # x", { "# x", "" } },
        { " a#1\t#2", { "a#1\t#2" } },
        { " \x01plain\x1f", { "plain" } },
        { "", { "" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(allReadings(c.written), c.readings) << c.written;
}

TEST(ObjMaterialNameReadingsTest, KeysTellNamesApartAndFoldedKeysIgnoreLetterCase)
{
    EXPECT_EQ(materialNameKey("Red"), materialNameKey("Red"));
    EXPECT_NE(materialNameKey("Red"), materialNameKey("RED"));
    EXPECT_EQ(foldedMaterialNameKey("Red"), foldedMaterialNameKey("rED"));
    EXPECT_NE(materialNameKey("ab"), materialNameKey("ba"));
    // Length counts too: names made of zero characters must differ from the empty name and from
    // one another.
    EXPECT_NE(materialNameKey(std::string(1, '\0')), materialNameKey(""));
    EXPECT_NE(materialNameKey(std::string(2, '\0')), materialNameKey(std::string(1, '\0')));
}

} // namespace
} // namespace engine
