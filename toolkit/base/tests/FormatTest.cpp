/*
 * Checks the formatter that fills percent specifiers from a list of typed arguments. A table pairs
 * expected texts with results for width, precision, alignment and argument indexes; further tests
 * cover the separators taken from the settings and the errors for arguments that don't fit.
 */
#include "toolkit/base/Format.h"

#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

FormatSettings commaSettings()
{
    FormatSettings settings;
    settings.decimalSeparator = ',';
    settings.thousandSeparator = ' ';
    return settings;
}

} // namespace

TEST(Format, Specifiers)
{
    const FormatSettings& c = invariantFormatSettings();
    struct Case {
        std::string expected;
        std::string actual;
    };
    // In "%1:s %0:s %s" an explicit index also moves the running one: after %0 the plain %s takes
    // argument 1, giving "b a b". Precision pads integers with zeros, cuts strings, and counts
    // characters rather than bytes in UTF-8: "%.2s" keeps two Cyrillic letters, four bytes.
    const Case cases[] = {
        { "Mount 3 of 4", format(c, "Mount %d of %d", { 3, 4 }) },
        { "[   42][42   ][0042]", format(c, "[%5d][%-5d][%.4d]", { 42, 42, 42 }) },
        { "-007", format(c, "%.3d", { -7 }) },
        { "FF FFFFFFFF 00FF", format(c, "%x %x %.4X", { 255, -1, 255 }) },
        { "FFFFFFFFFFFFFFFF", format(c, "%x", { -1LL }) },
        { "3.14 3.1416 3", format(c, "%f %.4f %.0f", { 3.14159, 3.14159, 3.14159 }) },
        { "2.50", format(c, "%.*f", { 2, 2.5 }) },
        { "0.1 1E20 1.5E-10 1234567 0.0001", format(c, "%g %g %g %g %g", { 0.1, 1e20, 1.5e-10, 1234567.0, 0.0001 }) },
        { "1.23450000000000E+003", format(c, "%e", { 1234.5 }) },
        { "1,234,567.89", format(c, "%n", { 1234567.891 }) },
        { "b a b", format(c, "%1:s %0:s %s", { "a", "b" }) },
        { "Hel|Hello  |  Opo", format(c, "%.3s|%-7s|%5.3s", { "Hello", "Hello", "Opora" }) },
        { "100% \xD0\x9E\xD0\xBF", format(c, "%d%% %.2s", { 100, "\xD0\x9E\xD0\xBF\xD0\xBE" }) },
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.actual, test.expected);
}

TEST(Format, FloatsUseTheSettingsSeparator)
{
    // The double nearest to 1.005 lies slightly below it, so two decimals give 1,00 and not 1,01.
    EXPECT_EQ(format(commaSettings(), "%g|%.2f|%n", { 2.5, 1.005, 12345.5 }), "2,5|1,00|12 345,50");
}

TEST(Format, MismatchesAndMissingArgumentsThrow)
{
    EXPECT_THROW(format("%d", { "text" }), ConvertError);
    EXPECT_THROW(format("%s", { 3 }), ConvertError);
    // An integer isn't converted for a floating point specifier; callers must pass 3.0.
    EXPECT_THROW(format("%f", { 3 }), ConvertError);
    EXPECT_THROW(format("%d %d", { 3 }), ConvertError);
    // Index 5 points past the single argument.
    EXPECT_THROW(format("%5:d", { 3 }), ConvertError);
    EXPECT_THROW(format("%", { 3 }), ConvertError);
    EXPECT_THROW(format("%q", { 3 }), ConvertError);
    try {
        format("%d", {});
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "No argument for format '%d'");
    }
}
