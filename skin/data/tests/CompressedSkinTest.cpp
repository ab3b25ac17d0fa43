/*
 * Checks that a skin survives being packed into a compressed blob and its container, and what a
 * store does when that data is damaged, of another format or deleted. The round-trip tests load a
 * test skin as a reference, send it through a stored skin, a list item, a file or component text,
 * and compare the resulting store with the reference. The helpers build containers and blobs from
 * bytes, so that single fields can be made wrong. RecordedStore notes the messages a store sends,
 * which shows whether a change began and how it ended.
 */
#include "SkinExpectations.h"
#include "TestSkin.h"

#include "skin/data/CompressedSkinList.h"
#include "skin/data/CompressedStoredSkin.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinDataClasses.h"
#include "skin/data/ZlibStream.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/graphics/StreamString.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skin {
namespace {

using skin::test::changeProtocol;
using skin::test::expectSameSkin;
using skin::test::freshFolder;
using skin::test::RecordedStore;
using skin::test::Sent;

// The messages of a change that ends with an empty store.
const std::vector<Sent> emptyingChange { { msg::BeforeChangeSkinData, true, true },
                                         { msg::ChangeSkinData, true, true },
                                         { msg::AfterChangeSkinData, false, true } };

std::string testSkinIni(const std::string& folderName)
{
    return skin::test::writeTestSkin(freshFolder(folderName));
}

// A container around a blob.
std::string container(std::int32_t version, std::int32_t size, const std::string& blob)
{
    // The size is written as given and not taken from the blob, so a test can announce more or
    // fewer bytes than follow. The header is 8 bytes: version, then size.
    tk::MemoryStream stream;
    writeStreamInt(stream, version);
    writeStreamInt(stream, size);
    stream.writeBuffer(blob.data(), blob.size());
    return stream.dataString();
}

// The compressed form of decompressed blob content.
std::string compressed(const std::string& content)
{
    tk::MemoryStream source(content);
    tk::MemoryStream packed;
    packStream(source, packed);
    return packed.dataString();
}

// Undoes the compression only; the result still starts with the blob's own format number, which is
// separate from the container's version.
std::string decompressed(const CompressedStoredSkin& stored)
{
    tk::MemoryStream content;
    stored.decompressToStream(content);
    return content.dataString();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    tk::FileStream file(path.string(), tk::FileMode::Create);
    file.writeBuffer(bytes.data(), bytes.size());
}

// Takes a store through a compressed file into a second store, then opens the same file as a
// stored skin and looks at the layout of the blob.
TEST(CompressedSkinTest, AStoreThroughACompressedFileIsTheSameStore)
{
    SkinData original;
    ASSERT_TRUE(original.loadFromFile(testSkinIni("compressedOriginal")));
    const std::filesystem::path file = freshFolder("compressed") / "skin.skn";
    original.saveToCompressedFile(file.string());

    RecordedStore recorded;
    recorded.store.loadFromCompressedFile(file.string());
    expectSameSkin(original, recorded.store);
    EXPECT_EQ(skin::test::messagesOf(recorded.sent), changeProtocol);
    EXPECT_FALSE(recorded.store.changeSkinDataProcess());

    // The blob: format 3, a form picture, no inactive picture, a mask, four numbered pictures.
    CompressedStoredSkin stored;
    stored.loadFromCompressFile(file.string());
    tk::MemoryStream content(decompressed(stored));
    // This moves the stream past the number, and readSkinBlob is still expected to report version
    // 3: it does not depend on the position it is given.
    EXPECT_EQ(readStreamInt(content), 3);
    SkinBlobContent blob;
    readSkinBlob(content, blob);
    EXPECT_EQ(blob.version, 3);
    EXPECT_NE(blob.mainPictures[0], nullptr);
    EXPECT_EQ(blob.mainPictures[1], nullptr);
    EXPECT_NE(blob.mainPictures[2], nullptr);
    EXPECT_EQ(blob.pictures.size(), 4u);
    // A picture flag of 0 means that a picture follows, 1 that there is none. Byte 4 comes right
    // after the four-byte format number and the picture starts at byte 5, so a form picture of 100
    // bytes would put the flag of the missing inactive picture at byte 105.
    EXPECT_EQ(content.data()[4], 0);
    const std::size_t afterPicture = 5 + blob.mainPictures[0]->saveToBytes().size();
    EXPECT_EQ(content.data()[afterPicture], 1);
}

// Compares the direct route from an ini file with the route through a blob, then checks that the
// blob carries the file's own text and that a failed load changes nothing.
TEST(CompressedSkinTest, AStoredSkinBuiltFromAnIniFileKeepsItsText)
{
    const std::string ini = testSkinIni("fromIni");
    CompressedStoredSkin stored;
    ASSERT_TRUE(stored.loadFromIniFile(ini));
    SkinData fromFile;
    ASSERT_TRUE(fromFile.loadFromFile(ini));
    SkinData fromBlob;
    fromBlob.loadCompressedStoredSkin(stored);
    expectSameSkin(fromFile, fromBlob);

    tk::MemoryStream content(decompressed(stored));
    SkinBlobContent blob;
    readSkinBlob(content, blob);
    tk::StringList text;
    text.loadFromFile(ini);
    EXPECT_TRUE(blob.iniText.equals(text));
    EXPECT_NE(blob.iniText.indexOf("[TOOLS]"), -1);

    // A file that is no skin keeps the blob.
    const std::string before = stored.blob().dataString();
    const std::filesystem::path noSkin = freshFolder("noSkinIni") / "skin.ini";
    // Four of the five required sections are here; FORMINFO is missing, so loadFromIniFile has to
    // return false. Comparing bytes shows that the blob of the first load was not touched.
    writeFile(noSkin, "[VERSION]\r\nskinname=x\r\n[PICTURES]\r\nx=1\r\n[SKINOBJECTS]\r\ncount=0\r\n"
                      "[SKINCONTROLS]\r\ncount=0\r\n");
    EXPECT_FALSE(stored.loadFromIniFile(noSkin.string()));
    EXPECT_EQ(stored.blob().dataString(), before);
}

// Goes through containers without a usable blob: those an empty stored skin writes, those passed
// over without an error and those that end too early.
TEST(CompressedSkinTest, ContainersOfEmptySkinsAndOfLaterFormats)
{
    const std::filesystem::path folder = freshFolder("containers");
    CompressedStoredSkin empty;
    // Saving an empty skin creates no file, but into a stream it writes a container of version 3
    // and size 0, so a reader still finds a header there.
    empty.saveToCompressFile((folder / "none.skn").string());
    EXPECT_FALSE(std::filesystem::exists(folder / "none.skn"));
    tk::MemoryStream stream;
    // The 77 is data already in the stream. Saving has to append after it, so the container is
    // expected from byte 4 on.
    writeStreamInt(stream, 77);
    empty.saveToCompressStream(stream);
    EXPECT_EQ(stream.dataString().substr(4), container(3, 0, ""));
    CompressedStoredSkin again;
    tk::MemoryStream saved(container(3, 0, ""));
    again.loadFromCompressStream(saved);
    EXPECT_TRUE(again.empty());

    SkinData loaded;
    ASSERT_TRUE(loaded.loadFromFile(testSkinIni("containersSkin")));
    CompressedStoredSkin stored;
    stored.loadFromSkinData(loaded);
    const std::string blob = stored.blob().dataString();

    // A later container format, or a size of 0 or less, gives an empty stored skin, and a
    // store loading such a file stays as it was.
    for (const std::string& bytes : { container(4, static_cast<std::int32_t>(blob.size()), blob), container(3, 0, blob),
                                      container(3, -5, blob) }) {
        const std::filesystem::path file = folder / "skip.skn";
        writeFile(file, bytes);
        CompressedStoredSkin skipped;
        skipped.loadFromCompressFile(file.string());
        EXPECT_TRUE(skipped.empty());
        RecordedStore recorded;
        ASSERT_TRUE(recorded.store.loadFromFile(testSkinIni("containersSkin")));
        // Drops the messages of the ordinary load. If the list is still empty after the compressed
        // load, no change was even begun, and the store keeps its controls.
        recorded.sent.clear();
        recorded.store.loadFromCompressedFile(file.string());
        EXPECT_TRUE(recorded.sent.empty());
        EXPECT_EQ(recorded.store.controls().size(), loaded.controls().size());
    }

    // A container that announces more than it holds, or stops in its header, names the file.
    for (const std::string& bytes : { container(3, static_cast<std::int32_t>(blob.size()) + 1, blob),
                                      container(3, 10, "").substr(0, 6), std::string("\x03\x00", 2) }) {
        // The first case lacks one byte of its blob. The second keeps 6 of the 8 header bytes and
        // so breaks off inside the size; the third breaks off inside the version.
        const std::filesystem::path file = folder / "short.skn";
        writeFile(file, bytes);
        CompressedStoredSkin damaged;
        try {
            damaged.loadFromCompressFile(file.string());
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const tk::ReadError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        EXPECT_TRUE(damaged.empty());
    }
    EXPECT_THROW(CompressedStoredSkin().loadFromCompressFile((folder / "missing.skn").string()), tk::FileOpenError);
}

// Puts bad blobs into containers that are themselves correct, so the failure comes after the
// store's change has begun. The change must still run through its three messages. The end of the
// test covers blobs of other format numbers.
TEST(CompressedSkinTest, ADamagedBlobEndsTheChangeOverAnEmptyStoreAndNamesTheFile)
{
    SkinData source;
    ASSERT_TRUE(source.loadFromFile(testSkinIni("damagedSource")));
    CompressedStoredSkin stored;
    stored.loadFromSkinData(source);
    const std::string blob = stored.blob().dataString();
    const std::string content = decompressed(stored);
    std::string version4 = content;
    // Numbers are stored with the low byte first, so changing byte 0 turns format 3 into 4.
    version4[0] = 4;
    tk::MemoryStream header;
    writeStreamInt(header, 3);
    // No form picture, no inactive picture, no mask: with these flags the content goes straight on
    // to the picture count.
    const std::string flags("\x01\x01\x01", 3);
    const auto count = [](std::int32_t value) {
        tk::MemoryStream stream;
        writeStreamInt(stream, value);
        return stream.dataString();
    };
    struct Case {
        const char* what;
        std::string blob;
    };
    std::string flipped = blob;
    // XOR with a value other than 0 changes a byte whatever it was, so both of these bytes are
    // sure to differ from the blob.
    flipped[blob.size() / 2] = static_cast<char>(flipped[blob.size() / 2] ^ 0x5A);
    flipped[blob.size() / 2 + 1] = static_cast<char>(flipped[blob.size() / 2 + 1] ^ 0x33);
    // The cases follow the order of reading: the compression, the format number, the flags, a
    // picture, the picture count and last the text. The text has all five required sections, so
    // that loading gets as far as the point whose second number is x.
    const Case cases[] {
        { "truncated blob", blob.substr(0, blob.size() / 2) },
        { "damaged deflate data", flipped },
        { "not zlib data", std::string(64, 'x') },
        { "no format number", compressed("\x03") },
        { "no picture flag", compressed(header.dataString()) },
        { "flagged picture missing", compressed(header.dataString() + std::string(1, '\0')) },
        { "picture that is no BMP", compressed(header.dataString() + std::string(1, '\0') + "BMxxxxxxxxxxxxxxxxxxxxxxxx") },
        { "no picture count", compressed(header.dataString() + flags) },
        { "negative picture count", compressed(header.dataString() + flags + count(-1)) },
        { "huge picture count", compressed(header.dataString() + flags + count(0x7FFFFFFF)) },
        { "malformed point in the text",
          compressed(header.dataString() + flags + count(0) + "[VERSION]\r\nx=1\r\n[PICTURES]\r\nx=1\r\n"
                     + "[FORMINFO]\r\nlefttoppoint=1,x\r\n[SKINOBJECTS]\r\ncount=0\r\n[SKINCONTROLS]\r\ncount=0\r\n") },
    };
    const std::filesystem::path file = freshFolder("damaged") / "skin.skn";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, container(3, static_cast<std::int32_t>(c.blob.size()), c.blob));
        RecordedStore recorded;
        // The store starts with a skin loaded, so finding it empty afterwards is the work of the
        // failed change.
        ASSERT_TRUE(recorded.store.loadFromFile(testSkinIni("damagedSkin")));
        recorded.sent.clear();
        try {
            recorded.store.loadFromCompressedFile(file.string());
            ADD_FAILURE() << "no error";
        } catch (const tk::Exception& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
        EXPECT_EQ(recorded.sent, emptyingChange);
        EXPECT_TRUE(recorded.store.empty());
        EXPECT_TRUE(recorded.store.controls().empty());
        EXPECT_TRUE(recorded.store.pictures().empty());
    }

    // A blob of a later format clears the store without an error.
    RecordedStore recorded;
    ASSERT_TRUE(recorded.store.loadFromFile(testSkinIni("damagedSkin")));
    recorded.sent.clear();
    const std::string later = compressed(version4);
    // The container is version 3 and only the blob inside says 4. A container of version 4 leaves
    // the store untouched, but this number comes to light once the change has begun, so the old
    // skin is gone.
    writeFile(file, container(3, static_cast<std::int32_t>(later.size()), later));
    recorded.store.loadFromCompressedFile(file.string());
    EXPECT_EQ(recorded.sent, emptyingChange);
    EXPECT_TRUE(recorded.store.controls().empty());

    // Format 2 carried two more flagged pictures after the mask, which are passed over.
    std::string format2 = header.dataString();
    format2[0] = 2;
    // Five flags stand where format 3 has three. The text then starts at byte 13: 4 for the format
    // number, 5 flags and 4 for the count.
    format2 += flags + "\x01\x01" + count(0);
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    // This blob brings no pictures, so the text is made to name none.
    ini.writeString("PICTURES", "picture", "");
    ini.writeString("PICTURES", "mask", "");
    ini.writeString("PICTURES", "activepicturescount", "0");
    tk::StringList format2Text;
    ini.getStrings(format2Text);
    const std::string format2Blob = compressed(format2 + format2Text.text());
    writeFile(file, container(2, static_cast<std::int32_t>(format2Blob.size()), format2Blob));
    recorded.store.loadFromCompressedFile(file.string());
    // The load before this one left the store empty, so a skin here can only come from the format
    // 2 blob.
    EXPECT_FALSE(recorded.store.empty());
    EXPECT_EQ(recorded.store.controls().size(), controlKinds().size());
}

// A handler of the change's beginning that deletes the skin being loaded (the stored skin, the
// list that holds it or the list's item) ends the change over an empty store, which forgets
// what went and loads the next skin as ever.
TEST(CompressedSkinTest, AChangeWhoseSkinIsDeletedAsItBeginsEndsOverAnEmptyStore)
{
    // Holds the skins through pointers that a case can reset, and is built anew for each case, so
    // one deletion does not affect the next.
    struct Sources {
        std::unique_ptr<CompressedStoredSkin> stored { std::make_unique<CompressedStoredSkin>() };
        std::unique_ptr<CompressedSkinList> list { std::make_unique<CompressedSkinList>() };
    };
    struct Case {
        const char* deleted;
        std::function<void(Sources&)> remove;
        bool fromList;
    };
    const Case cases[] = {
        { "the stored skin", [](Sources& sources) { sources.stored.reset(); }, false },
        { "the skin list", [](Sources& sources) { sources.list.reset(); }, true },
        { "the list's item", [](Sources& sources) { sources.list->skins().remove(0); }, true },
    };
    const std::string ini = testSkinIni("deletedAsItBegins");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        Sources sources;
        ASSERT_TRUE(sources.stored->loadFromIniFile(ini));
        ASSERT_TRUE(static_cast<SkinListItem*>(sources.list->skins().add())->skin().loadFromIniFile(ini));
        SkinData store;
        std::vector<Sent> sent;
        std::function<void()> remove = [&] { c.remove(sources); };
        store.setMessageSink([&](unsigned message) {
            sent.push_back({ message, store.changeSkinDataProcess(), store.empty() });
            // std::exchange empties remove before the call, so the deletion happens once; the load
            // at the end of the loop sends the same message and must not delete again.
            if (message == msg::BeforeChangeSkinData && remove)
                std::exchange(remove, nullptr)();
        });
        // Handing over the source starts the change by itself, so the deletion takes place inside
        // this call.
        if (c.fromList)
            store.setSkinList(sources.list.get());
        else
            store.setCompressedStoredSkin(sources.stored.get());
        EXPECT_EQ(sent, emptyingChange);
        EXPECT_TRUE(store.empty());
        // A reset pointer in sources is null, so the store is expected to have let go of a deleted
        // object. When only the list's item went, the list is alive and the store must still refer
        // to it.
        EXPECT_EQ(store.compressedStoredSkin(), c.fromList ? nullptr : sources.stored.get());
        EXPECT_EQ(store.skinList(), c.fromList ? sources.list.get() : nullptr);

        sent.clear();
        ASSERT_TRUE(store.loadFromFile(ini));
        EXPECT_EQ(skin::test::messagesOf(sent), changeProtocol);
        EXPECT_FALSE(store.empty());
    }
}

