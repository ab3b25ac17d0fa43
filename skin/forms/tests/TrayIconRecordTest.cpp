/*
 * Checks how a tray icon's hint and balloon texts are cut to fixed UTF-16 fields, and which flags
 * the record carries after each call. The cutting rule is tested alone first; the balloon checks
 * then take cutUtf16 as their expected value, so they rely on that table. Texts are built by
 * repetition to overrun the fields and read back through fieldText, which also checks the rest of
 * each field.
 */
#include "skin/forms/tray/TrayIconRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace skin {
namespace {

// U+1F600, two UTF-16 units.
const std::u16string pair = u"\U0001F600";
const std::u16string russian = u"Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЪЫЬЭЮЯ";

// Cuts by plain units, so it may split a pair at the end; callers ask for more than the field
// holds, which keeps that end out of the result.
std::u16string repeated(const std::u16string& part, std::size_t units)
{
    std::u16string text;
    while (text.size() < units)
        text += part;
    return text.substr(0, units);
}

// The text in a field up to its terminating zero; fails when the field has none.
template <std::size_t N>
std::u16string fieldText(const std::array<char16_t, N>& field)
{
    const std::u16string text(field.data(), N);
    const auto end = text.find(u'\0');
    // Not fatal: with no zero found, the whole field is returned and the caller's comparison still
    // runs.
    EXPECT_NE(end, std::u16string::npos) << "the field has no terminating zero";
    EXPECT_EQ(text.find_first_not_of(u'\0', end), std::u16string::npos) << "the field holds text after its end";
    return text.substr(0, end);
}

TEST(TrayIconRecord, CutsTextWithoutSplittingASurrogatePair)
{
    struct Case {
        const char* name;
        std::u16string text;
        std::size_t maxUnits;
        std::u16string expected;
    };
    // With 126 letters first, the pair takes units 126 and 127, so a limit of 127 falls between
    // its halves and 126 units remain. One letter fewer and the pair ends exactly at the limit.
    const std::u16string a126(126, u'a');
    const Case cases[] = {
        { "short", u"Ёж", 127, u"Ёж" },
        { "exactly the limit", std::u16string(127, u'я'), 127, std::u16string(127, u'я') },
        { "long", std::u16string(200, u'я'), 127, std::u16string(127, u'я') },
        { "pair across the cut goes whole", a126 + pair + u"b", 127, a126 },
        { "pair ending at the cut stays", a126.substr(1) + pair + u"b", 127, a126.substr(1) + pair },
        { "pair just after the cut", std::u16string(127, u'a') + pair, 127, std::u16string(127, u'a') },
        { "lone high surrogate at the cut is a unit", a126 + u"\xD83D" + u"xy", 127, a126 + u"\xD83D" },
        { "nothing fits", u"abc", 0, u"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(cutUtf16(c.text, c.maxUnits)), c.expected) << c.name;
}

TEST(TrayIconRecord, TipShowsTheHintCutTo127Units)
{
    TrayIconRecord record;
    // This text has no surrogate pairs, so a plain substr gives the right expectation.
    const std::u16string hint = repeated(russian, 200);
    record.setTip(hint, true);
    EXPECT_EQ(fieldText(record.tip), hint.substr(0, 127));

    // A shorter hint later leaves nothing of the longer one behind.
    record.setTip(u"Ёлка", true);
    EXPECT_EQ(fieldText(record.tip), u"Ёлка");

    record.setTip(u"Ёлка", false);
    EXPECT_EQ(fieldText(record.tip), u"");
    EXPECT_EQ(record.flags, TrayIconRecord::standardFlags);
}

TEST(TrayIconRecord, BalloonTextAndTitleAreCutToTheirFields)
{
    TrayIconRecord record;
    const std::u16string text = repeated(russian + pair, 300);
    const std::u16string title = repeated(pair + russian, 100);
    record.setBalloon(title, text, BalloonIcon::Warning);

    EXPECT_EQ(record.flags, TrayIconRecord::standardFlags | TrayIconRecord::infoFlag);
    EXPECT_EQ(fieldText(record.info), std::u16string(cutUtf16(text, 255)));
    EXPECT_LE(fieldText(record.info).size(), 255u);
    // One unit under the limit is allowed, as a pair across the cut is dropped whole.
    EXPECT_GE(fieldText(record.info).size(), 254u);
    EXPECT_EQ(fieldText(record.infoTitle), std::u16string(cutUtf16(title, 63)));
    EXPECT_GE(fieldText(record.infoTitle).size(), 62u);
    EXPECT_EQ(record.infoIcon, BalloonIcon::Warning);

    record.endBalloon();
    EXPECT_EQ(record.flags, TrayIconRecord::standardFlags);

    // Clearing sends an empty balloon text with every later update, until the next balloon.
    record.clearBalloon();
    EXPECT_EQ(record.flags, TrayIconRecord::standardFlags | TrayIconRecord::infoFlag);
    EXPECT_EQ(fieldText(record.info), u"");
}

} // namespace
} // namespace skin
