/*
 * Pins down how Date becomes text and is read back, in the fixed ISO form and by a locale pattern
 * with its own separator. Text that names no real day gives an empty result, not an exception.
 */
#include "toolkit/data/Date.h"

#include <gtest/gtest.h>

using tk::data::Date;

TEST(Date, IsoTextRoundTripsAndRejectsImpossibleDates)
{
    EXPECT_EQ((Date { 2024, 3, 14 }).isoText(), "2024-03-14");
    EXPECT_EQ(Date::fromIsoText("2024-03-14"), (Date { 2024, 3, 14 }));
    // A time after the date is accepted and dropped.
    EXPECT_EQ(Date::fromIsoText("2024-02-29 10:20:00"), (Date { 2024, 2, 29 }));
    for (const char* bad : { "2023-02-29", "2024-13-01", "2024-00-10", "2024-3-14", "14.03.2024", "2024-03-14x", "" })
        EXPECT_FALSE(Date::fromIsoText(bad)) << bad;
}

TEST(Date, FormatsAndParsesLocalePatterns)
{
    const Date date { 2024, 3, 4 };
    EXPECT_EQ(date.format("dd.MM.yyyy", '.'), "04.03.2024");
    EXPECT_EQ(date.format("M/d/yyyy", '/'), "3/4/2024");
    EXPECT_EQ(date.format("d/M/yy", '-'), "4-3-24");

    EXPECT_EQ(Date::parse("04.03.2024", "dd.MM.yyyy", '.'), date);
    EXPECT_EQ(Date::parse("4.3.2024", "dd.MM.yyyy", '.'), date);
    // Two year digits pass under yyyy too: 24 becomes 2024, while 99 below becomes 1999.
    EXPECT_EQ(Date::parse("3/4/24", "M/d/yyyy", '/'), date);
    EXPECT_EQ(Date::parse("3/4/99", "M/d/yy", '/'), (Date { 1999, 3, 4 }));
    for (const char* bad : { "31.02.2024", "04.03", "04-03-2024", "04.03.2024 ", "004.03.2024", "04.03.202" })
        EXPECT_FALSE(Date::parse(bad, "dd.MM.yyyy", '.')) << bad;
}
