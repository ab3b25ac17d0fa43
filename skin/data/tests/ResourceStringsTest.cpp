/*
 * Checks the named texts a ResourceStrings holds: its defaults, a list assigned in code, and lines
 * read from a component's stored text. In both of the latter cases the new lines take the place of
 * the defaults as a whole.
 */
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinDataClasses.h"
#include "toolkit/base/ObjectText.h"

#include <gtest/gtest.h>

#include <memory>

namespace skin {
namespace {

TEST(ResourceStringsTest, DefaultTextsByName)
{
    const ResourceStrings strings;
    EXPECT_EQ(strings.resStrings().count(), 134);
    EXPECT_EQ(strings.resStrings()[0], "MI_MINCAPTION=Mi&nimize");
    EXPECT_EQ(strings.resStrings()[133], "DBNAV_REFRESH=REFRESH");
    EXPECT_EQ(strings.charset(), 1);
    struct Case {
        const char* name;
        const char* text;
    };
    // Names match without regard to case but in full, so "MSG_BTN" finds nothing although longer
    // names begin with it. An unknown name gives an empty text and no error.
    const Case cases[] {
        { "MSG_BTN_YES", "&Yes" },
        { "msg_btn_yes", "&Yes" },
        { "FLV_LOOKIN", "Folder: " },
        { "find_replace_all", "Replace All" },
        { "MSG_CAP_SHOWFLAG", "Do not display this message again" },
        { "EDIT_SELECTALL", "Select All" },
        { "NOT_THERE", "" },
        { "", "" },
        { "MSG_BTN", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(strings.resStr(c.name), c.text) << c.name;
}

TEST(ResourceStringsTest, AssignedLinesReplaceTheDefaults)
{
    ResourceStrings strings;
    tk::StringList lines;
    lines.add("EDIT_COPY=Kopieren");
    lines.add("X=Y=Z");
    lines.add("NOEQUALS");
    lines.add("=unnamed");
    strings.setResStrings(lines);
    EXPECT_EQ(strings.resStr("EDIT_COPY"), "Kopieren");
    // The assigned list is not merged with the defaults: a name it lacks has no text any more.
    EXPECT_EQ(strings.resStr("EDIT_CUT"), "");
    // The name ends at the first "=", so the text may hold further ones.
    EXPECT_EQ(strings.resStr("x"), "Y=Z");
    // A line without "=" names nothing, and no line answers to an empty name.
    EXPECT_EQ(strings.resStr("NOEQUALS"), "");
    EXPECT_EQ(strings.resStr(""), "");
    // The lines were copied on assignment; clearing the caller's list leaves all four in place.
    lines.clear();
    EXPECT_EQ(strings.resStrings().count(), 4);
}

TEST(ResourceStringsTest, StoredLinesReplaceTheDefaultsWhenRead)
{
    // Registration comes first so that the class named in the text below is known when it is read.
    registerSkinDataClasses();
    ResourceStrings strings;
    tk::componentFromText("object Texts: TbsResourceStrData\n"
                          "  ResStrings.Strings = (\n"
                          "    'EDIT_UNDO=R'#252'ckg'#228'ngig')\n"
                          "  CharSet = 204\n"
                          "end\n",
        &strings);
    EXPECT_EQ(strings.resStrings().count(), 1);
    // The numbers after # in the stored text are character codes: 252 is U+00FC and 228 is U+00E4,
    // joined with the quoted pieces around them.
    EXPECT_EQ(strings.resStr("EDIT_UNDO"), "R\u00FCckg\u00E4ngig");
    EXPECT_EQ(strings.charset(), 204);
}

} // namespace
} // namespace skin
