/*
 * Checks the two ini classes on the same sample: the one held in memory, which touches its file
 * only on updateFile, and the one that writes each change to disk at once. They also differ in
 * what they report: the memory form keeps quotes around values and counts empty sections, the disk
 * form does neither. Results on disk are checked by opening the path again with a fresh object.
 */
#include "toolkit/base/IniFile.h"

#include "TestFolder.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tk;

namespace {

// Holds the awkward cases on purpose: a comment before any section, spaces around a key and its
// value, a quoted value, a hex number, a malformed number and a section without keys.
const char* const sample = "; skin\r\n"
                           "[Version]\r\n"
                           " Version = 8 \r\n"
                           "[Form]\r\n"
                           "Caption=\"Main window\"\r\n"
                           "Color=$FF\r\n"
                           "Ratio=0.5\r\n"
                           "Bad=12x\r\n"
                           "[Empty]\r\n";

// Each test passes its own leaf name, so tests don't share a file, and removes the file at its
// end.
std::string writeSample(const std::string& leaf)
{
    const auto path = testsupport::testFolder() / leaf;
    MemoryStream(sample).saveToFile(path.string());
    return path.string();
}

} // namespace

TEST(IniFile, MemoryIniReadsWritesAndKeepsEmptySections)
{
    MemIniFile ini;
    StringList lines;
    lines.setText(sample);
    ini.setStrings(lines);
    // Section and key match in any letter case, and the spaces around "Version" and "8" are
    // ignored.
    EXPECT_EQ(ini.readInteger("version", "VERSION", 0), 8);
    EXPECT_EQ(ini.readInteger("Form", "Color", 0), 255);
    // "12x" isn't a number, so the caller's default comes back, just as for a missing key.
    EXPECT_EQ(ini.readInteger("Form", "Bad", -1), -1);
    EXPECT_EQ(ini.readString("Form", "Caption", ""), "\"Main window\"");
    EXPECT_DOUBLE_EQ(ini.readFloat("Form", "Ratio", 0, invariantFormatSettings()), 0.5);
    EXPECT_EQ(ini.readString("Form", "Missing", "dflt"), "dflt");
    EXPECT_TRUE(ini.sectionExists("Empty"));
    EXPECT_FALSE(ini.sectionExists("Nope"));

    ini.writeInteger("Form", "Color", 7);
    ini.writeBool("New", "On", true);
    EXPECT_TRUE(ini.readBool("New", "On", false));
    StringList keys;
    ini.readSection("Form", keys);
    // Changing Color left it in its old place; keys are listed in the order of their lines.
    EXPECT_EQ(keys.commaText(), "Caption,Color,Ratio,Bad");
    ini.eraseSection("form");
    ini.deleteKey("Version", "Version");
    StringList sections;
    ini.readSections(sections);
    // Version lost its only key but remains as a section; only eraseSection removes one.
    EXPECT_EQ(sections.commaText(), "Version,Empty,New");
    ini.getStrings(lines);
    // The comment ahead of the first section is gone, each section ends with a blank line, and
    // true is stored as 1.
    EXPECT_EQ(lines.text(), "[Version]\r\n\r\n[Empty]\r\n\r\n[New]\r\nOn=1\r\n\r\n");
}

TEST(IniFile, MemoryIniWritesTheFileOnlyOnUpdate)
{
    const std::string path = writeSample("tk_mem.ini");
    MemIniFile ini(path);
    ini.writeString("Form", "Caption", "Other");
    // A second object reads the file itself, showing that the pending change hasn't reached it.
    EXPECT_EQ(MemIniFile(path).readString("Form", "Caption", ""), "\"Main window\"");
    ini.updateFile();
    EXPECT_EQ(MemIniFile(path).readString("Form", "Caption", ""), "Other");
    std::filesystem::remove(path);
}

TEST(IniFile, DiskIniWritesAtOnceUnquotesAndCountsOnlySectionsWithKeys)
{
    const std::string path = writeSample("tk_disk.ini");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("Form", "Caption", ""), "Main window");
    EXPECT_FALSE(ini.sectionExists("Empty"));
    EXPECT_TRUE(ini.sectionExists("Form"));
    ini.writeString("Form", "Caption", "Other");
    EXPECT_EQ(IniFile(path).readString("Form", "Caption", ""), "Other");
    ini.deleteKey("Version", "Version");
    // Deleting the last key makes the section count as absent here, unlike in the memory form.
    EXPECT_FALSE(IniFile(path).sectionExists("Version"));
    std::filesystem::remove(path);
}

// Keys are looked up through an index made on the first read after a change: every change
// between reads must show, the first of two equal keys wins, and keys in other alphabets
// still fold their case.
TEST(IniFile, LookupsFollowEveryChangeBetweenReads)
{
    MemIniFile ini;
    StringList lines;
    lines.setText("[Form]\r\nWidth=1\r\nwidth=2\r\nШирина=3\r\nnoseparator\r\n[Other]\r\nWidth=9\r\n");
    ini.setStrings(lines);
    EXPECT_EQ(ini.readString("FORM", "WIDTH", ""), "1");
    EXPECT_EQ(ini.readString("form", "ширина", ""), "3");
    EXPECT_FALSE(ini.valueExists("form", "noseparator"));
    EXPECT_EQ(ini.readString("other", "width", ""), "9");

    ini.writeString("form", "Height", "4");
    EXPECT_EQ(ini.readString("Form", "height", ""), "4");
    // Only the first of the two equal keys takes the new value; the later "width=2" stays hidden
    // behind it.
    ini.writeString("form", "WIDTH", "5");
    EXPECT_EQ(ini.readString("Form", "width", ""), "5");
    // Removing the first match uncovers the second, so the next read gives 2, and a second delete
    // is needed before the key is gone.
    ini.deleteKey("form", "width");
    EXPECT_EQ(ini.readString("Form", "width", ""), "2");
    ini.deleteKey("form", "width");
    EXPECT_FALSE(ini.valueExists("Form", "width"));

    ini.eraseSection("FORM");
    EXPECT_FALSE(ini.sectionExists("form"));
    EXPECT_EQ(ini.readString("form", "height", "none"), "none");
    // Writing to an erased section creates it anew, and the lookup must find it there.
    ini.writeString("Form", "Height", "6");
    EXPECT_EQ(ini.readString("FORM", "height", ""), "6");
    ini.clear();
    EXPECT_FALSE(ini.valueExists("form", "height"));
}