// The pictures travel in the blob: a name list longer than the pictures names them all and
// drops the rest, a shorter one leaves the pictures after it without a name.
TEST(CompressedSkinTest, PicturesLoadWhateverTheLengthOfTheirNameList)
{
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
    skin::test::makeTestSkin(ini, files);
    tk::StringList text;
    ini.getStrings(text);
    std::vector<std::unique_ptr<tk::Bitmap>> bitmaps;
    for (const char* name : { "buttons.bmp", "frame.bmp", "framemask.bmp", "controlmask.bmp", "mask.bmp" }) {
        bitmaps.push_back(std::make_unique<tk::Bitmap>());
        files.readPicture(name, *bitmaps.back());
    }
    struct Case {
        std::size_t pictures;
        std::vector<std::string> names;
    };
    // The text is the same for all cases and names four pictures. With 2 pictures in the blob the
    // last two names are dropped, with 5 the fifth name is empty, and with 0 there are no names.
    const Case cases[] { { 2, { "buttons.bmp", "frame.bmp" } },
                         { 5, { "buttons.bmp", "frame.bmp", "framemask.bmp", "controlmask.bmp", "" } },
                         { 0, {} } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        std::vector<const tk::Bitmap*> pictures;
        for (std::size_t i = 0; i < c.pictures; ++i)
            pictures.push_back(bitmaps[i].get());
        tk::MemoryStream content;
        writeSkinBlob(content, { nullptr, nullptr, nullptr }, pictures, text);
        const std::string blob = compressed(content.dataString());
        tk::MemoryStream stream(container(3, static_cast<std::int32_t>(blob.size()), blob));
        CompressedStoredSkin stored;
        stored.loadFromCompressStream(stream);
        RecordedStore recorded;
        recorded.store.loadCompressedStoredSkin(stored);
        EXPECT_EQ(skin::test::messagesOf(recorded.sent), changeProtocol);
        EXPECT_EQ(recorded.store.pictureNames(), c.names);
        // Ends the test when the counts differ, since the loop below indexes both lists.
        ASSERT_EQ(recorded.store.pictures().size(), c.pictures);
        for (std::size_t i = 0; i < c.pictures; ++i) {
            Bitmap expected;
            expected.assign(*bitmaps[i]);
            EXPECT_TRUE(skin::test::samePixels(*recorded.store.pictures()[i], expected)) << i;
        }
        EXPECT_EQ(recorded.store.controls().size(), controlKinds().size());
    }
}

