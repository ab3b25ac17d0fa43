/*
 * Checks how the skin store loads, saves and clears a skin and what it tells its listeners
 * meanwhile. Most tests build the test skin on disk or in memory, load it and read the store; some
 * spoil the source first, or save the store and load the result into a second one. Each change of
 * the store is framed by three messages, and RecordedStore notes for each of them the state the
 * store was in at that moment. A load can end in three ways: it succeeds, it returns false and
 * leaves the old skin alone, or it raises and leaves the store empty.
 */
#include "TestSkin.h"

#include "TestFolder.h"
#include "skin/graphics/SkinData.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skin {
namespace {

using skintest::MemorySkinFiles;

// A message the store sent, with whether it was changing and empty at that moment.
struct Sent {
    // The sink gets this number alone; the two flags below are asked from the store while the
    // message is being sent.
    unsigned message;
    bool changing;
    bool empty;
    bool operator==(const Sent&) const = default;
};

// A store that writes down each message it sends. The sink holds the address of this object, so it
// must not be copied or moved once it is built.
struct RecordedStore {
    SkinData store;
    std::vector<Sent> sent;
    RecordedStore()
    {
        store.setMessageSink([this](unsigned message) {
            sent.push_back({ message, store.changeSkinDataProcess(), store.empty() });
        });
    }
};

// Removes whatever an earlier run left under this name, so that old files cannot pass for new
// ones. The tests here use a different name for each folder.
std::filesystem::path freshFolder(const std::string& name)
{
    const std::filesystem::path folder = testsupport::testFolder() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The sizes are compared first, so that the loops stay inside both bitmaps.
bool samePixels(const Bitmap& a, const Bitmap& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Compares two stores part by part. Names and counts are asserted before the loops, because these
// run over the entries of a and use the same index in b. A failed ASSERT ends this helper but not
// the test that called it.
void expectSameSkin(const SkinData& a, const SkinData& b)
{
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.pictureName, b.pictureName);
    EXPECT_EQ(a.maskName, b.maskName);
    EXPECT_TRUE(samePixels(a.picture(), b.picture()));
    EXPECT_TRUE(samePixels(a.mask(), b.mask()));
    ASSERT_EQ(a.pictureNames(), b.pictureNames());
    for (std::size_t i = 0; i < a.pictures().size(); ++i)
        EXPECT_TRUE(samePixels(*a.pictures()[i], *b.pictures()[i])) << a.pictureNames()[i];
    EXPECT_TRUE(a.popupWindow.sameFields(b.popupWindow));
    EXPECT_TRUE(a.layerFrame.sameFields(b.layerFrame));
    EXPECT_TRUE(a.hintWindow.sameFields(b.hintWindow));
    EXPECT_TRUE(a.skinColors.sameFields(b.skinColors));
    ASSERT_EQ(a.objects().size(), b.objects().size());
    for (std::size_t i = 0; i < a.objects().size(); ++i) {
        const ObjectData& x = *a.objects()[i];
        const ObjectData& y = *b.objects()[i];
        // The kind is asserted before the fields, so that two entries of different kinds end the
        // comparison here.
        ASSERT_EQ(objectKindOf(x), objectKindOf(y));
        EXPECT_EQ(x.idName, y.idName);
        EXPECT_TRUE(x.sameFields(y)) << x.idName;
    }
    ASSERT_EQ(a.controls().size(), b.controls().size());
    for (std::size_t i = 0; i < a.controls().size(); ++i) {
        const ControlData& x = *a.controls()[i];
        const ControlData& y = *b.controls()[i];
        ASSERT_EQ(controlKindOf(x), controlKindOf(y));
        EXPECT_EQ(x.idName, y.idName);
        EXPECT_TRUE(x.sameFields(y)) << x.idName;
    }
}

// Writes the keys of a section in order.
void writeKeys(tk::MemIniFile& ini, std::string_view section,
               std::initializer_list<std::pair<std::string_view, std::string_view>> keys)
{
    for (const auto& [key, value] : keys)
        ini.writeString(section, key, value);
}

// The messages of one change, in the order in which they must be sent.
const std::vector<unsigned> protocol { msg::BeforeChangeSkinData, msg::ChangeSkinData, msg::AfterChangeSkinData };

// Drops the two flags, for tests where the order alone matters.
std::vector<unsigned> messagesOf(const std::vector<Sent>& sent)
{
    std::vector<unsigned> messages;
    for (const Sent& s : sent)
        messages.push_back(s.message);
    return messages;
}

TEST(SkinDataTest, TheTestSkinLoadsWithEveryKindAndItsPictures)
{
    const std::string iniPath = skintest::writeTestSkin(freshFolder("load"));
    RecordedStore recorded;
    SkinData& store = recorded.store;
    int loadEvents = 0;
    // The event must come with the data already in place, and once for the whole load.
    store.onLoadData = [&](tk::Persistent* sender) {
        EXPECT_EQ(sender, &store);
        EXPECT_FALSE(store.empty());
        ++loadEvents;
    };
    ASSERT_TRUE(store.loadFromFile(iniPath));

    EXPECT_FALSE(store.empty());
    EXPECT_FALSE(store.changeSkinDataProcess());
    EXPECT_EQ(loadEvents, 1);
    // The store is empty when the change is announced, filled at the second message while the
    // change is still under way, and the change has ended by the third.
    EXPECT_EQ(recorded.sent, (std::vector<Sent> { { msg::BeforeChangeSkinData, true, true },
                                                  { msg::ChangeSkinData, true, false },
                                                  { msg::AfterChangeSkinData, false, false } }));
    EXPECT_EQ(store.version.skinName, "Test skin");
    // The test skin has one control and one object of every kind, so a kind that fails to load
    // shows up in these counts.
    EXPECT_EQ(store.controls().size(), controlKinds().size());
    EXPECT_EQ(store.objects().size(), objectKinds().size());
    EXPECT_EQ(store.pictureNames(), skintest::testSkinPictureNames);
    // The numbered pictures alone; the form's picture and the mask are held apart and checked
    // below.
    ASSERT_EQ(store.pictures().size(), 3u);
    EXPECT_EQ(store.pictures()[1]->width(), 16);
    EXPECT_EQ(store.picture().width(), 16);
    EXPECT_EQ(store.mask().height(), 16);
    EXPECT_TRUE(store.inactivePicture().empty());
    EXPECT_EQ(store.frame.borderWidth, 3);
    EXPECT_EQ(store.frame.inactiveEffect, InactiveEffect::GrayScale);
    // In the test skin a control is named after the keyword of its kind.
    for (const ControlKind& kind : controlKinds()) {
        const ControlData* control = store.control(kind.keyword);
        ASSERT_NE(control, nullptr) << kind.keyword;
        EXPECT_EQ(controlKindOf(*control), kind.keyword);
    }
    // Objects carry a prefix in front of the keyword, which keeps them apart from the controls: an
    // object and a control of the same name would read the same section.
    for (const ObjectKind& kind : objectKinds())
        EXPECT_NE(store.object("object" + std::string(kind.keyword)), nullptr) << kind.keyword;
}

TEST(SkinDataTest, StoreThenLoadIsFieldEqualAndKeepsForeignSections)
{
    SkinData original;
    ASSERT_TRUE(original.loadFromFile(skintest::writeTestSkin(freshFolder("original"))));

    // The target already holds a skin file with a section of its own.
    const std::filesystem::path target = freshFolder("stored");
    const std::string targetIni = (target / "skin.ini").string();
    {
        tk::MemIniFile existing(targetIni);
        existing.writeString("EDITOR", "lastopened", "yesterday");
        // A wrong count in a section that belongs to the skin. Saving must replace it, while the
        // EDITOR section has to survive.
        existing.writeString("SKINCONTROLS", "count", "999");
        // Puts the sections on disk, where the save below finds them.
        existing.updateFile();
    }
    original.storeToDisk(targetIni);

    SkinData stored;
    ASSERT_TRUE(stored.loadFromFile(targetIni));
    // Two loads with one save between them must give the same skin in every field and pixel
    // compared.
    expectSameSkin(original, stored);
    const tk::IniFile reread(targetIni);
    EXPECT_EQ(reread.readString("EDITOR", "lastopened", ""), "yesterday");
    // The file that original was loaded from has a TOOLS section, but the store does not carry it
    // along, so it must not turn up in another target.
    EXPECT_EQ(reread.readString("TOOLS", "editor", ""), "");
    EXPECT_EQ(reread.readInteger("SKINCONTROLS", "count", 0), static_cast<int>(controlKinds().size()));

    // Saving over the test skin's own file keeps its foreign section too.
    const std::filesystem::path again = freshFolder("again");
    const std::string againIni = skintest::writeTestSkin(again);
    // Here the target itself holds the TOOLS section, and saving over it has to leave that section
    // in place.
    stored.saveToFile(againIni);
    EXPECT_EQ(tk::IniFile(againIni).readString("TOOLS", "editor", ""), "made by code");
}

TEST(SkinDataTest, PicturesAreStoredUnderTheirFileNamesOnlyInTheChosenFolder)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    skintest::makeTestSkin(ini, files);
    // Three names that would lead out of the folder if they were simply joined to it: by steps to
    // the parent, from the root, and by a drive letter. Both kinds of slash occur.
    const std::vector<std::string> storedNames { "..\\..\\up.bmp", "/elsewhere/absolute.bmp", "C:\\drive.bmp" };
    tk::StringList list;
    for (const std::string& name : storedNames) {
        list.add(name);
        // The files in memory are looked up by the full name, so each odd name needs an entry of
        // its own for the load to succeed.
        files.files[name] = files.files[skintest::testSkinPictureNames[0]];
    }
    // The picture of the form gets such a name too, since it is stored along with the numbered
    // ones.
    ini.writeString("PICTURES", "picture", "sub/../../form.bmp");
    files.files["sub/../../form.bmp"] = files.files[skintest::testSkinFormPicture];
    writeIniStrings(ini, "PICTURES", "activepictures", list);

    SkinData store;
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    // Loading keeps the names as they were written; the folders are dropped when the pictures are
    // stored.
    EXPECT_EQ(store.pictureNames(), storedNames);

    const std::filesystem::path folder = freshFolder("names");
    MemorySkinFiles written;
    // The pictures go into memory, so that the exact paths asked for can be read back.
    store.storeToDisk((folder / "skin.ini").string(), written);
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : written.files)
        paths.push_back(path);
    // Joining an empty name leaves a separator at the end of the folder, in the form the platform
    // uses.
    const std::string prefix = (folder / "").string();
    // Five pictures, each directly in the folder: the three numbered ones, the form's and the
    // mask. The list is in the order of the paths, and the ini file is not part of it.
    EXPECT_EQ(paths, (std::vector<std::string> { prefix + "absolute.bmp", prefix + "drive.bmp", prefix + "form.bmp",
                                                 prefix + "mask.bmp", prefix + "up.bmp" }));
}

