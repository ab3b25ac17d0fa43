/*
 * Exercises the skin store from end to end: loading from disk or memory, saving, pictures,
 * failure, settings, stored skins and system colours. Many tests start from the complete test
 * skin, change a few keys or files, and load it into a store, often one that records its messages.
 * Their order matters: a load or a clear sends Before, Change and After, and the tests clear the
 * record before the step they examine. Saving is mostly checked by loading the result into a
 * second store and comparing the two.
 */
#include "SkinExpectations.h"
#include "TestSkin.h"

#include "skin/data/CompressedSkinList.h"
#include "skin/data/CompressedStoredSkin.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinDataClasses.h"
#include "skin/graphics/SkinMessages.h"
#include "TestFolder.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/StringList.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/SystemColorSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skin {
namespace {

using skin::test::changeProtocol;
using skin::test::expectSameSkin;
using skin::test::freshFolder;
using skin::test::MemorySkinFiles;
using skin::test::RecordedStore;
using skin::test::Sent;

// Writes the keys of a section in order.
void writeKeys(tk::MemIniFile& ini, std::string_view section,
               std::initializer_list<std::pair<std::string_view, std::string_view>> keys)
{
    for (const auto& [key, value] : keys)
        ini.writeString(section, key, value);
}

// The test skin in memory and a recorded store that loaded it.
struct TestSkinStore {
    tk::MemIniFile ini;
    MemorySkinFiles files;
    RecordedStore recorded;
    TestSkinStore()
    {
        // The files stay in the struct with the ini, so a test can load the same skin again. The
        // result of the load is not checked here; tests using the struct assert that the store is
        // not empty.
        skin::test::makeTestSkin(ini, files);
        recorded.store.loadFromIni(ini, "", files);
    }
};

TEST(SkinDataTest, TheTestSkinLoadsWithEveryKindAndItsPictures)
{
    const std::string iniPath = skin::test::writeTestSkin(freshFolder("load"));
    RecordedStore recorded;
    SkinData& store = recorded.store;
    int loadEvents = 0;
    // The handler runs when the store is already filled, and once for the whole load, not once per
    // message.
    store.onLoadData = [&](tk::Persistent* sender) {
        EXPECT_EQ(sender, &store);
        EXPECT_FALSE(store.empty());
        ++loadEvents;
    };
    ASSERT_TRUE(store.loadFromFile(iniPath));

    EXPECT_FALSE(store.empty());
    EXPECT_FALSE(store.changeSkinDataProcess());
    EXPECT_EQ(loadEvents, 1);
    // These three messages frame a load, in this order. The last flag turns false from the second
    // message on; a failed load sends the same three with that flag still true.
    EXPECT_EQ(recorded.sent, (std::vector<Sent> { { msg::BeforeChangeSkinData, true, true },
                                                  { msg::ChangeSkinData, true, false },
                                                  { msg::AfterChangeSkinData, false, false } }));
    EXPECT_EQ(store.version.skinName, "Test skin");
    // The test skin holds one control and one object for each registered kind, so registering a
    // kind without adding it to the test skin fails here.
    EXPECT_EQ(store.controls().size(), controlKinds().size());
    EXPECT_EQ(store.objects().size(), objectKinds().size());
    EXPECT_EQ(store.pictureNames(), skin::test::testSkinPictureNames);
    ASSERT_EQ(store.pictures().size(), 4u);
    EXPECT_EQ(store.pictures()[1]->width(), 16);
    EXPECT_EQ(store.picture().width(), 16);
    EXPECT_EQ(store.mask().height(), 16);
    EXPECT_TRUE(store.inactivePicture().empty());
    EXPECT_EQ(store.frame.borderWidth, 3);
    EXPECT_EQ(store.frame.inactiveEffect, InactiveEffect::GrayScale);
    for (const ControlKind& kind : controlKinds()) {
        // In the test skin a control is named by the keyword of its kind, and an object by
        // "object" followed by the keyword, so the two don't collide.
        const ControlData* control = store.control(kind.keyword);
        ASSERT_NE(control, nullptr) << kind.keyword;
        EXPECT_EQ(controlKindOf(*control), kind.keyword);
    }
    for (const ObjectKind& kind : objectKinds())
        EXPECT_NE(store.object("object" + std::string(kind.keyword)), nullptr) << kind.keyword;
}

TEST(SkinDataTest, StoreThenLoadIsFieldEqualAndKeepsForeignSections)
{
    SkinData original;
    ASSERT_TRUE(original.loadFromFile(skin::test::writeTestSkin(freshFolder("original"))));

    // The target already holds a skin file with a section of its own.
    const std::filesystem::path target = freshFolder("stored");
    const std::string targetIni = (target / "skin.ini").string();
    {
        tk::MemIniFile existing(targetIni);
        existing.writeString("EDITOR", "lastopened", "yesterday");
        // A count left by another skin has to be replaced. Were 999 kept, the list would no longer
        // match the entries written.
        existing.writeString("SKINCONTROLS", "count", "999");
        existing.updateFile();
    }
    original.storeToDisk(targetIni);

    SkinData stored;
    ASSERT_TRUE(stored.loadFromFile(targetIni));
    expectSameSkin(original, stored);
    const tk::IniFile reread(targetIni);
    EXPECT_EQ(reread.readString("EDITOR", "lastopened", ""), "yesterday");
    // The source skin's own foreign section does not travel: the store keeps what it understands,
    // and foreign sections survive in the target file alone.
    EXPECT_EQ(reread.readString("TOOLS", "editor", ""), "");
    EXPECT_EQ(reread.readInteger("SKINCONTROLS", "count", 0), static_cast<int>(controlKinds().size()));

    // Saving over the test skin's own file keeps its foreign section too.
    const std::filesystem::path again = freshFolder("again");
    const std::string againIni = skin::test::writeTestSkin(again);
    // This time the target is a file that already holds [TOOLS], so that section must still be
    // there afterwards.
    stored.saveToFile(againIni);
    EXPECT_EQ(tk::IniFile(againIni).readString("TOOLS", "editor", ""), "made by code");
}

// A picture goes into the chosen folder under the file-name part of its name, made unique
// there (pictures with the same pixels share a file), and the stored ini names exactly those
// files, so the folder loads again to the same pictures.
TEST(SkinDataTest, PicturesAreStoredUnderNamesOfTheirOwnInTheChosenFolderAndLoadAgain)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    // A copy of the pictures as made, so the contents can be looked up by their plain names while
    // entries are added under the odd ones.
    const auto testFiles = files.files;
    // The names cover climbing out of the folder with either slash, an absolute path, a drive,
    // three that share a file name in different folders and case, one with no file name at all,
    // and one that meets the name of the skin's mask.
    const std::vector<std::pair<std::string, std::string>> pictures {
        { "..\\..\\up.bmp", "buttons.bmp" }, { "/elsewhere/absolute.bmp", "frame.bmp" },
        { "C:\\drive.bmp", "framemask.bmp" }, { "one/same.bmp", "buttons.bmp" }, { "two/SAME.bmp", "frame.bmp" },
        { "three/same.bmp", "buttons.bmp" }, { "..", "framemask.bmp" }, { "sub/mask.bmp", "frame.bmp" } };
    tk::StringList list;
    std::vector<std::string> storedNames;
    for (const auto& [name, content] : pictures) {
        list.add(name);
        storedNames.push_back(name);
        files.files[name] = testFiles.at(content);
    }
    ini.writeString("PICTURES", "picture", "sub/../../form.bmp");
    files.files["sub/../../form.bmp"] = testFiles.at(skin::test::testSkinFormPicture);
    writeIniStrings(ini, "PICTURES", "activepictures", list);

