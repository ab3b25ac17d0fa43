/*
 * Checks the fixed invariant settings exactly, and the user's settings only as far as they can be
 * known on any machine.
 */
#include "toolkit/base/FormatSettings.h"

#include <gtest/gtest.h>

using namespace tk;

TEST(FormatSettings, InvariantSettingsAreFixed)
{
    const FormatSettings& invariant = invariantFormatSettings();
    EXPECT_EQ(invariant.decimalSeparator, '.');
    EXPECT_EQ(invariant.dateSeparator, '/');
    EXPECT_EQ(invariant.shortDateFormat, "MM/dd/yyyy");
}

TEST(FormatSettings, UserSettingsAreUsable)
{
    const FormatSettings& user = userFormatSettings();
    // On Windows these values may vary with the user's locale, so only plausible ones are
    // required; elsewhere exact values are expected.
    EXPECT_TRUE(user.decimalSeparator == '.' || user.decimalSeparator == ',');
    EXPECT_NE(user.shortDateFormat.find('y'), std::string::npos);
    EXPECT_GT(user.ansiCodePage, 0);
#ifndef _WIN32
    EXPECT_EQ(user.decimalSeparator, '.');
    EXPECT_EQ(user.shortDateFormat, "M/d/yyyy");
#endif
}