TEST(SkinDataTest, AFailedLoadFinishesTheProtocolOverAnEmptyStoreAndRaises)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and must
        // work on their two arguments.
        void (*spoil)(tk::MemIniFile& ini, MemorySkinFiles& files);
    };
    // Each case spoils one thing in an otherwise good skin: the first three a picture, the last
    // two a value in the ini data.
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
        skintest::makeTestSkin(ini, files);
        RecordedStore recorded;
        // A good load comes first, so that the failing one has an old skin to drop and the checks
        // for emptiness below mean something.
        ASSERT_TRUE(recorded.store.loadFromIni(ini, "", files));
        // Forgets the messages of the good load, so that those of the failing one stand alone.
        recorded.sent.clear();

        c.spoil(ini, files);
        EXPECT_THROW(recorded.store.loadFromIni(ini, "", files), tk::Exception);
        // As in a good load all three messages come, but the store is empty at each of them. The
        // changing flag must still fall before the last, or the store would seem to be in a change
        // for ever.
        EXPECT_EQ(recorded.sent, (std::vector<Sent> { { msg::BeforeChangeSkinData, true, true },
                                                      { msg::ChangeSkinData, true, true },
                                                      { msg::AfterChangeSkinData, false, true } }));
        const SkinData& store = recorded.store;
        EXPECT_TRUE(store.empty());
        EXPECT_FALSE(store.changeSkinDataProcess());
        // Nothing of either skin may remain, neither the old one nor the part of the new one read
        // before the failure.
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
    const std::string iniPath = skintest::writeTestSkin(folder);
    RecordedStore recorded;
    ASSERT_TRUE(recorded.store.loadFromFile(iniPath));
    recorded.sent.clear();

    // A required section that is only a header does not count in a file.
    tk::StringList lines;
    // Edited as lines of text, because the file has to keep the header of a section while losing
    // the keys below it.
    lines.loadFromFile(iniPath);
    tk::StringList spoiled;
    bool skipping = false;
    for (int i = 0; i < lines.count(); ++i) {
        // Any header ends the skipping, so the sections after the emptied one are kept whole.
        if (!lines[i].empty() && lines[i][0] == '[')
            skipping = false;
        if (!skipping)
            spoiled.add(lines[i]);
        // Tested after the line was added: the header itself stays, and the lines below it are
        // dropped up to the next header.
        if (lines[i] == "[SKINCONTROLS]")
            skipping = true;
    }
    spoiled.saveToFile(iniPath);
    // A file that is no skin gives false and no exception, unlike a skin with a fault inside.
    EXPECT_FALSE(recorded.store.loadFromFile(iniPath));

    tk::MemIniFile noVersion;
    MemorySkinFiles files;
    skintest::makeTestSkin(noVersion, files);
    // The same from ini data in memory, here with the whole section gone.
    noVersion.eraseSection("VERSION");
    EXPECT_FALSE(recorded.store.loadFromIni(noVersion, "", files));

    // The refusal must come before the first message and before the old skin is cleared, so the
    // skin loaded above is still there.
    EXPECT_TRUE(recorded.sent.empty());
    EXPECT_FALSE(recorded.store.empty());
    EXPECT_EQ(recorded.store.controls().size(), controlKinds().size());
}

