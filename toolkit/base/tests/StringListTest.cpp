/*
 * Pins down how a string list turns text into items and back: comma and delimited text, lines,
 * name=value pairs, sorting, change events and byte-order marks. The tests fill a list through a
 * text setter, a stream or single additions and mostly compare its whole content by way of
 * items(). Several then write the list out again, since the written form has to read back as the
 * same items.
 */
#include "toolkit/base/StringList.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

std::vector<std::string> items(const StringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list[i]);
    return out;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(StringList, CommaTextSplitting)
{
    struct Case {
        std::string text;
        Lines expected;
    };
    const Case cases[] = {
        { "a,b,c", { "a", "b", "c" } },
        { "a b,c", { "a", "b", "c" } },               // blanks split too
        { "  a , b  ", { "a", "b" } },                // blanks around items are skipped
        { "\"a b\",\"c,d\"", { "a b", "c,d" } },      // quotes keep blanks and commas
        { "\"say \"\"hi\"\"\"", { "say \"hi\"" } },   // doubled quotes
        { "\"a\"b,c", { "a", "b", "c" } },            // text after a closing quote starts an item
        { "a,", { "a", "" } },                        // a trailing comma adds an empty item
        { "a,,b", { "a", "", "b" } },
        { "\"unterminated", { "unterminated" } },
        { "", {} },
        // A loose NUL ends the text; a quoted one stays in its item.
        { std::string("a\0b,c", 5), { "a" } },
        { std::string("a,\0b", 4), { "a", "" } },
        { std::string("\0a", 2), {} },
        { std::string("\"a\0b\",c", 7), { std::string("a\0b", 3), "c" } },
    };
    // The same list serves all cases, so each assignment must replace what the case before it
    // left, and the empty text must leave no items.
    StringList list;
    for (const auto& test : cases) {
        list.setCommaText(test.text);
        EXPECT_EQ(items(list), test.expected) << test.text;
    }
}

TEST(StringList, CommaTextJoining)
{
    struct Case {
        Lines lines;
        std::string expected;
    };
    // A single empty item is written as two quotes, because empty text reads back as no items at
    // all. After another item the comma is enough: "a," reads back as a and an empty item.
    const Case cases[] = {
        { { "a", "b" }, "a,b" },
        { { "a b", "c,d", "e\"f" }, "\"a b\",\"c,d\",\"e\"\"f\"" },
        { { "" }, "\"\"" },
        { { "a", "" }, "a," },
        { { "\xD0\x90\xD0\x91" }, "\xD0\x90\xD0\x91" },
    };
    StringList list;
    for (const auto& test : cases) {
        list.clear();
        for (const auto& line : test.lines)
            list.add(line);
        EXPECT_EQ(list.commaText(), test.expected);
        StringList back;
        back.setCommaText(list.commaText());
        EXPECT_EQ(items(back), test.lines);
    }
}

TEST(StringList, StrictDelimitedText)
{
    StringList list;
    list.setDelimiter(';');
    list.setStrictDelimiter(true);
    list.setDelimitedText(" a b ;c");
    EXPECT_EQ(items(list), (Lines { " a b ", "c" }));
    EXPECT_EQ(list.delimitedText(), " a b ;c");
    // Without strictness blanks separate items too, so the item with blanks now needs quotes to
    // survive, while c stays bare.
    list.setStrictDelimiter(false);
    EXPECT_EQ(list.delimitedText(), "\" a b \";c");
}

TEST(StringList, LinesNamesAndValues)
{
    StringList list;
    // CR LF, LF and CR each end a line here, while text() writes CR LF after every line, the last
    // included.
    list.setText("Width=10\r\nheight=20\nEmpty\rName=a=b\r\n");
    EXPECT_EQ(items(list), (Lines { "Width=10", "height=20", "Empty", "Name=a=b" }));
    EXPECT_EQ(list.text(), "Width=10\r\nheight=20\r\nEmpty\r\nName=a=b\r\n");
    EXPECT_EQ(list.value("HEIGHT"), "20");
    EXPECT_EQ(list.value("Name"), "a=b");
    EXPECT_EQ(list.value("Empty"), "");
    EXPECT_EQ(list.name(2), "");
    EXPECT_EQ(list.valueFromIndex(2), "");
    // The pair is found without regard to case and the whole line is replaced, so the name takes
    // the new spelling.
    list.setValue("width", "15");
    EXPECT_EQ(list[0], "width=15");
    list.setValue("Depth", "3");
    EXPECT_EQ(list[4], "Depth=3");
    // An empty value removes the line, which moves Empty from index 2 to 1.
    list.setValue("Width", "");
    EXPECT_EQ(list.indexOfName("Width"), -1);
    EXPECT_EQ(list.indexOf("EMPTY"), 1);
    list.setCaseSensitive(true);
    EXPECT_EQ(list.indexOf("EMPTY"), -1);
    EXPECT_THROW(list.at(10), ListError);
}