    SkinData store;
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    // Loading keeps the names just as the ini gives them; they are reduced when the skin is
    // stored.
    EXPECT_EQ(store.pictureNames(), storedNames);

    const std::filesystem::path folder = freshFolder("names");
    const std::string iniPath = (folder / "skin.ini").string();
    // The pictures are caught in memory, so their full paths can be listed, while the ini itself
    // goes to the disk and is read from there below.
    MemorySkinFiles written;
    store.storeToDisk(iniPath, written);
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : written.files)
        paths.push_back(path);
    // Appending an empty part gives the folder a trailing separator, so a file name can be added
    // directly.
    const std::string prefix = (folder / "").string();
    // Ten pictures give nine files, because two of those called same.bmp have equal pixels and
    // share one. The list is in byte order, which puts the capital S first.
    EXPECT_EQ(paths, (std::vector<std::string> { prefix + "SAME-2.bmp", prefix + "absolute.bmp", prefix + "activepictures6.bmp",
                                                 prefix + "drive.bmp", prefix + "form.bmp", prefix + "mask-2.bmp",
                                                 prefix + "mask.bmp", prefix + "same.bmp", prefix + "up.bmp" }));
    const tk::IniFile storedIni(iniPath);
    EXPECT_EQ(storedIni.readString("PICTURES", "picture", ""), "form.bmp");
    EXPECT_EQ(storedIni.readString("PICTURES", "mask", ""), "mask.bmp");
    // The default "-" shows that the key is present with an empty value and not left out.
    EXPECT_EQ(storedIni.readString("PICTURES", "inactivepicture", "-"), "");

    SkinData reloaded;
    ASSERT_TRUE(reloaded.loadFromIni(storedIni, prefix, written));
    // "two/SAME.bmp" differs from "one/same.bmp" in its pixels and in nothing but case in its
    // name, so it gets "-2"; "three/same.bmp" has the pixels of the first and reuses its file.
    // ".." leaves no file name and is named after the list and its number, 6. "sub/mask.bmp"
    // yields to the skin's own mask.
    EXPECT_EQ(reloaded.pictureNames(), (std::vector<std::string> { "up.bmp", "absolute.bmp", "drive.bmp", "same.bmp",
                                                                   "SAME-2.bmp", "same.bmp", "activepictures6.bmp",
                                                                   "mask-2.bmp" }));
    ASSERT_EQ(reloaded.pictures().size(), store.pictures().size());
    for (std::size_t i = 0; i < store.pictures().size(); ++i)
        EXPECT_TRUE(skin::test::samePixels(*store.pictures()[i], *reloaded.pictures()[i])) << i;
    EXPECT_TRUE(skin::test::samePixels(store.picture(), reloaded.picture()));
    EXPECT_TRUE(skin::test::samePixels(store.mask(), reloaded.mask()));
}