TEST(SkinDataTest, EntryListsAreBoundedByTheKeysPresentAndSkipUnknownKinds)
{
    tk::MemIniFile ini;
    // These sections must exist for the data to count as a skin; the key x is there to make them
    // so.
    for (const char* section : { "VERSION", "PICTURES", "FORMINFO" })
        ini.writeString(section, "x", "1");
    // The count is the largest 32-bit integer while five entries exist, so the load has to go by
    // the keys. Entries 0 and 4 remain: 1 names an unknown kind, 2 has no name before a colon, and
    // 3 has a colon too many.
    writeKeys(ini, "SKINCONTROLS",
              { { "count", "2147483647" }, { "0", "first:button" }, { "1", "second:nokind" }, { "2", "edit" },
                { "3", "third:button:x" }, { "4", "first:edit" } });
    writeKeys(ini, "SKINOBJECTS", { { "count", "2147483647" }, { "0", "first:button" } });
    ini.writeString("first", "skinrect", "1,2,3,4");

    SkinData store;
    // No picture is named in the data, so an empty set of files is enough.
    ASSERT_TRUE(store.loadFromIni(ini, "", MemorySkinFiles()));
    ASSERT_EQ(store.controls().size(), 2u);
    EXPECT_EQ(controlKindOf(*store.controls()[0]), "button");
    EXPECT_EQ(controlKindOf(*store.controls()[1]), "edit");
    // The first of two equal names wins; names compare case-sensitively.
    EXPECT_EQ(store.controlIndex("first"), 0);
    EXPECT_EQ(store.controlIndex("First"), -1);
    // Entry 2 had no name, and no nameless control may be found in its place.
    EXPECT_EQ(store.controlIndex(""), -1);
    ASSERT_EQ(store.objects().size(), 1u);
    EXPECT_EQ(store.objectIndex("first"), 0);
    // The object and the control of one name read the same section.
    EXPECT_EQ(store.controls()[0]->skinRect, (tk::Rect { 1, 2, 3, 4 }));
    EXPECT_EQ(store.objects()[0]->skinRect, (tk::Rect { 1, 2, 3, 4 }));
    EXPECT_TRUE(store.pictures().empty());
}