// Writes a component with a skin list and an empty stored skin to text, reads it back and finally
// uses the list that was read as the source of a store.
TEST(CompressedSkinTest, LayoutsKeepTheBlobAndTheSkinListItems)
{
    registerSkinDataClasses();
    SkinData source;
    ASSERT_TRUE(source.loadFromFile(testSkinIni("layout")));

    tk::Component root;
    root.setName("Root");
    auto* list = new CompressedSkinList(&root);
    list->setName("Skins");
    for (int i = 0; i < 3; ++i)
        list->skins().add();
    // Removing an item renames none of the others: once item 0 is gone, bsSkin1 moves to index 0
    // and bsSkin2 to index 1.
    EXPECT_EQ(list->skins().items(2)->name(), "bsSkin2");
    list->skins().remove(0);
    EXPECT_EQ(list->skins().items(0)->name(), "bsSkin1");
    EXPECT_EQ(list->skins().items(1)->displayName(), "bsSkin2");
    SkinListItem& filled = *list->skins().items(1);
    filled.skin().loadFromSkinData(source);
    // Letters outside ASCII, to see that they come through the text form unchanged.
    filled.setDescription("Тёмная");
    // Outside a designer a file name is only kept.
    filled.setFileName("../skins/dark.ini");
    EXPECT_EQ(filled.fileName(), "../skins/dark.ini");
    auto* stored = new CompressedStoredSkin(&root);
    stored->setName("Empty");

    const std::string text = tk::componentToText(root);
    tk::Component read;
    tk::componentFromText(text, &read);
    auto* readList = dynamic_cast<CompressedSkinList*>(read.findComponent("Skins"));
    ASSERT_NE(readList, nullptr);
    ASSERT_EQ(readList->skins().count(), 2);
    // An empty item keeps a container of size 0 and reads back empty.
    EXPECT_TRUE(readList->skins().items(0)->skin().empty());
    EXPECT_EQ(readList->skins().items(0)->name(), "bsSkin1");
    const SkinListItem& readFilled = *readList->skins().items(1);
    EXPECT_EQ(readFilled.description(), "Тёмная");
    EXPECT_EQ(readFilled.skin().blob().dataString(), filled.skin().blob().dataString());
    auto* readStored = dynamic_cast<CompressedStoredSkin*>(read.findComponent("Empty"));
    ASSERT_NE(readStored, nullptr);
    EXPECT_TRUE(readStored->empty());
    // The empty stored skin writes no bytes at all, unlike the empty list item, whose container
    // still has its header.
    EXPECT_NE(text.find("CompressedData = {}"), std::string::npos) << text;

    SkinData fromList;
    fromList.setSkinList(readList);
    // Item 0 is empty, so index 1 is needed to reach the filled one.
    fromList.setSkinIndex(1);
    expectSameSkin(source, fromList);
}

