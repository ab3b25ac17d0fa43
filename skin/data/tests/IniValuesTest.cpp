/*
 * Pins how skin values travel between ini text and typed values: points, rectangles, integers,
 * flags, font styles, enumerations, string lists and skin entries. Most tests fill an in-memory
 * ini, through IniWith or the writeIni functions, and read it back with the matching readIni
 * function, so both directions are held to the same text. Malformed points and rectangles must
 * raise tk::ConvertError, whereas the flag and enumeration readers fall back to a value, which for
 * several enumerations differs between a missing key and an unknown text. The last test runs the
 * same readers over a disk ini and a memory ini, whose rules differ.
 */
#include "skin/data/IniValues.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/IniFile.h"

#include <TestFolder.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace skin {
namespace {

// An in-memory ini holding the lines, one "key=value" per entry, under [S].
struct IniWith : tk::MemIniFile {
    // The lines come by value so that each can be moved into the list; a caller that passes an
    // lvalue keeps its own copy.
    explicit IniWith(std::vector<std::string> lines)
    {
        tk::StringList text;
        // The header has to come before the lines, because a key belongs to the section header
        // above it.
        text.add("[S]");
        for (auto& line : lines)
            text.add(std::move(line));
        setStrings(text);
    }
};

TEST(IniValuesTest, PointsAndRectanglesKeepDigitsAndLeadingMinus)
{
    struct Case {
        const char* text;
        tk::Rect rect;
    };
    // A comma ends a number, and within a number anything but digits and a leading minus is
    // dropped. So "1.5" becomes 15 and not 1 or 2, "(9)" becomes 9, and "- 7" stays negative
    // although a space follows its sign. Numbers after the fourth are ignored.
    const Case cases[] {
        { "1,2,3,4", { 1, 2, 3, 4 } },
        { " 10 , 20,30 ,40", { 10, 20, 30, 40 } },
        { "-2,0,10,10", { -2, 0, 10, 10 } },
        { "-1,-2,-3,-4", { -1, -2, -3, -4 } },
        { "- 7,x8y,(9),1.5", { -7, 8, 9, 15 } },
        // A minus after the first digit or a second minus is dropped.
        { "5-3,--4,0,0", { 53, -4, 0, 0 } },
        { "-2147483648,2147483647,0,0", { INT_MIN, INT_MAX, 0, 0 } },
        { "1,2,3,4,5,6", { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRectValue(c.text), c.rect);
        // The same text serves as a point, which takes the first two numbers and ignores the rest:
        // "5-3,--4,0,0" gives (53, -4).
        EXPECT_EQ(parsePointValue(c.text), (tk::Point { c.rect.left, c.rect.top }));
    }
}

TEST(IniValuesTest, MalformedPointsAndRectanglesRaiseTheConversionError)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The message quotes what is left after the dropping, not the original text: "x,3" complains
    // about '' because the x is gone, "-,3" about '-'. "5" fails on its absent second number, and
    // 2147483648 is one above INT_MAX, so it must raise and not wrap.
    const Case pointCases[] {
        { "5", "'' is not a valid integer value" },
        { ",3", "'' is not a valid integer value" },
        { "x,3", "'' is not a valid integer value" },
        { "-,3", "'-' is not a valid integer value" },
        { "2147483648,0", "'2147483648' is not a valid integer value" },
        { "", "'' is not a valid integer value" },
    };
    for (const Case& c : pointCases) {
        SCOPED_TRACE(c.text);
        try {
            parsePointValue(c.text);
            // Reached when the parser returned normally. The failure is recorded without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const tk::ConvertError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // A rectangle needs all four numbers; a missing fourth is an error and not a zero. The next
    // case has four, but the last is one below INT_MIN.
    EXPECT_THROW(parseRectValue("1,2,3"), tk::ConvertError);
    EXPECT_THROW(parseRectValue("1,2,3,-2147483649"), tk::ConvertError);
}

TEST(IniValuesTest, PointsAndRectanglesRoundTripWithTheirSigns)
{
    tk::MemIniFile ini;
    const tk::Rect rect { -2, 0, 10, 10 };
    // Both ends of the int range go through the text, so a writer or reader that handled the sign
    // apart from the digits would overflow on INT_MIN.
    const tk::Rect extreme { INT_MIN, -1, INT_MAX, 0 };
    writeIniRect(ini, "S", "r", rect);
    writeIniRect(ini, "S", "e", extreme);
    writeIniPoint(ini, "S", "p", { -5, 7 });
    // The stored text is checked besides the round trip, since a writer and a reader with the same
    // mistake would still agree with each other.
    EXPECT_EQ(ini.readString("S", "r", ""), "-2,0,10,10");
    EXPECT_EQ(readIniRect(ini, "S", "r"), rect);
    EXPECT_EQ(readIniRect(ini, "S", "e"), extreme);
    EXPECT_EQ(readIniPoint(ini, "S", "p"), (tk::Point { -5, 7 }));
    // Missing keys read as zero; a present but empty one is malformed.
    EXPECT_EQ(readIniRect(ini, "S", "none"), tk::Rect {});
    EXPECT_EQ(readIniPoint(ini, "Other", "p"), tk::Point {});
    ini.writeString("S", "empty", "");
    EXPECT_THROW(readIniPoint(ini, "S", "empty"), tk::ConvertError);
}

TEST(IniValuesTest, IntegersColoursAndFlags)
{
    // "hex" and "HEX" are one key given twice, and the first one is found: the lookups below give
    // 31 from 0x1F and not 16 from 0X10.
    const IniWith ini({ "hex=0x1F", "HEX=0X10", "dollar=$1F", "plain=1F", "bare=0x", "colour=-16777201",
        "big=0xFFFFFFFF", "one=1", "two=2", "word=yes", "spaced= 1 " });
    struct Case {
        const char* key;
        int value;
    };
    // The default is -7, so a fallback can't be mistaken for a converted 0. "1F" lacks a prefix
    // and "0x" lacks digits, so both fall back. Values with the top bit set wrap into int:
    // 0xFFFFFFFF is -1, and -16777201 is the bit pattern 0xFF00000F.
    const Case integers[] {
        { "hex", 31 }, { "dollar", 31 }, { "plain", -7 }, { "bare", -7 }, { "colour", static_cast<int>(0xFF00000F) },
        { "big", -1 }, { "missing", -7 }, { "word", -7 },
    };
    for (const Case& c : integers)
        EXPECT_EQ(ini.readInteger("S", c.key, -7), c.value) << c.key;
    // Keys compare without case, so "HEX" is "hex" again.
    EXPECT_EQ(ini.readInteger("S", "Hex", 0), 31);

    // A flag is true for the number 1, with or without spaces around it. Other numbers are false,
    // even nonzero ones such as 2 and 0x1F, and so are words such as "yes".
    EXPECT_TRUE(readIniBoolean(ini, "S", "one"));
    EXPECT_TRUE(readIniBoolean(ini, "S", "spaced"));
    for (const char* key : { "two", "word", "hex", "missing" })
        EXPECT_FALSE(readIniBoolean(ini, "S", key)) << key;

    tk::MemIniFile written;
    writeIniBoolean(written, "S", "t", true);
    writeIniBoolean(written, "S", "f", false);
    EXPECT_EQ(written.readString("S", "t", ""), "1");
    EXPECT_EQ(written.readString("S", "f", ""), "0");
}

TEST(IniValuesTest, FontStylesAreFoundAsSubstrings)
{
    using tk::FontStyle;
    struct Case {
        const char* text;
        tk::FontStyles styles;
    };
    // No separator is needed between styles, so "fsboldfsstrikeout" holds two and brackets do no
    // harm. The search minds case, which is why "fsBold" gives an empty set.
    const Case cases[] {
        { "fsbold,fsitalic", FontStyle::Bold | FontStyle::Italic },
        { "[fsitalic fsbold]", FontStyle::Bold | FontStyle::Italic },
        { "fsboldfsstrikeout", FontStyle::Bold | FontStyle::StrikeOut },
        { "fsBold", {} },
        { "fsunderline", FontStyle::Underline },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseFontStyles(c.text), c.styles) << c.text;

    // The text follows a fixed order, bold before underline before strikeout, whatever order the
    // set was put together in.
    EXPECT_EQ(fontStylesText(FontStyle::StrikeOut | FontStyle::Bold | FontStyle::Underline),
        "fsbold,fsunderline,fsstrikeout");
    tk::MemIniFile ini;
    writeIniFontStyles(ini, "S", "none", {});
    // An empty set still writes its key. The default "?" tells the empty value that was written
    // from a key that is absent.
    EXPECT_TRUE(ini.valueExists("S", "none"));
    EXPECT_EQ(ini.readString("S", "none", "?"), "");
    EXPECT_EQ(readIniFontStyles(ini, "S", "none"), tk::FontStyles {});
}

TEST(IniValuesTest, EnumerationsAndTheirFallbacks)
{
    // The keys named odd or ending in Case hold texts that differ from the known ones, mostly in
    // case. They show what each reader makes of a text it does not recognise, which need not be
    // what it gives for a missing key.
    const IniWith ini({ "left=taleftjustify", "right=tarightjustify", "center=tacenter", "oddAlign=TaCenter",
        "full=stfull", "horz=sthorz", "horzCase=stHorz", "fullCase=stFull", "vert=stvert", "push=mkpush",
        "oddMorph=mkPush", "dark=iedarkness", "oddEffect=brightness", "close=cmclose", "max=cmmaximize",
        "maxCase=cmMaximize", "tray=cmminimizetotray", "rollup=cmrollup" });

    EXPECT_EQ(readIniAlignment(ini, "S", "left"), tk::Alignment::Left);
    EXPECT_EQ(readIniAlignment(ini, "S", "right"), tk::Alignment::Right);
    EXPECT_EQ(readIniAlignment(ini, "S", "center"), tk::Alignment::Center);
    // "TaCenter" is not "tacenter", so it counts as unknown and gives Right, whereas a missing key
    // gives Center.
    EXPECT_EQ(readIniAlignment(ini, "S", "oddAlign"), tk::Alignment::Right);
    EXPECT_EQ(readIniAlignment(ini, "S", "missing"), tk::Alignment::Center);

    EXPECT_EQ(readIniStretchType(ini, "S", "full"), StretchType::Full);
    EXPECT_EQ(readIniStretchType(ini, "S", "horz"), StretchType::Horz);
    // This alone would not show whether case matters, as Horz is also the answer to an unknown
    // text. The next line settles it: "stFull" gives Horz and not Full.
    EXPECT_EQ(readIniStretchType(ini, "S", "horzCase"), StretchType::Horz);
    EXPECT_EQ(readIniStretchType(ini, "S", "fullCase"), StretchType::Horz);
    EXPECT_EQ(readIniStretchType(ini, "S", "vert"), StretchType::Vert);
    EXPECT_EQ(readIniStretchType(ini, "S", "missing"), StretchType::Full);

    EXPECT_EQ(readIniMorphKind(ini, "S", "push"), MorphKind::Push);
    // Here an unknown text and a missing key agree on Default.
    EXPECT_EQ(readIniMorphKind(ini, "S", "oddMorph"), MorphKind::Default);
    EXPECT_EQ(readIniMorphKind(ini, "S", "missing"), MorphKind::Default);

    EXPECT_EQ(readIniInactiveEffect(ini, "S", "dark"), InactiveEffect::Darkness);
    // "brightness" without its prefix is unknown and gives GrayScale, although Brightness is what
    // a missing key gives.
    EXPECT_EQ(readIniInactiveEffect(ini, "S", "oddEffect"), InactiveEffect::GrayScale);
    EXPECT_EQ(readIniInactiveEffect(ini, "S", "missing"), InactiveEffect::Brightness);

    EXPECT_EQ(readIniCommand(ini, "S", "close"), StdCommand::Close);
    EXPECT_EQ(readIniCommand(ini, "S", "max"), StdCommand::Maximize);
    EXPECT_EQ(readIniCommand(ini, "S", "rollup"), StdCommand::RollUp);
    // "cmMaximize" is unknown because of its capital and ends as MinimizeToTray; a missing key
    // gives Default.
    EXPECT_EQ(readIniCommand(ini, "S", "maxCase"), StdCommand::MinimizeToTray);
    EXPECT_EQ(readIniCommand(ini, "S", "tray"), StdCommand::MinimizeToTray);
    EXPECT_EQ(readIniCommand(ini, "S", "missing"), StdCommand::Default);
}

TEST(IniValuesTest, EveryEnumerationValueRoundTrips)
{
    // All values go through the one key "k", so a writer that wrote nothing would leave the
    // previous value behind and fail the comparison.
    tk::MemIniFile ini;
    for (auto value : { tk::Alignment::Left, tk::Alignment::Right, tk::Alignment::Center }) {
        writeIniAlignment(ini, "S", "k", value);
        EXPECT_EQ(readIniAlignment(ini, "S", "k"), value);
    }
    for (auto value : { StretchType::Full, StretchType::Horz, StretchType::Vert }) {
        writeIniStretchType(ini, "S", "k", value);
        EXPECT_EQ(readIniStretchType(ini, "S", "k"), value);
    }
    // This loop and the two below count from 0 to a named enumerator. They rely on the values
    // having no gaps and on that enumerator being the last; one added after it is not covered
    // until the bound moves.
    for (int i = 0; i <= static_cast<int>(MorphKind::Push); ++i) {
        writeIniMorphKind(ini, "S", "k", static_cast<MorphKind>(i));
        EXPECT_EQ(readIniMorphKind(ini, "S", "k"), static_cast<MorphKind>(i));
    }
    for (int i = 0; i <= static_cast<int>(InactiveEffect::Invert); ++i) {
        writeIniInactiveEffect(ini, "S", "k", static_cast<InactiveEffect>(i));
        EXPECT_EQ(readIniInactiveEffect(ini, "S", "k"), static_cast<InactiveEffect>(i));
    }
    for (int i = 0; i <= static_cast<int>(StdCommand::MinimizeToTray); ++i) {
        writeIniCommand(ini, "S", "k", static_cast<StdCommand>(i));
        EXPECT_EQ(readIniCommand(ini, "S", "k"), static_cast<StdCommand>(i));
    }
    // MinimizeToTray is also what the reader gives for an unknown text, so its round trip would
    // pass with almost any text written. Hence the text itself is compared.
    writeIniCommand(ini, "S", "k", StdCommand::MinimizeToTray);
    EXPECT_EQ(ini.readString("S", "k", ""), "cmminimizetotray");
}

TEST(IniValuesTest, StringLists)
{
    tk::StringList lines;
    // Four lines, the third of them empty. The empty line and the "=" inside the second must both
    // survive being stored as ini values.
    lines.setText("first\nsecond=with equals\n\nlast");
    tk::MemIniFile ini;
    writeIniStrings(ini, "S", "activepictures", lines);
    // The list's name appears only in its count key; the entries are keyed by bare numbers. Two
    // lists in one section would therefore share their entries.
    EXPECT_EQ(ini.readInteger("S", "activepicturescount", 0), 4);
    EXPECT_EQ(ini.readString("S", "1", ""), "second=with equals");

    tk::StringList read;
    // Reading appends to the list and does not clear it, so the four lines follow this one and are
    // found at an offset of 1.
    read.add("kept");
    readIniStrings(ini, "S", "activepictures", read);
    ASSERT_EQ(read.count(), 5);
    EXPECT_EQ(read[0], "kept");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read[i + 1], lines[i]);

    // A missing entry adds an empty string; a missing list adds nothing.
    const IniWith gaps({ "listcount=3", "0=a", "2=c" });
    tk::StringList withGap;
    readIniStrings(gaps, "S", "list", withGap);
    ASSERT_EQ(withGap.count(), 3);
    EXPECT_EQ(withGap[0], "a");
    EXPECT_EQ(withGap[1], "");
    EXPECT_EQ(withGap[2], "c");
    tk::StringList none;
    readIniStrings(gaps, "S", "other", none);
    readIniStrings(gaps, "Missing", "list", none);
    EXPECT_EQ(none.count(), 0);
}

// A list's entries are the keys that are numbers below its count, as the writer writes them,
// wherever gaps lie; the strings run up to the last of them, gaps giving empty strings, and
// a huge count costs nothing beyond the keys present.
TEST(IniValuesTest, ListEntriesAreTheNumberedKeysBelowTheCount)
{
    // The entries are the key numbers iniListEntries must give, the strings what readIniStrings
    // makes of the same lines.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<int> entries;
        std::vector<std::string> strings;
    };
    // With a count of 4 and keys 0 and 3, the entries are {0, 3} and the strings "a", "", "", "d".
    // Key numbers must be in plain form, so "01", "+2" and "-1" are no entries, while spaces
    // around "3 = c" are ignored. In the last case 2147483646 is below the count and so is listed,
    // but the string reader leaves it out, otherwise it would have to fill two thousand million
    // gaps.
    const Case cases[] {
        { "a gap before the last entry", { "listcount=4", "0=a", "3=d" }, { 0, 3 }, { "a", "", "", "d" } },
        { "entries at and beyond the count", { "listcount=2", "2=c", "1=b", "0=a" }, { 0, 1 }, { "a", "b" } },
        { "a huge count", { "listcount=2147483647", "0=a", "1=b", "7=h" }, { 0, 1, 7 },
          { "a", "b", "", "", "", "", "", "h" } },
        { "keys that are no entry numbers", { "listcount=9", "01=x", "+2=y", "-1=z", "x=1", "3 = c", "4x=w" }, { 3 },
          { "", "", "", "c" } },
        { "no count", { "0=a" }, {}, {} },
        { "a negative count", { "listcount=-3", "0=a" }, {}, {} },
        { "an entry beyond the longest list", { "listcount=2147483647", "0=a", "2147483646=z" }, { 0, 2147483646 },
          { "a" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IniWith ini(c.lines);
        EXPECT_EQ(iniListEntries(ini, "S", "list"), c.entries);
        tk::StringList lines;
        readIniStrings(ini, "S", "list", lines);
        std::vector<std::string> strings;
        for (int i = 0; i < lines.count(); ++i)
            strings.push_back(lines[i]);
        EXPECT_EQ(strings, c.strings);
    }
}

TEST(IniValuesTest, SkinEntriesSplitAtTheirFirstColon)
{
    struct Case {
        const char* entry;
        SkinEntry split;
    };
    // Later colons stay in the second half: "a:b:c" gives "b:c". Without a colon both halves are
    // empty; the text is not taken as a name that lacks a kind.
    const Case cases[] {
        { "closebutton:stdbutton", { "closebutton", "stdbutton" } },
        { "a:b:c", { "a", "b:c" } },
        { ":button", { "", "button" } },
        { "name:", { "name", "" } },
        { "nocolon", { "", "" } },
        { "", { "", "" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitSkinEntry(c.entry), c.split) << c.entry;
}

// A skin on disk counts a section only while it has keys and drops one pair of quotes
// around values; the in-memory ini of stored skins counts an empty header and keeps quotes.
TEST(IniValuesTest, DiskAndMemoryIniSemantics)
{
    const std::string text = "[EMPTY]\n[S]\nfontname=\"Arial\"\nskinrect=1,2,3,4\n";
    tk::StringList lines;
    lines.setText(text);
    // The disk class reads from a path, so the same lines are saved to a real file for it and
    // handed to the memory class directly.
    const auto path = (testsupport::testFolder() / "semantics.ini").string();
    lines.saveToFile(path);

    const tk::IniFile disk(path);
    tk::MemIniFile memory;
    memory.setStrings(lines);

    // The two classes part on the bare header [EMPTY]. The names in other case here and below show
    // that both find sections regardless of case.
    EXPECT_FALSE(disk.sectionExists("EMPTY"));
    EXPECT_TRUE(memory.sectionExists("empty"));
    EXPECT_TRUE(disk.sectionExists("s"));
    EXPECT_EQ(disk.readString("S", "fontname", ""), "Arial");
    EXPECT_EQ(memory.readString("S", "fontname", ""), "\"Arial\"");
    // The readers take a tk::MemIniFile, and the disk class converts to it, so one loop can run
    // them over both.
    for (const tk::MemIniFile* ini : { static_cast<const tk::MemIniFile*>(&disk), static_cast<const tk::MemIniFile*>(&memory) }) {
        EXPECT_EQ(readIniRect(*ini, "s", "SKINRECT"), (tk::Rect { 1, 2, 3, 4 }));
        EXPECT_EQ(readIniRect(*ini, "EMPTY", "skinrect"), tk::Rect {});
    }
}

} // namespace
} // namespace skin