TEST(SkinDataTest, FormInfoCorrections)
{
    // Builds a small skin in which each corner lies partly outside the client rectangle, lets the
    // case change it, and returns the loaded store.
    const auto load = [](void (*edit)(tk::MemIniFile&)) {
        tk::MemIniFile ini;
        for (const char* section : { "VERSION", "PICTURES", "SKINOBJECTS", "SKINCONTROLS" })
            ini.writeString(section, "x", "1");
        writeKeys(ini, "FORMINFO",
                  { { "clientrect", "10,10,90,90" }, { "lefttoppoint", "5,20" }, { "righttoppoint", "95,20" },
                    { "leftbottompoint", "5,95" }, { "rightbottompoint", "95,95" },
                    { "hittestlefttoppoint", "0,5" }, { "hittestrighttoppoint", "7,8" } });
        // Runs after the common keys are written, so that a case can overwrite any of them.
        edit(ini);
        MemorySkinFiles files;
        files.files = skintest::testSkinPictures();
        auto store = std::make_unique<SkinData>();
        store->loadFromIni(ini, "", files);
        return store;
    };
    // With a mask: the mask area is the client rectangle, a hit-test corner at 0 is the
    // picture's corner (taken before the corners are pulled into the client rectangle).
    auto masked = load([](tk::MemIniFile& ini) { ini.writeString("PICTURES", "mask", "mask.bmp"); });
    EXPECT_EQ(masked->frame.maskRectArea, (tk::Rect { 10, 10, 90, 90 }));
    // The hit-test point 0,5 has a 0 in it and becomes the left top corner as written, 5,20, and
    // not the corrected 10,20. The right one, 7,8, has no 0 and stays.
    EXPECT_EQ(masked->frame.hitTestLeftTopPoint, (tk::Point { 5, 20 }));
    EXPECT_EQ(masked->frame.hitTestRightTopPoint, (tk::Point { 7, 8 }));
    // Only x is moved here, from 5 to 10; y = 20 is already within 10 to 90. The right bottom
    // point moves in both, from 95,95 to 90,90.
    EXPECT_EQ(masked->frame.leftTopPoint, (tk::Point { 10, 20 }));
    EXPECT_EQ(masked->frame.rightBottomPoint, (tk::Point { 90, 90 }));
    // A mask area is grown to hold the client rectangle.
    auto grown = load([](tk::MemIniFile& ini) {
        ini.writeString("PICTURES", "mask", "mask.bmp");
        ini.writeString("FORMINFO", "maskrectarea", "20,0,50,95");
    });
    // The smallest rectangle around both: left and right come from the client, 10 and 90, top and
    // bottom from the given area, 0 and 95.
    EXPECT_EQ(grown->frame.maskRectArea, (tk::Rect { 10, 0, 90, 95 }));
    // Without a mask nothing is corrected but the corners.
    auto plain = load([](tk::MemIniFile&) { });
    EXPECT_EQ(plain->frame.maskRectArea, tk::Rect {});
    // The same 0,5 as in the masked case, this time left alone.
    EXPECT_EQ(plain->frame.hitTestLeftTopPoint, (tk::Point { 0, 5 }));
    // A frame without a stretchable middle keeps its corners.
    auto fixed = load([](tk::MemIniFile& ini) { ini.writeString("FORMINFO", "rightbottompoint", "5,95"); });
    // Left top and right bottom both have x = 5, so there is no width between them, and the
    // corners stay outside the client rectangle, at 5 and 95.
    EXPECT_EQ(fixed->frame.leftTopPoint, (tk::Point { 5, 20 }));
    EXPECT_EQ(fixed->frame.rightTopPoint, (tk::Point { 95, 20 }));
}