TEST(SkinDataTest, NoPictureIsStoredUnderTheNameOfTheIniFile)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    const auto testFiles = files.files;
    // The second name is the ini file's in another case, which is the same file on Windows.
    tk::StringList list;
    for (const auto& [name, content] : { std::pair { "skin.ini", "buttons.bmp" }, { "sub/SKIN.INI", "frame.bmp" } }) {
        list.add(name);
        files.files[name] = testFiles.at(content);
    }
    writeIniStrings(ini, "PICTURES", "activepictures", list);
    SkinData store;
    ASSERT_TRUE(store.loadFromIni(ini, "", files));

    const std::filesystem::path folder = freshFolder("iniName");
    const std::string iniPath = (folder / "skin.ini").string();
    store.storeToDisk(iniPath);
    const tk::IniFile storedIni(iniPath);
    tk::StringList stored;
    readIniStrings(storedIni, "PICTURES", "activepictures", stored);
    ASSERT_EQ(stored.count(), 2);
    // The ini file holds the name skin.ini, so the first picture becomes skin-2.ini. The second
    // collides with both of these when case is ignored and moves on to 3, keeping its own
    // capitals.
    EXPECT_EQ(stored[0], "skin-2.ini");
    EXPECT_EQ(stored[1], "SKIN-3.INI");

    SkinData reloaded;
    // Had a picture overwritten the ini, or the ini a picture, this load would fail or give other
    // pixels.
    ASSERT_TRUE(reloaded.loadFromFile(iniPath));
    ASSERT_EQ(reloaded.pictures().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(skin::test::samePixels(*store.pictures()[i], *reloaded.pictures()[i])) << i;
}

