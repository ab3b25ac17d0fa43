#include "engine/meshes/ObjMaterialNameReadings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> allReadings(std::string_view written)
{
    ObjMaterialNameReadings readings(written);
    std::vector<std::string> all { std::string(readings.current()) };
    while (!readings.atLast()) {
        readings.advance();
        all.emplace_back(readings.current());
    }
    return all;
}

TEST(ObjMaterialNameReadingsTest, AreTheWholeTextThenTheTextBeforeEachBlankAndHashTrimmed)
{
    struct Case {
        std::string written;
        std::vector<std::string> readings;
    };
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

} // namespace
} // namespace engine