TEST(SkinDataTest, ClearingAndNumberedPictures)
{
    tk::MemIniFile ini;
    MemorySkinFiles files;
    skintest::makeTestSkin(ini, files);
    RecordedStore recorded;
    SkinData& store = recorded.store;
    ASSERT_TRUE(store.loadFromIni(ini, "", files));

    // The lambda is called on the spot and gives a set of files with one entry under the full
    // path. The store looks the picture up by that path but keeps the last part as its name.
    store.addBitmap("some/folder/mask.bmp", [&] {
        MemorySkinFiles extra;
        extra.files["some/folder/mask.bmp"] = files.files["mask.bmp"];
        return extra;
    }());
    ASSERT_EQ(store.pictureNames().size(), 4u);
    EXPECT_EQ(store.pictureNames().back(), "mask.bmp");
    store.deleteBitmap(0);
    // The later pictures move down by one: frame.bmp was at index 1 and is now at 0.
    EXPECT_EQ(store.pictureNames().front(), "frame.bmp");
    EXPECT_EQ(store.pictures().size(), 3u);
    // The list of plain pointers has to follow the deletion, or its indexes would no longer fit
    // those of the pictures.
    EXPECT_EQ(store.picturePointers()[0], store.pictures()[0].get());

    recorded.sent.clear();
    store.clearSkin();
    // The second call finds the store already empty and still sends all three messages.
    store.clearSkin();
    EXPECT_TRUE(store.empty());
    EXPECT_TRUE(store.controls().empty());
    // Clearing also puts the single records back to their start values; -1 stands for no picture.
    EXPECT_EQ(store.layerFrame.pictureIndex, -1);
    std::vector<unsigned> twice = protocol;
    twice.insert(twice.end(), protocol.begin(), protocol.end());
    EXPECT_EQ(messagesOf(recorded.sent), twice);

    recorded.sent.clear();
    // In builder mode neither a load nor a clear sends a message, though both still do their work.
    store.setBuilderMode(true);
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    store.clearSkin();
    EXPECT_TRUE(recorded.sent.empty());
}

} // namespace
} // namespace skin