TEST(SkinDataTest, AFailedLoadFinishesTheProtocolOverAnEmptyStoreAndRaises)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*spoil)(tk::MemIniFile& ini, MemorySkinFiles& files);
    };
    // The cases fail at different points: a file that is absent, a file that can't be decoded, and
    // values that can't be converted in the form's section and in a control's. All must end in the
    // same state.
    const Case cases[] = {
        { "missing numbered picture", [](tk::MemIniFile&, MemorySkinFiles& files) { files.files.erase("frame.bmp"); } },
        { "missing mask", [](tk::MemIniFile&, MemorySkinFiles& files) { files.files.erase("mask.bmp"); } },
        { "corrupt picture", [](tk::MemIniFile&, MemorySkinFiles& files) { files.files["buttons.bmp"] = { 'B', 'M', 1, 2 }; } },
        { "malformed form point", [](tk::MemIniFile& ini, MemorySkinFiles&) { ini.writeString("FORMINFO", "captionrect", "1,2,x"); } },
        { "malformed control rect", [](tk::MemIniFile& ini, MemorySkinFiles&) { ini.writeString("listview", "skinrect", ",,,"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tk::MemIniFile ini;
        MemorySkinFiles files;
        skin::test::makeTestSkin(ini, files);
        RecordedStore recorded;
        // A good skin is loaded first, so the failing load has something to discard; on a fresh
        // store the checks for emptiness would prove little.
        ASSERT_TRUE(recorded.store.loadFromIni(ini, "", files));
        recorded.sent.clear();

        c.spoil(ini, files);
        EXPECT_THROW(recorded.store.loadFromIni(ini, "", files), tk::Exception);
        // Listeners get all three messages although the load raises, so whoever suspended work on
        // the first one also gets the last.
        EXPECT_EQ(recorded.sent, (std::vector<Sent> { { msg::BeforeChangeSkinData, true, true },
                                                      { msg::ChangeSkinData, true, true },
                                                      { msg::AfterChangeSkinData, false, true } }));
        const SkinData& store = recorded.store;
        // Neither the previous skin nor the part read before the failure remains.
        EXPECT_TRUE(store.empty());
        EXPECT_FALSE(store.changeSkinDataProcess());
        EXPECT_TRUE(store.pictures().empty());
        EXPECT_TRUE(store.pictureNames().empty());
        EXPECT_TRUE(store.controls().empty());
        EXPECT_TRUE(store.objects().empty());
        EXPECT_TRUE(store.picture().empty());
        EXPECT_TRUE(store.mask().empty());
    }
}

TEST(SkinDataTest, AFileThatIsNoSkinChangesNothingAndSendsNothing)
{
    const std::filesystem::path folder = freshFolder("noskin");
    const std::string iniPath = skin::test::writeTestSkin(folder);
    RecordedStore recorded;
    ASSERT_TRUE(recorded.store.loadFromFile(iniPath));
    recorded.sent.clear();

    // A required section that is only a header does not count in a file.
    tk::StringList lines;
    // The file is edited as text because the header has to stay while its keys go; erasing the
    // section would remove both.
    lines.loadFromFile(iniPath);
    tk::StringList spoiled;
    bool skipping = false;
    for (int i = 0; i < lines.count(); ++i) {
        // Any header ends the skipping, and this comes before the line is added, so the next
        // section is kept in full.
        if (!lines[i].empty() && lines[i][0] == '[')
            skipping = false;
        if (!skipping)
            spoiled.add(lines[i]);
        // Tested after the line was added, so the header itself stays and just the lines below it
        // are dropped.
        if (lines[i] == "[SKINCONTROLS]")
            skipping = true;
    }
    spoiled.saveToFile(iniPath);
    // A file that is no skin is answered with false and not with an exception, and it is
    // recognised before anything is discarded.
    EXPECT_FALSE(recorded.store.loadFromFile(iniPath));

    tk::MemIniFile noVersion;
    MemorySkinFiles files;
    skin::test::makeTestSkin(noVersion, files);
    noVersion.eraseSection("VERSION");
    EXPECT_FALSE(recorded.store.loadFromIni(noVersion, "", files));

    // Unlike a failed load, a refused one sends no message and leaves the skin of the first load
    // in place.
    EXPECT_TRUE(recorded.sent.empty());
    EXPECT_FALSE(recorded.store.empty());
    EXPECT_EQ(recorded.store.controls().size(), controlKinds().size());
}

TEST(SkinDataTest, EntryListsAreBoundedByTheKeysPresentAndSkipUnknownKinds)
{
    tk::MemIniFile ini;
    // These sections must exist for the ini to count as a skin; the key "x" merely keeps them from
    // being empty.
    for (const char* section : { "VERSION", "PICTURES", "FORMINFO" })
        ini.writeString(section, "x", "1");
    // Three of the six entries survive: 0, 4 and 900. "nokind" is unknown, "edit" has no colon and
    // so no kind, and "third:button:x" asks for the kind "button:x". Looping up to the count
    // instead of over the keys would take over two thousand million steps.
    writeKeys(ini, "SKINCONTROLS",
              { { "count", "2147483647" }, { "0", "first:button" }, { "1", "second:nokind" }, { "2", "edit" },
                { "3", "third:button:x" }, { "4", "first:edit" }, { "900", "late:slider" } });
    // Entries after a gap count as well, in the order of their numbers; those at or beyond
    // the count do not.
    writeKeys(ini, "SKINOBJECTS", { { "count", "4" }, { "3", "last:caption" }, { "0", "first:button" },
                                    { "4", "beyond:button" } });
    ini.writeString("first", "skinrect", "1,2,3,4");

    SkinData store;
    ASSERT_TRUE(store.loadFromIni(ini, "", MemorySkinFiles()));
    // The second "first" is kept in the list although a lookup by name does not reach it.
    ASSERT_EQ(store.controls().size(), 3u);
    EXPECT_EQ(controlKindOf(*store.controls()[0]), "button");
    EXPECT_EQ(controlKindOf(*store.controls()[1]), "edit");
    EXPECT_EQ(store.controls()[2]->idName, "late");
    // The first of two equal names wins; names compare case-sensitively.
    EXPECT_EQ(store.controlIndex("first"), 0);
    EXPECT_EQ(store.controlIndex("First"), -1);
    // An empty name finds nothing, so a reference left blank is the same as an unknown one.
    EXPECT_EQ(store.controlIndex(""), -1);
    ASSERT_EQ(store.objects().size(), 2u);
    EXPECT_EQ(store.objectIndex("first"), 0);
    EXPECT_EQ(store.objectIndex("last"), 1);
    // The object and the control of one name read the same section.
    EXPECT_EQ(store.controls()[0]->skinRect, (tk::Rect { 1, 2, 3, 4 }));
    EXPECT_EQ(store.objects()[0]->skinRect, (tk::Rect { 1, 2, 3, 4 }));
    EXPECT_TRUE(store.pictures().empty());
}

// An object and controls whose names differ in case only read one section, and so does a
// control named like a section of the store's own; a save writes each section once with the
// keys of all of them, and every field comes back.
TEST(SkinDataTest, DescriptionsThatShareASectionKeepEveryFieldThroughASave)
{
    tk::MemIniFile ini;
    for (const char* section : { "PICTURES", "FORMINFO" })
        ini.writeString(section, "x", "1");
    writeKeys(ini, "VERSION", { { "skinname", "Shared" }, { "fontname", "Courier" } });
    writeKeys(ini, "SKINOBJECTS", { { "count", "1" }, { "0", "close:stdbutton" } });
    // "close" and "Close" are two controls but one ini section, and "version" names the section
    // the store uses for itself.
    writeKeys(ini, "SKINCONTROLS", { { "count", "3" }, { "0", "close:button" }, { "1", "Close:panel" },
                                     { "2", "version:label" } });
    // The keys belong to different readers: the hint, command and rectangles to the standard
    // button, the font height and morphing to the button, the alignment to the panel. Each
    // description picks out its own.
    writeKeys(ini, "close", { { "hint", "Close" }, { "command", "cmclose" }, { "downrect", "1,2,3,4" },
                              { "activeskinrect", "5,6,7,8" }, { "fontheight", "20" }, { "alignment", "taleftjustify" },
                              { "morphing", "1" } });

    SkinData store;
    ASSERT_TRUE(store.loadFromIni(ini, "", MemorySkinFiles()));
    tk::MemIniFile written;
    // Written into an empty ini, so what the next load finds came from the store. A description
    // that cleared its section before writing would wipe out the keys of those written before it.
    store.writeSkinToIni(written);
    SkinData reloaded;
    ASSERT_TRUE(reloaded.loadFromIni(written, "", MemorySkinFiles()));
    expectSameSkin(store, reloaded);

    const auto* close = dynamic_cast<const StdButtonObjectData*>(reloaded.object("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->hint, "Close");
    EXPECT_EQ(close->command, StdCommand::Close);
    EXPECT_EQ(close->downRect, (tk::Rect { 1, 2, 3, 4 }));
    EXPECT_EQ(close->activeSkinRect, (tk::Rect { 5, 6, 7, 8 }));
    // Controls are found by exact case, so this and the lookup of "Close" below give two different
    // objects.
    const auto* button = dynamic_cast<const ButtonControlData*>(reloaded.control("close"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->font.height, 20);
    EXPECT_TRUE(button->morphing);
    const auto* panel = dynamic_cast<const PanelControlData*>(reloaded.control("Close"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->alignment, tk::Alignment::Left);
    const auto* label = dynamic_cast<const LabelControlData*>(reloaded.control("version"));
    ASSERT_NE(label, nullptr);
    // The label reads its font from the keys of [VERSION], and the last check shows that writing
    // the label did not cost the store its skin name.
    EXPECT_EQ(label->font.name, "Courier");
    EXPECT_EQ(reloaded.version.skinName, "Shared");
}

TEST(SkinDataTest, FormInfoCorrections)
{
    // Loads a skin that is little more than a form. The corners at x = 5 and 95 and y = 95 lie
    // outside the client rectangle of 10 to 90 on purpose, and each case edits the ini before the
    // load.
    const auto load = [](void (*edit)(tk::MemIniFile&)) {
        tk::MemIniFile ini;
        for (const char* section : { "VERSION", "PICTURES", "SKINOBJECTS", "SKINCONTROLS" })
            ini.writeString(section, "x", "1");
        writeKeys(ini, "FORMINFO",
                  { { "clientrect", "10,10,90,90" }, { "lefttoppoint", "5,20" }, { "righttoppoint", "95,20" },
                    { "leftbottompoint", "5,95" }, { "rightbottompoint", "95,95" },
                    { "hittestlefttoppoint", "0,5" }, { "hittestrighttoppoint", "7,8" } });
        edit(ini);
        MemorySkinFiles files;
        files.files = skin::test::testSkinPictures();
        auto store = std::make_unique<SkinData>();
        store->loadFromIni(ini, "", files);
        return store;
    };
    // With a mask: the mask area is the client rectangle, a hit-test corner at 0 is the
    // picture's corner (taken before the corners are pulled into the client rectangle).
    auto masked = load([](tk::MemIniFile& ini) { ini.writeString("PICTURES", "mask", "mask.bmp"); });
    EXPECT_EQ(masked->frame.maskRectArea, (tk::Rect { 10, 10, 90, 90 }));
    // The 0 in (0, 5) makes the whole point the picture's corner as the ini gives it, (5, 20).
    // Taken after the corner was pulled in, it would be (10, 20).
    EXPECT_EQ(masked->frame.hitTestLeftTopPoint, (tk::Point { 5, 20 }));
    EXPECT_EQ(masked->frame.hitTestRightTopPoint, (tk::Point { 7, 8 }));
    EXPECT_EQ(masked->frame.leftTopPoint, (tk::Point { 10, 20 }));
    // Both coordinates move: (95, 95) is cut back to the client rectangle's right and bottom edge.
    EXPECT_EQ(masked->frame.rightBottomPoint, (tk::Point { 90, 90 }));
    // A mask area is grown to hold the client rectangle.
    auto grown = load([](tk::MemIniFile& ini) {
        ini.writeString("PICTURES", "mask", "mask.bmp");
        ini.writeString("FORMINFO", "maskrectarea", "20,0,50,95");
    });
    // Each side goes to the outer of the two: left from 20 to 10 and right from 50 to 90, while
    // top 0 and bottom 95 already lie beyond the client rectangle.
    EXPECT_EQ(grown->frame.maskRectArea, (tk::Rect { 10, 0, 90, 95 }));
    // Without a mask nothing is corrected but the corners.
    auto plain = load([](tk::MemIniFile&) { });
    EXPECT_EQ(plain->frame.maskRectArea, tk::Rect {});
    EXPECT_EQ(plain->frame.hitTestLeftTopPoint, (tk::Point { 0, 5 }));
    // A frame without a stretchable middle keeps its corners.
    auto fixed = load([](tk::MemIniFile& ini) { ini.writeString("FORMINFO", "rightbottompoint", "5,95"); });
    // With the right bottom corner at x = 5, level with the left ones, no width is left to
    // stretch, so the corners stay at 5 and 95 even outside the client rectangle.
    EXPECT_EQ(fixed->frame.leftTopPoint, (tk::Point { 5, 20 }));
    EXPECT_EQ(fixed->frame.rightTopPoint, (tk::Point { 95, 20 }));
}

TEST(SkinDataTest, ClearingAndNumberedPictures)
{
    TestSkinStore loaded;
    RecordedStore& recorded = loaded.recorded;
    SkinData& store = recorded.store;
    ASSERT_FALSE(store.empty());

    // The picture is read from the full path but listed under its file name. The lambda is called
    // on the spot to build the one-file source.
    store.addBitmap("some/folder/mask.bmp", [&] {
        MemorySkinFiles extra;
        extra.files["some/folder/mask.bmp"] = loaded.files.files["mask.bmp"];
        return extra;
    }());
    ASSERT_EQ(store.pictureNames().size(), 5u);
    EXPECT_EQ(store.pictureNames().back(), "mask.bmp");
    // Deleting moves the later pictures down by one, so any stored picture number above the
    // deleted one now means another picture. Names, pictures and plain pointers have to move
    // together.
    store.deleteBitmap(0);
    EXPECT_EQ(store.pictureNames().front(), "frame.bmp");
    EXPECT_EQ(store.pictures().size(), 4u);
    EXPECT_EQ(store.picturePointers()[0], store.pictures()[0].get());

    recorded.sent.clear();
    store.clearSkin();
    // Clearing a store that is already empty still sends its three messages, hence the doubled
    // sequence below.
    store.clearSkin();
    EXPECT_TRUE(store.empty());
    EXPECT_TRUE(store.controls().empty());
    EXPECT_EQ(store.layerFrame.pictureIndex, -1);
    std::vector<unsigned> twice = changeProtocol;
    twice.insert(twice.end(), changeProtocol.begin(), changeProtocol.end());
    EXPECT_EQ(skin::test::messagesOf(recorded.sent), twice);

    recorded.sent.clear();
    // In builder mode neither a load nor a clear tells anyone, though both still do their work.
    store.setBuilderMode(true);
    ASSERT_TRUE(store.loadFromIni(loaded.ini, "", loaded.files));
    store.clearSkin();
    EXPECT_TRUE(recorded.sent.empty());
}

TEST(SkinDataTest, DeletingAPictureOutsideTheListRaisesAndDeletesNothing)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    SkinData store;
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    // The list has four pictures, so -1 and 4 are the nearest numbers outside it.
    for (int index : { -1, 4 })
        EXPECT_THROW(store.deleteBitmap(index), tk::ListError) << index;
    EXPECT_EQ(store.pictureNames(), skin::test::testSkinPictureNames);
}

// The values of every key of an ini, by "section.key".
std::map<std::string, std::string> iniValues(const tk::MemIniFile& ini)
{
    tk::StringList lines;
    ini.getStrings(lines);
    std::map<std::string, std::string> values;
    std::string section;
    for (int i = 0; i < lines.count(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line.front() == '[') {
            // Takes the name between the brackets, so the line must also end with one.
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // Split at the first "=", so a value may contain more of them; lines without any are
        // passed over.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[section + "." + line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

TEST(SkinDataTest, AGlobalFontChangeReachesTheTextFontsOfTheTextKindsOnly)
{
    TestSkinStore loaded;
    RecordedStore& recorded = loaded.recorded;
    SkinData& store = recorded.store;
    ASSERT_FALSE(store.empty());
    const int buttonHeight = static_cast<ButtonControlData*>(store.control("button"))->font.height;
    tk::MemIniFile before;
    // The whole skin is written out before and after, and the comparison of the two shows each
    // field the change touched, including those no one thought of.
    store.writeSkinToIni(before);
    recorded.sent.clear();

    // The second argument is added to each height and does not replace it, as the button's font
    // shows below.
    store.globalChangeFont("Шрифт", 2);

    EXPECT_EQ(static_cast<ButtonControlData*>(store.control("button"))->font.height, buttonHeight + 2);
    EXPECT_TRUE(recorded.sent.empty());
    tk::MemIniFile after;
    store.writeSkinToIni(after);
    const auto old = iniValues(before);
    std::set<std::string> changed;
    // Looking up with at() raises if the second ini has a key the first lacked, so a font change
    // that introduces new keys fails the test too.
    for (const auto& [key, value] : iniValues(after))
        if (old.at(key) != value)
            changed.insert(key);
    std::set<std::string> expected;
    // A prefix stands before the key and not the section: "grid" with "fixed" expects
    // grid.fixedfontname and grid.fixedfontheight.
    const auto font = [&](const std::string& section, const std::string& prefix = "") {
        expected.insert(section + "." + prefix + "fontname");
        expected.insert(section + "." + prefix + "fontheight");
    };
    for (const char* control : { "treeview", "listview", "richedit", "tab", "grid", "appmenu", "combobox", "listbox",
                                 "checklistbox", "spinedit", "edit", "memo", "stdlabel", "label", "gauge", "button",
                                 "menubutton", "checkradio", "panel", "expanel" })
        font(control);
    font("grid", "fixed");
    font("listbox", "caption");
    font("checklistbox", "caption");
    for (const char* object : { "objectmenuitem", "objectmainmenubaritem", "objectcaption" })
        font(object);
    font("HINTWINDOW");
    // Equal sets work both ways: each listed font has changed, and nothing outside the list has.
    EXPECT_EQ(changed, expected);
}

// A store with a recorder that notes the messages of setting changes.
struct SettingsStore : RecordedStore {
    std::vector<unsigned> messages() const { return skin::test::messagesOf(sent); }
};

TEST(SkinDataTest, SettingsThatFormsFollowTellThemOfAChangeOnly)
{
    struct Case {
        const char* what;
        // Pointers to members let one loop run the same steps over settings that differ in their
        // functions and message alone.
        void (SkinData::*set)(bool);
        bool (SkinData::*get)() const;
        unsigned message;
    };
    const Case cases[] {
        { "skinnable form", &SkinData::setSkinnableForm, &SkinData::skinnableForm, msg::SkinnableFormChanged },
        { "layered borders", &SkinData::setShowLayeredBorders, &SkinData::showLayeredBorders, msg::LayeredBordersChanged },
        { "aero blur", &SkinData::setAeroBlurEnabled, &SkinData::aeroBlurEnabled, msg::AeroBlurChanged },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore recorded;
        SkinData& store = recorded.store;
        // The settings start as true, so assigning true is no change and must stay silent.
        EXPECT_TRUE((store.*c.get)());
        (store.*c.set)(true);
        EXPECT_TRUE(recorded.sent.empty());
        (store.*c.set)(false);
        EXPECT_FALSE((store.*c.get)());
        EXPECT_EQ(recorded.messages(), std::vector<unsigned> { c.message });
        // While designed or read from a layout the value changes silently.
        recorded.sent.clear();
        // The flags are raised one at a time, so each of the two states is shown to silence the
        // store by itself. The value is still taken over in both.
        store.setDesigning(true);
        (store.*c.set)(true);
        store.setDesigning(false);
        store.setState(tk::ComponentState::Reading, true);
        (store.*c.set)(false);
        store.setState(tk::ComponentState::Reading, false);
        EXPECT_FALSE((store.*c.get)());
        EXPECT_TRUE(recorded.sent.empty());
    }

    // The texts are announced on every assignment, unless designed.
    SettingsStore recorded;
    ResourceStrings texts;
    recorded.store.setResourceStrData(&texts);
    // The same object is assigned again, because its texts may have changed since and the store
    // can't tell.
    recorded.store.setResourceStrData(&texts);
    EXPECT_EQ(recorded.messages(), (std::vector<unsigned> { msg::ResourceStringsChanged, msg::ResourceStringsChanged }));
    // The texts are declared after the store and therefore destroyed before it, so they are
    // detached first.
    recorded.store.setResourceStrData(nullptr);
}

// A stored skin holding the test skin under the given name.
void storeTestSkin(CompressedStoredSkin& stored, const std::string& skinName)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    ini.writeString("VERSION", "skinname", skinName);
    SkinData source;
    // A failed assertion leaves this helper and not the test that called it, which then goes on
    // with an empty stored skin.
    ASSERT_TRUE(source.loadFromIni(ini, "", files));
    stored.loadFromSkinData(source);
}

TEST(SkinDataTest, TheSkinIndexLoadsAnItemOfTheSkinListAndIgnoresOthers)
{
    CompressedSkinList list;
    for (const char* name : { "первый", "второй" })
        storeTestSkin(static_cast<SkinListItem*>(list.skins().add())->skin(), name);

    SettingsStore recorded;
    SkinData& store = recorded.store;
    // Without a list the index is only kept.
    store.setSkinIndex(5);
    EXPECT_EQ(store.skinIndex(), 5);
    store.setSkinIndex(1);
    EXPECT_TRUE(store.empty());
    EXPECT_TRUE(recorded.sent.empty());

    // Assigning the list loads the item at the index already kept, 1, which is the second name.
    store.setSkinList(&list);
    EXPECT_EQ(store.version.skinName, "второй");
    recorded.sent.clear();
    // The index 1 is the current one, 2 lies past the end of a list of two, and -1 before its
    // start. None of them loads anything or moves the index.
    for (int ignored : { 1, 2, -1 }) {
        store.setSkinIndex(ignored);
        EXPECT_EQ(store.skinIndex(), 1) << ignored;
    }
    EXPECT_TRUE(recorded.sent.empty());
    store.setSkinIndex(0);
    EXPECT_EQ(store.version.skinName, "первый");
    EXPECT_EQ(recorded.messages(), changeProtocol);

    // A designed store keeps the index and loads nothing.
    store.setDesigning(true);
    // The index is now 1 while the loaded skin is still that of item 0; a designed store lets the
    // two differ.
    store.setSkinIndex(1);
    EXPECT_EQ(store.skinIndex(), 1);
    EXPECT_EQ(store.version.skinName, "первый");
    store.setDesigning(false);

    // A removed list is forgotten.
    tk::Component owner;
    // The list is deleted while the store still refers to it, so the store has to drop its pointer
    // when told of the removal.
    auto* owned = new CompressedSkinList(&owner);
    store.setSkinList(owned);
    delete owned;
    EXPECT_EQ(store.skinList(), nullptr);
    store.setSkinList(nullptr);
}

TEST(SkinDataTest, ALayoutKeepsTheSettingsAndLoadsTheStoredSkin)
{
    // The reader creates components from the class names in the text, so the classes must be
    // registered before the layout is read.
    registerSkinDataClasses();
    tk::Component root;
    root.setName("Root");
    // The components belong to the root, which destroys them at the end of the test; nothing here
    // deletes them.
    auto* stored = new CompressedStoredSkin(&root);
    stored->setName("Stored");
    storeTestSkin(*stored, "Кожа");
    stored->setDescription("Тестовая кожа");
    auto* texts = new ResourceStrings(&root);
    texts->setName("Texts");
    auto* store = new SkinData(&root);
    store->setName("Store");
    store->setMessageSink([](unsigned) { });
    // Assigning the stored skin also loads it, which is what the comparison with the read store
    // relies on further down.
    store->setCompressedStoredSkin(stored);
    store->setResourceStrData(texts);
    store->setSkinnableForm(false);
    store->setAnimationForAllWindows(true);
    store->setDlgListViewItemSkinDataName("список");
    store->setSystemColorHooks({ SystemColorHook::Window });
    store->setChangeSystemColors(false);
    store->setSkinIndex(3);
    // The settings above were chosen to differ from their start values, so that they appear in the
    // text; a start value would come back even if it were never written.
    const std::string text = tk::componentToText(root);
    // Settings at their start values are not written.
    EXPECT_EQ(text.find("ShowLayeredBorders"), std::string::npos) << text;
    EXPECT_EQ(text.find("DlgTreeViewItemSkinDataName"), std::string::npos) << text;
    EXPECT_NE(text.find("object Store: TbsSkinData"), std::string::npos) << text;
    EXPECT_NE(text.find("SystemColorHooks = [bsschWindow]"), std::string::npos) << text;
    EXPECT_NE(text.find("CompressedData = {"), std::string::npos) << text;

    tk::Component read;
    tk::componentFromText(text, &read);
    auto* readStore = dynamic_cast<SkinData*>(read.findComponent("Store"));
    ASSERT_NE(readStore, nullptr);
    // References are stored by name and must resolve to the components just read, not to the
    // originals under the first root.
    EXPECT_EQ(readStore->compressedStoredSkin(), read.findComponent("Stored"));
    EXPECT_EQ(readStore->resourceStrData(), read.findComponent("Texts"));
    EXPECT_EQ(readStore->compressedStoredSkin()->description(), "Тестовая кожа");
    EXPECT_FALSE(readStore->skinnableForm());
    EXPECT_TRUE(readStore->showLayeredBorders());
    EXPECT_TRUE(readStore->animationForAllWindows());
    EXPECT_EQ(readStore->dlgListViewItemSkinDataName(), "список");
    // This setting was left out of the text, so a fresh store's start value has to supply it.
    EXPECT_EQ(readStore->dlgTreeViewItemSkinDataName(), "listbox");
    EXPECT_EQ(readStore->systemColorHooks(), SystemColorHooks { SystemColorHook::Window });
    EXPECT_EQ(readStore->skinIndex(), 3);
    // The stored skin was loaded once its reference was read.
    ASSERT_FALSE(readStore->empty());
    expectSameSkin(*store, *readStore);
    EXPECT_EQ(readStore->version.skinName, "Кожа");

    // A removed stored skin or text list is forgotten without a reload.
    delete read.findComponent("Stored");
    delete read.findComponent("Texts");
    EXPECT_EQ(readStore->compressedStoredSkin(), nullptr);
    EXPECT_EQ(readStore->resourceStrData(), nullptr);
    EXPECT_FALSE(readStore->empty());
}

// The test skin with plain colours for the four colours a store can serve.
void makeColoredSkin(tk::MemIniFile& ini, MemorySkinFiles& files)
{
    skin::test::makeTestSkin(ini, files);
    ini.writeInteger("SKINCOLORS", "chighlight", tk::rgb(10, 20, 30));
    ini.writeInteger("SKINCOLORS", "chighlighttext", tk::rgb(40, 50, 60));
    ini.writeInteger("SKINCOLORS", "cwindow", tk::rgb(70, 80, 90));
    ini.writeInteger("SKINCOLORS", "cwindowtext", tk::rgb(1, 2, 3));
}

TEST(SkinDataTest, ALoadedStoreServesTheSystemColoursOfItsGroups)
{
    // The system's own colours, asked for past any serving store so that they can be compared
    // later. The low byte of the colour constant is the index wanted here.
    const tk::Color highlight = tk::realSystemColor(tk::colors::Highlight & 0xFF);
    const tk::Color window = tk::realSystemColor(tk::colors::Window & 0xFF);
    const tk::Color face = tk::realSystemColor(tk::colors::BtnFace & 0xFF);
    tk::MemIniFile ini;
    MemorySkinFiles files;
    makeColoredSkin(ini, files);

    auto store = std::make_unique<SkinData>();
    store->setChangeSystemColors(true);
    // The setting alone is not enough: with no skin loaded there are no colours to serve.
    EXPECT_FALSE(store->servesSystemColors());
    // While a skin is read the store answers nothing, and serves from the end of the load.
    std::vector<tk::Color> duringLoad;
    // Samples the colour at the moment of each message, since looking after the load could not
    // show when the change took place.
    store->setMessageSink([&](unsigned) { duringLoad.push_back(tk::colorToRgb(tk::colors::Highlight)); });
    ASSERT_TRUE(store->loadFromIni(ini, "", files));
    // At the first message the system's colour is still in force; from the second on the skin's
    // is, so listeners that repaint then already get the new colours.
    EXPECT_EQ(duringLoad, (std::vector<tk::Color> { highlight, tk::rgb(10, 20, 30), tk::rgb(10, 20, 30) }));
    EXPECT_TRUE(store->servesSystemColors());
    EXPECT_EQ(tk::colorToRgb(tk::colors::Highlight), tk::rgb(10, 20, 30));
    EXPECT_EQ(tk::colorToRgb(tk::colors::HighlightText), tk::rgb(40, 50, 60));
    // Without an explicit choice the highlight group is served and the window group is not,
    // although the skin has a colour for both.
    EXPECT_EQ(tk::colorToRgb(tk::colors::Window), window);
    EXPECT_EQ(tk::colorToRgb(tk::colors::BtnFace), face);
    // A new choice of groups replaces the old one and takes effect at once, without another load.
    store->setSystemColorHooks({ SystemColorHook::Window });
    EXPECT_EQ(tk::colorToRgb(tk::colors::Highlight), highlight);
    EXPECT_EQ(tk::colorToRgb(tk::colors::Window), tk::rgb(70, 80, 90));
    EXPECT_EQ(tk::colorToRgb(tk::colors::WindowText), tk::rgb(1, 2, 3));

    // One store serves at a time.
    SkinData second;
    second.setMessageSink([](unsigned) { });
    ASSERT_TRUE(second.loadFromIni(ini, "", files));
    // The second store has a skin and the setting, but the place is taken; it does not push out
    // the store that serves.
    second.setChangeSystemColors(true);
    EXPECT_FALSE(second.servesSystemColors());
    EXPECT_TRUE(store->servesSystemColors());

    // Clearing the skin ends the service; the next load takes it up again.
    store->clearSkin();
    EXPECT_FALSE(store->servesSystemColors());
    EXPECT_EQ(tk::colorToRgb(tk::colors::Window), window);
    ASSERT_TRUE(store->loadFromIni(ini, "", files));
    EXPECT_TRUE(store->servesSystemColors());
    store->setChangeSystemColors(false);
    // The place stays free: the second store, loaded and enabled, does not step in when the first
    // one gives up.
    EXPECT_EQ(tk::systemColorSource(), nullptr);

    // The default skin colours are system colours themselves: they resolve to the system's.
    ini.eraseSection("SKINCOLORS");
    store->setSystemColorHooks({ SystemColorHook::Window, SystemColorHook::HighLight });
    store->setChangeSystemColors(true);
    ASSERT_TRUE(store->loadFromIni(ini, "", files));
    EXPECT_TRUE(store->servesSystemColors());
    // The colour the store finds in its skin is the very system colour asked for. It has to be
    // resolved against the real system colour, or the question would come back to the store.
    EXPECT_EQ(tk::colorToRgb(tk::colors::Highlight), highlight);
    EXPECT_EQ(tk::colorToRgb(tk::colors::Window), window);

    // A store that goes away while serving ends the service.
    store.reset();
    EXPECT_EQ(tk::systemColorSource(), nullptr);
}

} // namespace
} // namespace skin