TEST(StringList, SortedListPlacesDuplicatesAheadOfEquals)
{
    StringList list;
    list.setSorted(true);
    list.setDuplicates(Duplicates::Accept);
    list.addObject("b", 1);
    list.addObject("A", 2);
    list.addObject("a", 3);
    list.addObject("\xD0\x91", 4);
    list.addObject("\xD0\xB0", 5);
    // A new string goes ahead of its equals, so a precedes the earlier A. The Cyrillic а sorts
    // before Б although its UTF-8 bytes are higher (D0 B0 against D0 91), so the order follows
    // letters and not bytes.
    EXPECT_EQ(items(list), (Lines { "a", "A", "b", "\xD0\xB0", "\xD0\x91" }));
    EXPECT_EQ(std::any_cast<int>(list.object(0)), 3);
    int index = -1;
    EXPECT_TRUE(list.find("B", index));
    EXPECT_EQ(index, 2);
    EXPECT_THROW(list.insert(0, "x"), ListError);

    list.setDuplicates(Duplicates::Ignore);
    // The addition is dropped, and the result is the index of the equal string already there.
    EXPECT_EQ(list.add("B"), 2);
    EXPECT_EQ(list.count(), 5);
    list.setDuplicates(Duplicates::Error);
    EXPECT_THROW(list.add("b"), ListError);
}

TEST(StringList, ChangeEventsAreHeldDuringUpdates)
{
    StringList list;
    int changes = 0;
    list.onChange = [&](Persistent*) { ++changes; };
    list.add("a");
    EXPECT_EQ(changes, 1);
    list.beginUpdate();
    list.add("b");
    list.add("c");
    list.endUpdate();
    EXPECT_EQ(changes, 2);
    list.setCommaText("x,y,z");
    EXPECT_EQ(changes, 3);
}

TEST(StringList, LoadingDetectsTheEncoding)
{
    struct Case {
        std::string bytes;
        TextEncoding encoding;
    };
    // The UTF-16 strings hold NUL bytes, so their length of 10 is passed explicitly; a plain
    // literal would end at the first NUL.
    const Case cases[] = {
        { "\xEF\xBB\xBF\xD0\x90\r\nb", TextEncoding::Utf8 },
        { std::string("\xFF\xFE\x10\x04\r\0\n\0b\0", 10), TextEncoding::Utf16LE },
        { std::string("\xFE\xFF\x04\x10\0\r\0\n\0b", 10), TextEncoding::Utf16BE },
    };
    for (const auto& test : cases) {
        MemoryStream stream(test.bytes);
        StringList list;
        list.loadFromStream(stream);
        EXPECT_EQ(items(list), (Lines { "\xD0\x90", "b" }));
        EXPECT_EQ(list.encoding(), test.encoding);
        MemoryStream saved;
        list.saveToStream(saved);
        // The mark is written again, and the last line gains the ending that the input lacks, in
        // the encoding that was detected.
        EXPECT_EQ(saved.dataString(), test.bytes + (test.encoding == TextEncoding::Utf8 ? "\r\n" : test.encoding == TextEncoding::Utf16LE ? std::string("\r\0\n\0", 4) : std::string("\0\r\0\n", 4)));
    }
    MemoryStream ansi("plain\r\n");
    StringList list;
    list.loadFromStream(ansi);
    EXPECT_EQ(list.encoding(), TextEncoding::Ansi);
    EXPECT_EQ(items(list), Lines { "plain" });
}
