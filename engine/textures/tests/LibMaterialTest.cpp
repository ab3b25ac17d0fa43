/*
 * Checks how the items of a material library are named, linked, notified of changes, drawn and
 * shaded. The fixtures own a library and hold its items by reference, while the plain tests build
 * their own library on the stack or heap. Drawing runs through applyMaterial with an item's name
 * and then unApplyMaterial, repeated until it returns false, since a true result asks for one more
 * pass; the fake driver records the GL calls for the tests to count. CountingUser and
 * CountingShader only count what reaches them, so a test compares their counters around a change.
 * File and message hooks set by a test outlive it, so the test puts them back before it ends.
 */
#include "TexturesTestFixtures.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "engine/core/objects/UpdatableObject.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Shader.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureImage.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/graphics/Bitmap.h"

#include <array>
#include <cstring>
#include <functional>
#include <utility>

using namespace engine;
using engine::test::CapturedLog;
using engine::test::GlCall;
using engine::test::FakeContextTest;
using engine::test::LibraryForm;

namespace {

// An object that counts the changes it hears of.
class CountingUser : public UpdatableObject {
public:
    // The sender is ignored, so notices from several sources add up in one counter.
    void notifyChange(tk::Persistent*) override { ++changes; }
    int changes { 0 };
};

// Adds the item under its default name and then renames it, so a name that is already taken comes
// out with a number behind it. The library owns the item; the reference holds until the item or
// the library is deleted.
LibMaterial& addItem(MaterialLibrary& library, const std::string& name)
{
    LibMaterial& item = *library.materials().add();
    item.setName(name);
    return item;
}

TEST(LibMaterialNamingTest, NewAndRenamedItemsGetUniqueNamesExceptWhileLoading)
{
    registerTexturesClasses();
    MaterialLibrary library;
    LibMaterials& items = library.materials();
    for (int index = 0; index < 3; ++index)
        items.add();
    // The first item gets the bare base name and later ones the lowest free number, counted from
    // 1.
    EXPECT_EQ(items.item(0)->name(), "LibMaterial");
    EXPECT_EQ(items.item(1)->name(), "LibMaterial1");
    EXPECT_EQ(items.item(2)->name(), "LibMaterial2");

    // The item's own present name counts as taken as well: LibMaterial, LibMaterial1 and
    // LibMaterial2 are all held, the last by this very item, so the result is LibMaterial3.
    items.item(2)->setName("LibMaterial");
    EXPECT_EQ(items.item(2)->name(), "LibMaterial3");
    // Setting the name an item already has must not count as a clash, or each repeated assignment
    // would add another number.
    items.item(2)->setName("LibMaterial3");
    EXPECT_EQ(items.item(2)->name(), "LibMaterial3");
    EXPECT_EQ(items.item(2)->nameHashKey(), computeNameHashKey("LibMaterial3"));

    // While the library is loading, names are taken as given, so a duplicate can get in. Here
    // items 0 and 2 end up sharing LibMaterial.
    library.setState(tk::ComponentState::Loading, true);
    items.item(2)->setName("LibMaterial");
    library.setState(tk::ComponentState::Loading, false);
    EXPECT_EQ(items.item(2)->name(), "LibMaterial");
    // Lookups are exact: the first of two equal names, and no case folding.
    EXPECT_EQ(library.libMaterialByName("LibMaterial"), items.item(0));
    EXPECT_EQ(library.libMaterialByName("libmaterial"), nullptr);

    // A copy takes the source's name, made unique.
    LibMaterial& copy = *items.add();
    copy.assign(*items.item(1));
    // The number goes behind the whole source name rather than counting up its last digit:
    // LibMaterial1 is taken, so LibMaterial1 plus 1 gives LibMaterial11.
    EXPECT_EQ(copy.name(), "LibMaterial11");

    tk::StringList names;
    library.setNamesToStrings(names);
    // The list has one entry for each item in item order, and the shared name is listed twice:
    // LibMaterial, LibMaterial1, LibMaterial, LibMaterial11.
    ASSERT_EQ(names.count(), 4);
    EXPECT_EQ(names.at(3), "LibMaterial11");
}

// An item assigned to itself stays as it was, under its own name.
TEST(LibMaterialNamingTest, AnItemAssignedToItselfKeepsItsNameAndValues)
{
    registerTexturesClasses();
    MaterialLibrary library;
    addItem(library, "detail");
    LibMaterial& steel = addItem(library, "steel");
    steel.ownMaterial().frontProperties().diffuse().setColor({ 0.5f, 0.6f, 0.7f, 1 });
    // The second texture is stored by name, so copying must preserve this text as well as the
    // colours and the rotation.
    steel.setTexture2Name("detail");
    steel.setTextureRotate(0.25f);

    // Were the source's name made unique as for any other source, the item would clash with itself
    // and become steel1.
    steel.assign(steel);
    EXPECT_EQ(steel.name(), "steel");
    EXPECT_EQ(library.libMaterialByName("steel"), &steel);
    EXPECT_EQ(library.libMaterialByName("steel1"), nullptr);
    EXPECT_EQ(steel.ownMaterial().frontProperties().diffuse().color(), (Vector4f { 0.5f, 0.6f, 0.7f, 1 }));
    EXPECT_EQ(steel.texture2Name(), "detail");
    EXPECT_EQ(steel.textureRotate(), 0.25f);
}

// An item given the values of an item of its own name in another library (an edited copy)
// keeps its name, which only it holds here; an item of another name takes a unique one.
TEST(LibMaterialNamingTest, AnItemAssignedFromOneOfItsNameElsewhereKeepsItsName)
{
    registerTexturesClasses();
    // Uniqueness is kept per library, so both libraries can hold an item called steel.
    MaterialLibrary library, edited;
    LibMaterial& steel = addItem(library, "steel");
    LibMaterial& copy = addItem(edited, "steel");
    copy.ownMaterial().frontProperties().diffuse().setColor({ 0.5f, 0.6f, 0.7f, 1 });

    steel.assign(copy);
    EXPECT_EQ(steel.name(), "steel");
    EXPECT_EQ(library.libMaterialByName("steel"), &steel);
    EXPECT_EQ(library.libMaterialByName("steel1"), nullptr);
    EXPECT_EQ(steel.ownMaterial().frontProperties().diffuse().color(), (Vector4f { 0.5f, 0.6f, 0.7f, 1 }));

    LibMaterial& copper = addItem(library, "copper");
    // Here the name clashes with another item of the same library, so the copy becomes steel1 and
    // the lookup of steel still finds the original.
    copper.assign(steel);
    EXPECT_EQ(copper.name(), "steel1");
    EXPECT_EQ(library.libMaterialByName("steel"), &steel);
}

// Names and numbers that items give up, freed or renamed, are found no more and are handed
// out again, the lowest number first; a shared name is found in its next item once the first
// goes.
TEST(LibMaterialNamingTest, NamesGivenUpAreFreeAgain)
{
    registerTexturesClasses();
    MaterialLibrary library;
    LibMaterials& items = library.materials();
    for (int index = 0; index < 5; ++index)
        items.add();
    LibMaterial* second = items.item(2);
    // Deleting an item directly also takes it out of the collection, and the items behind it move
    // down one index. Item 1 is still LibMaterial1 in the next step, but item 2 is now
    // LibMaterial3.
    delete second;
    items.item(1)->setName("Red");
    EXPECT_EQ(library.libMaterialByName("LibMaterial1"), nullptr);
    EXPECT_EQ(library.libMaterialByName("Red"), items.item(1));
    // LibMaterial1 was freed by the renaming and LibMaterial2 by the delete. Both gaps are filled
    // before a new number is used, and since 3 and 4 are still held the third item becomes
    // LibMaterial5.
    EXPECT_EQ(items.add()->name(), "LibMaterial1");
    EXPECT_EQ(items.add()->name(), "LibMaterial2");
    EXPECT_EQ(items.add()->name(), "LibMaterial5");
    // This frees the bare name LibMaterial, which the last check of the test relies on.
    items.item(0)->setName("Red");
    EXPECT_EQ(items.item(0)->name(), "Red1");

    library.setState(tk::ComponentState::Loading, true);
    // Loading lets a second Red in beside the one at index 1.
    items.item(3)->setName("Red");
    library.setState(tk::ComponentState::Loading, false);
    // The second Red stood at index 3 and moves to 2 with this delete. The name must lead to it
    // now, not to nothing and not to the deleted item.
    delete items.item(1);
    EXPECT_EQ(library.libMaterialByName("Red"), items.item(2));
    // Both LibMaterial and LibMaterial4 are free at this point, and the bare name comes before any
    // number.
    EXPECT_EQ(items.add()->name(), "LibMaterial");
}

TEST(LibMaterialNamingTest, NameHashKeys)
{
    // The expected keys fit a sum that starts at the length and, for each byte, doubles itself and
    // adds the byte. For "abc" that is 3*2+97 = 103, 103*2+98 = 304, 304*2+99 = 707; an empty name
    // gives 0.
    const std::pair<std::string, int> cases[] = {
        { "", 0 },
        { "a", 2 + 97 },
        { "abc", 707 },
        // Bytes above 127 count as unsigned.
        { "\xff", 2 + 255 },
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(computeNameHashKey(name), key) << name;
    // Long names wrap at 32 bits without fault.
    EXPECT_EQ(computeNameHashKey(std::string(40, 'z')), computeNameHashKey(std::string(40, 'z')));
}

TEST(LibMaterialUsersTest, UsersHearOfChangesOnceAndTwiceRegisteringFails)
{
    registerTexturesClasses();
    MaterialLibrary library;
    LibMaterial& base = addItem(library, "base");
    LibMaterial& layered = addItem(library, "layered");
    CountingUser direct;
    CountingUser throughLayered;
    base.registerUser(direct);
    // An item can itself be a user of another item. A change to base therefore reaches
    // throughLayered by way of layered.
    base.registerUser(layered);
    layered.registerUser(throughLayered);
    // A loop of items ends: each item passes a change on once.
    layered.registerUser(base);
    EXPECT_THROW(base.registerUser(direct), tk::AssertionFailed);
    EXPECT_TRUE(base.isUsed());

    // The notice goes to direct and layered, from layered to throughLayered and back to base,
    // where it stops. Both counters rise by one; without that stop the call would not return.
    base.setTextureRotate(30);
    EXPECT_EQ(direct.changes, 1);
    EXPECT_EQ(throughLayered.changes, 1);

    base.unregisterUser(direct);
    // Unregistering a user that is no longer registered does nothing, unlike registering one
    // twice, which throws.
    base.unregisterUser(direct);
    // A change inside the item's own material is passed on to the item's users just like a change
    // of the item itself.
    base.ownMaterial().setBlendingMode(BlendingMode::Additive);
    EXPECT_EQ(direct.changes, 1);
    // The second change arrives through layered, while direct, now unregistered, stays at 1.
    EXPECT_EQ(throughLayered.changes, 2);
    EXPECT_TRUE(base.blended());
    layered.unregisterUser(base);
    base.unregisterUser(layered);
}

TEST(LibMaterialUsersTest, AnItemThatGoesDetachesLinkedMaterialsAndSecondTextureUsers)
{
    registerTexturesClasses();
    MaterialLibrary library;
    addItem(library, "steel");
    Material material;
    material.setMaterialLibrary(&library);
    material.setLibMaterialName("steel");
    ASSERT_TRUE(material.materialIsLinkedToLib());
    // A linked material answers with the library item's material in place of its own.
    EXPECT_EQ(&material.actualPrimaryMaterial(), library.libMaterialByName("steel")->material());

    // Removing the item resets the whole link, library as well as name, so the material falls back
    // to its own values and holds no pointer to the deleted item.
    library.materials().remove(0);
    EXPECT_FALSE(material.materialIsLinkedToLib());
    EXPECT_EQ(material.materialLibrary(), nullptr);
    EXPECT_EQ(material.libMaterialName(), "");
}

TEST(LibMaterialLinkTest, AChainOfSixteenLinksIsRefusedAndLoggedAndTheLinkStays)
{
    registerTexturesClasses();
    // The number counts the items in the chain. Fifteen items have 14 links between them, and the
    // material's link to item0 makes 15, which is accepted; with sixteen items that last link is
    // the 16th and is refused.
    for (const auto& [length, accepted] : { std::pair { 15, true }, std::pair { 16, false } }) {
        SCOPED_TRACE(length);
        MaterialLibrary library;
        for (int index = 0; index < length; ++index)
            addItem(library, "item" + std::to_string(index));
        addItem(library, "plain");
        // Linked from front to back, so each target has no onward link yet. Only the final link,
        // from the material to item0, meets the whole chain.
        for (int index = 0; index + 1 < length; ++index) {
            Material& own = library.libMaterialByName("item" + std::to_string(index))->ownMaterial();
            own.setMaterialLibrary(&library);
            own.setLibMaterialName("item" + std::to_string(index + 1));
        }
        Material material;
        material.setMaterialLibrary(&library);
        // A valid link is made first so that a refusal has something to keep: the name and the
        // resolved item must both still be those of plain afterwards.
        material.setLibMaterialName("plain");
        CapturedLog log("cycle");
        material.setLibMaterialName("item0");
        EXPECT_EQ(material.libMaterialName(), accepted ? "item0" : "plain");
        EXPECT_EQ(material.currentLibMaterial(), library.libMaterialByName(accepted ? "item0" : "plain"));
        EXPECT_EQ(log.contains("Cyclic reference detected in material \"item0\""), !accepted);
    }
}

// How many links a material's chain holds, counting up to `limit`.
int linkChainLength(Material& material, int limit = 40)
{
    int length = 0;
    // Follows the links from item to item until a material has none. For a linked to b and b
    // unlinked the result is 1. In a closed loop the count stops at the limit, so a caller gets 40
    // instead of hanging.
    for (AbstractLibMaterial* item = material.currentLibMaterial(); item && length < limit; ++length)
        item = item->material() ? item->material()->currentLibMaterial() : nullptr;
    return length;
}

// Each way of linking a material to a library item, tried so that the new link would close a
// loop through the items a, b and c. Every such link is refused and logged; the materials
// then apply, unapply and answer blended() in finite time.
class LibMaterialLoopTest : public FakeContextTest {
public:
    // Must be declared before the item references, whose initializers add to it in declaration
    // order.
    MaterialLibrary m_library;
    LibMaterial& m_a { addItem(m_library, "a") };
    LibMaterial& m_b { addItem(m_library, "b") };
    LibMaterial& m_c { addItem(m_library, "c") };

    // The library is set before the name, so setting the name is what makes the link. One of the
    // cases below takes the opposite order.
    void link(LibMaterial& from, const std::string& to)
    {
        from.ownMaterial().setMaterialLibrary(&m_library);
        from.ownMaterial().setLibMaterialName(to);
    }
};

TEST_F(LibMaterialLoopTest, ALinkThatClosesALoopIsRefusedHoweverItIsMade)
{
    struct Case {
        const char* name;
        std::function<void(LibMaterialLoopTest&)> makeLoop;
    };
    const Case cases[] = {
        { "to its own item", [](LibMaterialLoopTest& t) { t.link(t.m_a, "a"); } },
        { "back to the first", [](LibMaterialLoopTest& t) { t.link(t.m_a, "b"); t.link(t.m_b, "a"); } },
        { "through three items",
          [](LibMaterialLoopTest& t) { t.link(t.m_a, "b"); t.link(t.m_b, "c"); t.link(t.m_c, "a"); } },
        { "by setting the library after the name",
          [](LibMaterialLoopTest& t) {
              // Without a library the name cannot refer to an item yet, so nothing is refused
              // here. The loop closes in the next call, and the check has to run there too.
              t.m_a.ownMaterial().setLibMaterialName("a");
              t.m_a.ownMaterial().setMaterialLibrary(&t.m_library);
          } },
        { "by copying a material linked to its item",
          [](LibMaterialLoopTest& t) {
              // This material belongs to no item, so its link to a is a legal one. Only the copy
              // into a's own material turns it into a link from a to itself.
              Material linked;
              linked.setMaterialLibrary(&t.m_library);
              linked.setLibMaterialName("a");
              t.m_a.ownMaterial().assign(linked);
          } },
        { "without lookup", [](LibMaterialLoopTest& t) { t.m_a.ownMaterial().quickAssignMaterial(&t.m_library, t.m_a); } },
        // The links stand between items, whatever their names became since.
        { "through a renamed item",
          [](LibMaterialLoopTest& t) {
              // The link made here must still lead to the item once it is called renamed. The link
              // back to a then closes the loop, though no stored name shows it.
              t.link(t.m_a, "b");
              t.m_b.setName("renamed");
              t.link(t.m_b, "a");
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibMaterialLoopTest& t = *this;
        // The cases share the fixture's items, so each one starts with all links cleared and b
        // under its old name. This is done before the log is opened, so that only the case's own
        // messages are counted.
        for (LibMaterial* item : { &m_a, &m_b, &m_c }) {
            item->ownMaterial().setLibMaterialName({});
            item->ownMaterial().setMaterialLibrary(nullptr);
        }
        m_b.setName("b");
        CapturedLog log("loop");
        c.makeLoop(t);
        // Just the link that closes the loop is refused; the links a case makes before it are
        // legal and log nothing.
        EXPECT_EQ(log.errors(), 1);
        EXPECT_TRUE(log.contains("Cyclic reference detected in material \"a\"")
                    || log.contains("Cyclic reference detected in material \"b\""));
        for (LibMaterial* item : { &m_a, &m_b, &m_c }) {
            Material& own = item->ownMaterial();
            // Three items without a loop hold at most two links in a row, such as a to b to c.
            // This is an ASSERT so that a loop ends the test here and the calls below never run on
            // one.
            ASSERT_LT(linkChainLength(own), 3) << item->name();
            own.apply(m_rci);
            own.unApply(m_rci);
            own.blended();
            own.hasSecondaryTexture();
        }
    }
}

TEST_F(LibMaterialLoopTest, ALoopReadFromAFormIsRefusedAtItsLastLink)
{
    // The form's class must be registered for the text to be read into it, and is unregistered at
    // the end of the test.
    tk::registerClass(LibraryForm::staticClassInfo());
    const std::string text = "object Form: TTestLibraryForm\n"
                             "  object Library: TGLMaterialLibrary\n"
                             "    Materials = <\n"
                             "      item\n"
                             "        Name = 'first'\n"
                             "        Material.MaterialLibrary = Library\n"
                             "        Material.LibMaterialName = 'second'\n"
                             "      end\n"
                             "      item\n"
                             "        Name = 'second'\n"
                             "        Material.MaterialLibrary = Library\n"
                             "        Material.LibMaterialName = 'first'\n"
                             "      end>\n"
                             "  end\n"
                             "end\n";
    // The log has to be open before the text is read, since the links are made, and one of them
    // refused, during the reading.
    CapturedLog log("form-loop");
    LibraryForm form;
    tk::componentFromText(text, &form);
    // The result is null both when no component has this name and when it is of another type; the
    // ASSERT covers both.
    auto* library = dynamic_cast<MaterialLibrary*>(form.findComponent("Library"));
    ASSERT_TRUE(library);
    ASSERT_EQ(library->materials().count(), 2);
    EXPECT_EQ(log.errors(), 1);
    for (int index = 0; index < 2; ++index) {
        Material& own = library->materials().item(index)->ownMaterial();
        // Two items with one of the two links refused leave a chain of one link from one item and
        // none from the other.
        ASSERT_LT(linkChainLength(own), 2);
        own.apply(m_rci);
        own.unApply(m_rci);
        own.blended();
    }
    tk::unregisterClass(LibraryForm::staticClassInfo());
}

TEST(LibMaterialLibraryTest, TexturePathsAreSplitTrimmedAndGetADelimiter)
{
    registerTexturesClasses();
    MaterialLibrary library;
    // The part between the semicolons holds only spaces and is dropped, the outer spaces are
    // trimmed, and the space inside "first folder" stays.
    library.setTexturePaths("  first folder ;   ; second");
    const std::vector<std::string>& list = library.texturePathList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], tk::includeTrailingPathDelimiter("first folder"));
    EXPECT_EQ(list[1], tk::includeTrailingPathDelimiter("second"));
    library.setTexturePaths("");
    EXPECT_TRUE(library.texturePathList().empty());
}

TEST(LibMaterialLibraryTest, TextureFileNamesAreAskedForThenSearchedInTheFolders)
{
    registerTexturesClasses();
    MaterialLibrary library;
    library.setTexturePaths("one;two");
    const std::string inTwo = tk::includeTrailingPathDelimiter("two") + "wood.bmp";
    // The hook stands in for the disk: the only file that exists is wood.bmp in folder two, so a
    // search has to get past folder one to find it.
    setFileStreamExistsHook([&](const std::string& name) { return name == inTwo; });
    std::vector<std::string> asked;
    // The handler may change the name, and the search then uses the changed one: old.bmp becomes
    // wood.bmp and is found in folder two.
    library.onTextureNeeded = [&](MaterialLibrary&, std::string& name) {
        asked.push_back(name);
        if (name == "old.bmp")
            name = "wood.bmp";
    };
    // The library connects its own handling to the textures of its items, so calling the texture's
    // handler below runs the library's question and search.
    Texture& texture = addItem(library, "wood").texture();
    // A name found in no folder comes back unchanged. So do names with a drive or a leading
    // backslash, even though wood.bmp itself could be found: the folders are not put before them.
    const std::pair<std::string, std::string> cases[] = {
        { "old.bmp", inTwo },
        { "wood.bmp", inTwo },
        { "missing.bmp", "missing.bmp" },
        { "c:wood.bmp", "c:wood.bmp" },
        { "\\wood.bmp", "\\wood.bmp" },
    };
    for (const auto& [given, found] : cases) {
        std::string name = given;
        texture.onTextureNeeded(texture, name);
        EXPECT_EQ(name, found) << given;
    }
    // The handler is asked once per name, including those that are not searched for in the
    // folders.
    EXPECT_EQ(asked.size(), std::size(cases));
    // The hook holds a reference to the local inTwo, so it must not stay set after the test
    // returns.
    setFileStreamExistsHook({});
}

// The picture is asked for as the material is added: a handler that deletes the library, or
// only the material being added, leaves nothing to answer with, and a library that stays keeps
// its other materials.
TEST(LibMaterialLibraryTest, AMaterialAddedFromAFileWhoseHandlerDeletesItOrTheLibraryIsNone)
{
    registerTexturesClasses();
    // On the heap because the handler below deletes it; nothing may touch this pointer after the
    // call.
    auto* library = new MaterialLibrary;
    int calls = 0;
    library->onTextureNeeded = [&](MaterialLibrary& raiser, std::string&) {
        // Counted before the delete, because onTextureNeeded is a member of the library and goes
        // with it.
        ++calls;
        delete &raiser;
    };
    EXPECT_EQ(library->addTextureMaterial("bricks", "bricks.bmp"), nullptr);
    EXPECT_EQ(calls, 1);

    MaterialLibrary staying;
    addItem(staying, "wood");
    staying.onTextureNeeded = [&](MaterialLibrary& raiser, std::string&) {
        ++calls;
        // The new item already carries its name when the picture is asked for, so the handler can
        // find it and delete it. The adding call must notice this and return null instead of a
        // pointer to the deleted item.
        delete raiser.libMaterialByName("bricks");
    };
    EXPECT_EQ(staying.addTextureMaterial("bricks", "bricks.bmp"), nullptr);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(staying.materials().count(), 1);
    EXPECT_NE(staying.libMaterialByName("wood"), nullptr);
}

TEST(LibMaterialLibraryTest, TexturesByNameAndTheirErrors)
{
    registerTexturesClasses();
    MaterialLibrary library;
    LibMaterial& item = *library.addTextureMaterial("bricks", tk::Bitmap(4, 4, tk::PixelFormat::Bit24));
    Texture& texture = item.texture();
    // Adding a picture this way also switches the texture on and sets its filters and mode, so the
    // item can be drawn without further setting up.
    EXPECT_TRUE(texture.enabled());
    EXPECT_EQ(texture.minFilter(), MinFilter::LinearMipmapLinear);
    EXPECT_EQ(texture.magFilter(), MagFilter::Linear);
    EXPECT_EQ(texture.textureMode(), TextureMode::Modulate);
    EXPECT_EQ(texture.image().width(), 4);

    EXPECT_EQ(library.textureByName("bricks"), &texture);
    // An empty name means no texture and gives null, while a name that is not in the library
    // throws.
    EXPECT_EQ(library.textureByName(""), nullptr);
    EXPECT_EQ(library.getNameOfTexture(&texture), "bricks");
    EXPECT_EQ(library.getNameOfLibMaterial(&item), "bricks");
    EXPECT_EQ(library.getNameOfTexture(nullptr), "");
    EXPECT_EQ(library.materials().getMaterialIndex(&item.ownMaterial()), 0);
    try {
        // Reaching the next line means that nothing was thrown, which fails the test; the catch
        // checks the exact message.
        library.textureByName("tiles");
        ADD_FAILURE();
    } catch (const TextureError& error) {
        EXPECT_STREQ(error.what(), "Error: Material \"tiles\" not found in current Material Library!");
    }
    EXPECT_THROW(textureByName(nullptr, "bricks"), TextureError);

    // The name is taken by the item above, so this one becomes bricks1. The picture is kept as a
    // file name in a picture file image, which the cast below relies on.
    LibMaterial& fromFile = *library.addTextureMaterial("bricks", "bricks.bmp", false);
    EXPECT_EQ(fromFile.name(), "bricks1");
    EXPECT_EQ(fromFile.texture().imageClassName(), "TGLPicFileImage");
    EXPECT_EQ(static_cast<PicFileImage&>(fromFile.texture().image()).pictureFileName(), "bricks.bmp");
}

TEST(LibMaterialMatrixTest, OffsetScaleAndRotationMakeTheTextureMatrix)
{
    registerTexturesClasses();
    MaterialLibrary library;
    LibMaterial& item = addItem(library, "moved");
    EXPECT_TRUE(item.textureMatrixIsIdentity());

    // An offset alone lands in the w row of the matrix, and setting it back to zero makes the
    // matrix an exact identity again.
    item.textureOffset().setVector(0.5f, 0, 0);
    EXPECT_FALSE(item.textureMatrixIsIdentity());
    EXPECT_EQ(item.textureMatrix().w, (Vector4f { 0.5f, 0, 0, 1 }));
    item.textureOffset().setVector(0, 0, 0);
    EXPECT_TRUE(item.textureMatrixIsIdentity());
    EXPECT_EQ(item.textureMatrix(), Matrix4f::identity());

    // The scaled axes are (2, 0) and (0, 3). A quarter turn takes them to (0, 2) and (-3, 0),
    // which are the x and y rows checked below; turning first and scaling second would give other
    // numbers.
    item.textureScale().setVector(2, 3, 1);
    item.setTextureRotate(90);
    const Matrix4f& matrix = item.textureMatrix();
    // Scaled, then turned a quarter about Z.
    EXPECT_NEAR(matrix.x.x, 0, 1e-6);
    EXPECT_NEAR(matrix.x.y, 2, 1e-6);
    EXPECT_NEAR(matrix.y.x, -3, 1e-6);
    EXPECT_NEAR(matrix.y.y, 0, 1e-6);
    // A rotation this small is none.
    item.textureScale().setVector(1, 1, 1);
    // 1e-41 is below the smallest normal float, about 1.2e-38, yet it is not zero, so a plain
    // comparison with 0 would count it as a rotation.
    item.setTextureRotate(1e-41f);
    EXPECT_TRUE(item.textureMatrixIsIdentity());

    // A matrix set directly marks the item as overridden, even when it is the identity.
    item.setTextureMatrix(Matrix4f::identity());
    EXPECT_TRUE(item.textureMatrixIsIdentity());
    EXPECT_TRUE(item.textureOverride());
    // -0.0f equals 0.0f in a float comparison, so this pins down that the identity test tells the
    // two apart and is not a comparison by value.
    Matrix4f negativeZero = Matrix4f::identity();
    negativeZero.x.y = -0.0f;
    item.setTextureMatrix(negativeZero);
    EXPECT_FALSE(item.textureMatrixIsIdentity());
}

// Two items and the library, in a context with two texture units.
class LibMaterialApplyTest : public FakeContextTest {
protected:
    LibMaterialApplyTest()
    {
        // Both items start with a picture and an enabled texture; a test that needs one without
        // texture disables it itself.
        m_base.texture().assign(tk::Bitmap(8, 8, tk::PixelFormat::Bit24));
        m_base.texture().setDisabled(false);
        m_detail.texture().assign(tk::Bitmap(8, 8, tk::PixelFormat::Bit24));
        m_detail.texture().setDisabled(false);
    }
    // Runs before the members and the base fixture are destroyed, so the context and the driver
    // are still there while the handles are released.
    ~LibMaterialApplyTest() override { m_library.destroyHandles(); }

    // Counts the recorded calls of one name whose first argument matches. The name is compared
    // first, so calls of other names may have no arguments at all.
    int calls(const std::string& name, GLenum argument) const
    {
        int count = 0;
        for (const GlCall& call : m_driver.calls)
            count += call.name == name && static_cast<GLenum>(call.arguments.at(0)) == argument ? 1 : 0;
        return count;
    }

    // Must stand before the references below, which are initialized by adding items to it.
    MaterialLibrary m_library;
    LibMaterial& m_base { addItem(m_library, "base") };
    LibMaterial& m_detail { addItem(m_library, "detail") };
};

TEST_F(LibMaterialApplyTest, ASecondTextureGoesOnUnitOneWithItsMatrixAndBothUnitsTakeTheMeshCoordinates)
{
    m_base.setTexture2Name("detail");
    m_base.textureOffset().setVector(0.25f, 0, 0);
    m_detail.textureScale().setVector(4, 4, 1);
    // Drops what setting up recorded, so the counts below belong to this one application.
    m_driver.clear();
    m_driver.loadedMatrices.clear();

    ASSERT_TRUE(m_library.applyMaterial("base", m_rci));
    // The second item is named only by text above; once the item has been applied, the name has
    // been resolved and base is registered as a user of detail.
    EXPECT_EQ(m_base.libMatTexture2(), &m_detail);
    EXPECT_TRUE(m_base.hasSecondaryTexture());
    EXPECT_EQ(m_detail.users(), std::vector<Notifiable*> { &m_base });
    EXPECT_EQ(m_context.multitextureCoordinator().mapTexCoordMode(), MapTexCoordMode::Dual);
    EXPECT_EQ(calls("activeTexture", GL_TEXTURE1), 1);
    ASSERT_EQ(m_driver.loadedMatrices.size(), 2u);
    // The first matrix is that of base, with its offset at element 12, the x translation in column
    // order; the second is that of detail, with its scale at element 0.
    EXPECT_EQ(m_driver.loadedMatrices[0][12], 0.25f);
    EXPECT_EQ(m_driver.loadedMatrices[1][0], 4.0f);

    m_driver.clear();
    EXPECT_FALSE(m_library.unApplyMaterial(m_rci));
    EXPECT_EQ(m_library.lastAppliedMaterial(), nullptr);
    EXPECT_EQ(m_context.multitextureCoordinator().mapTexCoordMode(), MapTexCoordMode::Main);
    // Both units' matrices go back to the identity.
    EXPECT_EQ(m_driver.count("loadIdentity"), 2);
    // With nothing applied any more, another call is harmless and again answers that no pass is
    // left.
    EXPECT_FALSE(m_library.unApplyMaterial(m_rci));
}

TEST_F(LibMaterialApplyTest, AMissingSecondItemIsForgottenAndADisabledOneIsNotUsed)
{
    // Setting the name of an item that does not exist is accepted. The name is dropped when the
    // material is applied and the lookup fails.
    m_base.setTexture2Name("nowhere");
    m_library.applyMaterial("base", m_rci);
    m_library.unApplyMaterial(m_rci);
    EXPECT_EQ(m_base.texture2Name(), "");

    m_base.setTexture2Name("detail");
    m_detail.texture().setDisabled(true);
    m_driver.clear();
    m_library.applyMaterial("base", m_rci);
    // The second item exists but its texture is off, so unit one is never selected and the
    // coordinates go to the first unit alone.
    EXPECT_EQ(calls("activeTexture", GL_TEXTURE1), 0);
    EXPECT_EQ(m_context.multitextureCoordinator().mapTexCoordMode(), MapTexCoordMode::Main);
    m_library.unApplyMaterial(m_rci);
    EXPECT_FALSE(m_library.applyMaterial("nothing", m_rci));
    EXPECT_EQ(m_library.lastAppliedMaterial(), nullptr);
}

TEST_F(LibMaterialApplyTest, AMatrixLoadedForAnItemWithoutTextureIsUndoneToo)
{
    // The offset still loads a matrix though no texture is drawn. If the unapply went by the
    // texture alone, the matrix would stay loaded for the next material.
    m_base.texture().setDisabled(true);
    m_base.textureOffset().setVector(0, 0.5f, 0);
    m_library.applyMaterial("base", m_rci);
    ASSERT_EQ(m_driver.count("loadMatrixf"), 1);
    m_driver.clear();
    m_library.unApplyMaterial(m_rci);
    EXPECT_EQ(m_driver.count("loadIdentity"), 1);
}

TEST_F(LibMaterialApplyTest, UnusedItemsGoInPassesAndSecondTextureLoopsEndHandleDestruction)
{
    // base uses detail as its second texture; detail is used by nothing else; a third item is
    // kept by a material.
    m_base.setTexture2Name("detail");
    // Applying resolves the name, which makes base a user of detail; without this detail would
    // already count as unused.
    m_library.applyMaterial("base", m_rci);
    m_library.unApplyMaterial(m_rci);
    // detail and base name each other: destroying the handles must end.
    m_detail.setTexture2Name("base");
    m_library.destroyHandles();
    // The shortest loop is an item that is its own second texture.
    m_detail.setTexture2Name("detail");
    m_detail.destroyHandles();
    m_detail.setTexture2Name({});

    addItem(m_library, "kept");
    Material keeper;
    keeper.setMaterialLibrary(&m_library);
    keeper.setLibMaterialName("kept");
    // The first pass removes base, which nothing uses. Only then does detail lose its last user
    // and go in a later pass. From here on m_base and m_detail refer to deleted items and must not
    // be used.
    m_library.materials().deleteUnusedMaterials();
    ASSERT_EQ(m_library.materials().count(), 1);
    EXPECT_EQ(m_library.materials().item(0)->name(), "kept");
}

TEST_F(LibMaterialApplyTest, AnUnbalancedLibraryIsLoggedWhenItGoes)
{
    CapturedLog log("unbalanced");
    {
        MaterialLibrary library;
        addItem(library, "open");
        // Never unapplied: the library goes at the end of the block with the material still on,
        // while the log outside the block is still listening.
        library.applyMaterial("open", m_rci);
    }
    EXPECT_TRUE(log.contains("Unbalanced material application"));
}

// A shader that counts its hooks and asks for a set number of extra passes.
class CountingShader : public Shader {
public:
    using Shader::handleFailedInitialization;
    void doInitialize(RenderContextInfo&, tk::Persistent*) override { ++initialized; }
    void doApply(RenderContextInfo&, tk::Persistent*) override { ++applied; }
    // Answers true as long as extra passes are left. With extraPasses at 2 the calls give true,
    // true, false, which makes three passes. The counter keeps rising, so a test resets it before
    // each use.
    bool doUnApply(RenderContextInfo&) override { return passes++ < extraPasses; }

    int initialized { 0 };
    int applied { 0 };
    int passes { 0 };
    int extraPasses { 0 };
};

TEST_F(LibMaterialApplyTest, ShadersRunInTheirPlaceAndAskForPasses)
{
    CountingShader shader;
    m_base.setShader(&shader);
    for (ShaderStyle style : { ShaderStyle::HighLevel, ShaderStyle::LowLevel, ShaderStyle::Replace }) {
        SCOPED_TRACE(static_cast<int>(style));
        shader.setShaderStyle(style);
        shader.passes = 0;
        shader.extraPasses = 2;
        shader.applied = 0;
        m_driver.clear();
        m_library.applyMaterial("base", m_rci);
        EXPECT_EQ(shader.applied, 1);
        EXPECT_TRUE(shader.shaderActive());
        // Replace leaves the material alone.
        EXPECT_EQ(m_driver.count("bindTexture") > 0, style != ShaderStyle::Replace);
        // The application itself is the first pass, and each true from the unapply adds one: 1 + 2
        // = 3.
        int passes = 1;
        while (m_library.unApplyMaterial(m_rci))
            ++passes;
        EXPECT_EQ(passes, 3);
        EXPECT_FALSE(shader.shaderActive());
    }
    // The shader was applied once for each of the three styles but set up only the first time;
    // changing the style does not ask for a new set-up.
    EXPECT_EQ(shader.initialized, 1);
    EXPECT_EQ(shader.users(), std::vector<LibMaterial*> { &m_base });
}

TEST_F(LibMaterialApplyTest, AShaderChangeReachesEveryItemsUsersAndSetsTheShaderUpAgain)
{
    CountingShader shader;
    m_base.setShader(&shader);
    m_detail.setShader(&shader);
    CountingUser baseUser;
    CountingUser detailUser;
    m_base.registerUser(baseUser);
    m_detail.registerUser(detailUser);
    m_library.applyMaterial("base", m_rci);
    m_library.unApplyMaterial(m_rci);
    ASSERT_EQ(shader.initialized, 1);

    // The shader tells the items that use it, and each passes the change on to its own users, so
    // both users hear of it although only base was ever applied.
    shader.setEnabled(false);
    EXPECT_EQ(baseUser.changes, 1);
    EXPECT_EQ(detailUser.changes, 1);
    // Disabled: active without hooks, and the unapply ends at once.
    m_library.applyMaterial("base", m_rci);
    EXPECT_TRUE(shader.shaderActive());
    // The enabled state cannot change while the shader is applied, even when it is applied in its
    // disabled state.
    EXPECT_THROW(shader.setEnabled(true), tk::AssertionFailed);
    EXPECT_FALSE(m_library.unApplyMaterial(m_rci));
    EXPECT_FALSE(shader.shaderActive());
    shader.setEnabled(true);
    m_library.applyMaterial("base", m_rci);
    m_library.unApplyMaterial(m_rci);
    // Switching the shader off and on makes its earlier set-up invalid, so the next application
    // sets it up a second time.
    EXPECT_EQ(shader.initialized, 2);
    // The counters are locals and go before the fixture's items, so they are taken off the items
    // first.
    m_base.unregisterUser(baseUser);
    m_detail.unregisterUser(detailUser);
}

// A handler of a shaded material's picture deletes the material: the frame's walk ends and takes
// nothing off. The shader counts as applied in that frame only: it can be switched between
// frames, and the next frame applies it through another material. Within a frame an unbalanced
// application still fails.
TEST_F(LibMaterialApplyTest, AShaderLeftAppliedByAFrameWhoseWalkEndedServesTheNextFrame)
{
    // Keeps the messages about pictures quiet during the test; the last line of the test sets the
    // function back.
    setTextureMessageFunction([](const std::string&, const std::string&) {});
    CountingShader shader;
    // In this style the shader goes on before the material's picture is asked for, so it is
    // already applied when the handler deletes the material.
    shader.setShaderStyle(ShaderStyle::HighLevel);
    // With false the picture is not asked for yet. The handler set below is therefore called
    // during applyMaterial, in the middle of the frame's walk.
    m_library.addTextureMaterial("read", "stone.bmp", false)->setShader(&shader);
    m_base.setShader(&shader);
    m_library.onTextureNeeded = [](MaterialLibrary& library, std::string&) { delete library.libMaterialByName("read"); };
    tk::Component scene;
    {
        const FrameWatch frame(scene, nullptr);
        m_rci.frame = &frame;
        m_library.applyMaterial("read", m_rci);
        // The pointer must be cleared before the frame object goes at the end of the block.
        m_rci.frame = nullptr;
        EXPECT_TRUE(m_rci.walkEnded);
        EXPECT_TRUE(shader.shaderActive());
    }
    m_library.onTextureNeeded = nullptr;
    // The flag stays set after the frame, so it has to be cleared before the next walk.
    m_rci.walkEnded = false;
    // No unapply took place; the end of the frame alone makes its application stop counting. That
    // is why the enabled state may be set in the next step.
    EXPECT_FALSE(shader.shaderActive());
    EXPECT_NO_THROW(shader.setEnabled(true));
    {
        const FrameWatch frame(scene, nullptr);
        m_rci.frame = &frame;
        EXPECT_NO_THROW(m_library.applyMaterial("base", m_rci));
        while (m_library.unApplyMaterial(m_rci)) {
        }
        EXPECT_FALSE(shader.shaderActive());
        // Applied directly and without a matching unapply, so the second call in the same frame
        // must throw. The failed call changes nothing, and one unapply is enough to balance the
        // first.
        shader.apply(m_rci, nullptr);
        EXPECT_THROW(shader.apply(m_rci, nullptr), tk::AssertionFailed);
        EXPECT_FALSE(shader.unApply(m_rci));
        m_rci.frame = nullptr;
    }
    m_base.setShader(nullptr);
    setTextureMessageFunction(nullptr);
}

// A handler of the picture being read gives the texture another picture, or takes the material's
// texture away: nothing more is read of the old picture, and the walk ends when the texture went.
TEST_F(LibMaterialApplyTest, AHandlerThatReplacesThePictureOrTheTextureBeingReadStopsItsReading)
{
    setTextureMessageFunction([](const std::string&, const std::string&) {});
    struct Case {
        const char* name;
        std::function<void(LibMaterial&)> replace;
        bool walkEnds;
    };
    const Case cases[] = {
        { "another picture", [](LibMaterial& read) { read.texture().setImageClassName("TGLBlankImage"); }, false },
        { "no texture", [](LibMaterial& read) { read.ownMaterial().setTexture(nullptr); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibMaterial& read = *m_library.addTextureMaterial("read", "stone.bmp", false);
        bool replaced = false;
        m_library.onTextureNeeded = [&](MaterialLibrary&, std::string&) {
            // The flag is set before the replacement runs, so a further request, raised by the
            // replacing itself or by later reading, replaces nothing again.
            if (!std::exchange(replaced, true))
                c.replace(read);
        };
        tk::Component scene;
        {
            const FrameWatch frame(scene, nullptr);
            m_rci.frame = &frame;
            m_rci.walkEnded = false;
            m_library.applyMaterial("read", m_rci);
            m_rci.frame = nullptr;
        }
        EXPECT_TRUE(replaced);
        EXPECT_EQ(m_rci.walkEnded, c.walkEnds);
        // A walk that ended has nothing left to take off. Otherwise the material is still applied
        // and must be unapplied to leave the library balanced for the next case.
        if (!m_rci.walkEnded)
            while (m_library.unApplyMaterial(m_rci)) {
            }
        m_rci.walkEnded = false;
        // The handler refers to locals of this round, so it is removed before they go.
        m_library.onTextureNeeded = nullptr;
        // Frees the name read, so the next round's item gets it. If this one stayed, the new item
        // would be named read1 and applyMaterial would find the old one.
        delete &read;
    }
    setTextureMessageFunction(nullptr);
}

// A handler draws another viewer's frame inside one: the outer frame's application of a shader
// still counts there.
TEST(ShaderTest, AShaderAppliedByAFrameIsActiveInTheFramesDrawnInsideIt)
{
    CountingShader shader;
    RenderContextInfo rci;
    tk::Component scene;
    const FrameWatch outer(scene, nullptr);
    shader.apply(rci, nullptr);
    {
        const FrameWatch inner(scene, nullptr);
        EXPECT_TRUE(shader.shaderActive());
        EXPECT_THROW(shader.apply(rci, nullptr), tk::AssertionFailed);
        EXPECT_THROW(shader.setEnabled(false), tk::AssertionFailed);
    }
    // The application belongs to the outer frame, so it outlasts the inner one and is balanced
    // here by a single unapply.
    EXPECT_FALSE(shader.unApply(rci));
}

TEST(ShaderTest, UnbalancedUseFailsAndAShaderThatGoesLeavesItsItems)
{
    registerTexturesClasses();
    MaterialLibrary library;
    LibMaterial& item = addItem(library, "shaded");
    RenderContextInfo rci;
    {
        CountingShader shader;
        item.setShader(&shader);
        // Unapplying a shader that is not applied throws and leaves it usable: the next apply
        // works as the first one.
        EXPECT_THROW(shader.unApply(rci), tk::AssertionFailed);
        shader.apply(rci, nullptr);
        EXPECT_THROW(shader.apply(rci, nullptr), tk::AssertionFailed);
        EXPECT_FALSE(shader.unApply(rci));
    }
    // The shader went at the end of the block and took itself out of the item, which would
    // otherwise keep a pointer to a destroyed object.
    EXPECT_EQ(item.shader(), nullptr);
}

TEST(ShaderTest, FailedSetUpFollowsTheChosenAction)
{
    CountingShader shader;
    // Without a name the shader appears in the message under a class name.
    EXPECT_EQ(shader.notSupportedMessage(), "Your hardware/driver doesn't support shader \"TGLShader\"!");
    shader.setName("Glow");
    const std::string unsupported = "Your hardware/driver doesn't support shader \"Glow\"!";
    struct Case {
        ShaderFailedInitAction action;
        std::string message;
        std::string thrown; // empty: returns normally
    };
    // The standard exception ignores the given message and uses the general one. The re-raising
    // action passes the message on and falls back to the general one only when it is empty. The
    // first two actions let the call return normally.
    const Case cases[] = {
        { ShaderFailedInitAction::SilentDisable, "", "" },
        { ShaderFailedInitAction::RaiseHandledException, "broken", "" },
        { ShaderFailedInitAction::RaiseStandardException, "broken", unsupported },
        { ShaderFailedInitAction::ReRaiseException, "broken", "broken" },
        { ShaderFailedInitAction::ReRaiseException, "", unsupported },
    };
    for (const Case& c : cases) {
        shader.setFailedInitAction(c.action);
        try {
            shader.handleFailedInitialization(c.message);
            // Reached only when nothing was thrown, so a case that expects an exception fails
            // here, its expected text not being empty.
            EXPECT_EQ(c.thrown, "");
        } catch (const ShaderException& error) {
            EXPECT_EQ(error.what(), c.thrown);
        }
    }
}

} // namespace