// With designing on, setting a file name builds the skin from that file and keeps only the last
// part of the path. The layout test above shows the other case, where the path is kept as given.
TEST(CompressedSkinTest, DesignedFileNamesBuildTheSkinAndKeepTheBareName)
{
    const std::string ini = testSkinIni("designed");
    const std::filesystem::path compressedFile = freshFolder("designedCompressed") / "skin.skn";
    SkinData source;
    ASSERT_TRUE(source.loadFromFile(ini));
    source.saveToCompressedFile(compressedFile.string());

    CompressedStoredSkin stored;
    // Has to come before the file name, which is acted on as it is set.
    stored.setDesigning(true);
    stored.setFileName(ini);
    EXPECT_EQ(stored.fileName(), "skin.ini");
    EXPECT_FALSE(stored.empty());
    CompressedStoredSkin other;
    other.setDesigning(true);
    other.setCompressedFileName(compressedFile.string());
    EXPECT_EQ(other.compressedFileName(), "skin.skn");
    SkinData fromOther;
    fromOther.loadCompressedStoredSkin(other);
    expectSameSkin(source, fromOther);

    CompressedSkinList list;
    // Set on the list only; the item added afterwards is expected to behave as designed too.
    list.setDesigning(true);
    auto& item = *static_cast<SkinListItem*>(list.skins().add());
    item.setFileName(ini);
    EXPECT_EQ(item.fileName(), "skin.ini");
    EXPECT_FALSE(item.skin().empty());
    item.setCompressedFileName(compressedFile.string());
    EXPECT_EQ(item.compressedFileName(), "skin.skn");
}

} // namespace
} // namespace skin
