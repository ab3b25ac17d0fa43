// The frame objects against a recording controller and a small skin whose pictures are solid
// blocks, so that each look shows as one colour on the frame image.

#include "skin/data/ObjectData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/objects/AnimateObject.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/objects/FrameObjects.h"
#include "skin/forms/objects/SkinObject.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/graphics/Bitmap.h"

#include "ObjectTestSkin.h"
#include "RecordingObjectHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using namespace test;

// An opaque stand-in for a menu item: the objects only pass it on.
tk::MenuItem* fakeMenu()
{
    // The address of a static int serves as a distinct pointer that is not null. It must not be
    // dereferenced as a menu item, because no such item is behind it.
    static int item;
    return reinterpret_cast<tk::MenuItem*>(&item);
}

// A description whose hot look lies in the buttons picture (descriptions are not copied).
template <class Data>
std::unique_ptr<Data> description(const std::string& idName)
{
    // Picture 0 is the buttons picture. As skinRectInAPicture is not set, skinRect is both the
    // object's place and its normal look in the frame picture. The name given here turns up in the
    // host's recorded calls, as in "draw glow". Tests set further fields before they make the
    // object.
    auto data = std::make_unique<Data>(idName);
    data->activePictureIndex = 0;
    data->skinRect = { 0, 0, 8, 8 };
    data->activeSkinRect = hotLook;
    return data;
}

// Holds the skin, the host that records calls and the image painted on. The host has a plain
// pointer to the skin, so a test can exchange the skin by setting host.store, and whatever it
// points to must live while objects are used.
class SkinnedObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadObjectTestSkin(store);
        host.store = &store;
        frame.setSize(40, 20);
        frame.clear(background);
    }
    // The colour the object shows at its rectangle's top-left corner after a paint.
    Color shown(SkinObject& object, bool update = true)
    {
        // Clearing first makes a paint that does nothing show as the background instead of the
        // colour left by the paint before. One pixel is enough, as the looks are solid blocks.
        frame.clear(background);
        object.draw(frame, update);
        return frame.pixel(object.rect().left, object.rect().top);
    }

    SkinData store;
    RecordingHost host;
    Bitmap frame;
};

TEST_F(SkinnedObjects, TakeTheDescriptionsLooksAndDropAHotLookWithoutItsPicture)
{
    // The object is given the address of the description, so the owner is kept in a local that
    // outlives the objects made from it.
    const auto described = description<ObjectData>("glyph");
    ObjectData& data = *described;
    data.morphing = true;
    data.hint = "Подсказка";
    SkinObject object(host, &data);
    EXPECT_EQ(object.idName(), "glyph");
    EXPECT_EQ(object.hint(), "Подсказка");
    EXPECT_EQ(object.rect(), data.skinRect);
    EXPECT_EQ(object.activeSkinRect(), hotLook);
    EXPECT_TRUE(object.morphing());
    EXPECT_EQ(object.picture()->width(), 16);

    // An index the skin has no picture for: no hot look, so no morphing, for every object
    // made from the description.
    const int pastTheLast = static_cast<int>(store.pictures().size());
    // Valid indexes run from 0 to the count less one, so these are the value just below, the value
    // just above and one far beyond.
    for (int index : { -1, pastTheLast, 1000 }) {
        SCOPED_TRACE(index);
        data.activePictureIndex = index;
        // The second object is made after the first has already met the bad index, so a result
        // that depends on being the first one made would fail here.
        for (int copy = 0; copy < 2; ++copy) {
            SkinObject broken(host, &data);
            EXPECT_EQ(broken.activePicture(), nullptr);
            EXPECT_TRUE(broken.activeSkinRect().isEmpty());
            EXPECT_FALSE(broken.morphing());
        }
    }
}

TEST_F(SkinnedObjects, HitOnlyTheBlackPixelsOfTheirMask)
{
    const auto described = description<ObjectData>("masked");
    ObjectData& data = *described;
    // The object is 24 by 24 and its mask 16 by 12, which leaves a strip to the right and one
    // below that the mask does not cover. ptInMask takes points relative to the object's corner:
    // 0,0 below means 10,2 on the form.
    data.skinRect = { 10, 2, 34, 26 };
    data.activeMaskPictureIndex = maskPicture;
    SkinObject masked(host, &data);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        { 0, 0, true }, { 7, 11, true }, { 8, 0, false }, { 15, 11, false }, // the mask's white half
        { 16, 0, false }, { 0, 12, false }, { 23, 23, false }, // inside the object, beyond the mask
        { -1, 0, false }, { 0, -1, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(masked.ptInMask(c.x, c.y), c.hit) << c.x << "," << c.y;

    // Without a mask picture, or without a skin, the whole rectangle hits.
    data.activeMaskPictureIndex = 7;
    // The same point missed above, where it lay beyond the mask. A new object is made for each
    // change, since the looks are taken from the description when an object is constructed.
    EXPECT_TRUE(SkinObject(host, &data).ptInMask(23, 23));
    data.activeMaskPictureIndex = maskPicture;
    SkinData empty;
    host.store = &empty;
    EXPECT_TRUE(SkinObject(host, &data).ptInMask(23, 23));
}

TEST_F(SkinnedObjects, PaintTheLookOfTheirState)
{
    const auto described = description<ObjectData>("look");
    ObjectData& data = *described;
    data.skinRect = { 2, 2, 10, 10 };
    data.inactiveSkinRect = inactiveLook;
    SkinObject inFrame(host, &data);
    // The normal look lies in the frame picture: a full-frame paint leaves it to the picture.
    EXPECT_EQ(shown(inFrame, false), background);
    // With update set the object paints its normal look itself, from its own place in the frame
    // picture.
    EXPECT_EQ(shown(inFrame, true), formColor);
    inFrame.mouseEnter();
    EXPECT_EQ(shown(inFrame), hotColor);
    host.active = false;
    // The mouse is still inside, so this also shows that the inactive look goes before the hot
    // one.
    EXPECT_EQ(shown(inFrame), inactiveColor);
    inFrame.setEnabled(false);
    // The form is still inactive, yet disabling the object brings the hot look back: the inactive
    // look applies to enabled objects.
    EXPECT_EQ(shown(inFrame), hotColor);

    host.active = true;
    // From here skinRect names a place in the buttons picture and no longer the object's place on
    // the form, so setRect has to give the position. A look that the frame picture does not
    // contain must be painted even without update.
    data.skinRectInAPicture = true;
    data.skinRect = normalLook;
    SkinObject inPicture(host, &data);
    inPicture.setRect({ 4, 4, 12, 12 });
    EXPECT_EQ(shown(inPicture, false), normalColor);

    // Nothing at all without a skin.
    SkinData empty;
    host.store = &empty;
    EXPECT_EQ(shown(inPicture), background);
}

TEST_F(SkinnedObjects, MorphInFiveStepsWhereTheSkinAllowsIt)
{
    const auto described = description<ObjectData>("morph");
    ObjectData& data = *described;
    data.skinRectInAPicture = true;
    data.skinRect = normalLook;
    data.morphing = true;
    // stepMorphingObjects works on a list of owned objects, so the single object is put into one.
    std::vector<std::unique_ptr<SkinObject>> objects;
    objects.push_back(std::make_unique<SkinObject>(host, &data));
    SkinObject& object = *objects.front();
    ASSERT_TRUE(object.enableMorphing());

    object.mouseEnter();
    // take() returns the calls recorded since the last take and empties the record, which is why
    // tests also call it just to drop what came before. A morphing object starts the timer on
    // entry instead of drawing itself.
    EXPECT_EQ(host.take(), (std::vector<std::string> { "morph timer", "enter morph" }));
    int steps = 0;
    // The call returns true while a step was made. At 0.2 a step the factor goes from 0 to 1 in
    // five calls, and the sixth finds nothing to do and ends the loop.
    while (stepMorphingObjects(objects))
        ++steps;
    EXPECT_EQ(steps, 5);
    EXPECT_DOUBLE_EQ(object.morphFactor(), 1.0);
    EXPECT_EQ(shown(object), hotColor);

    // Half-way back the look lies between the two.
    object.mouseLeave();
    // Set by hand after the leave, 0.4 is two steps above 0. Two calls below therefore still
    // return true and the third returns false, with the normal look reached.
    object.setMorphFactor(0.4);
    // The tests on the channels are loose on purpose: they demand a mixture of the two looks, not
    // an exact rounding of the blend.
    const Color between = shown(object);
    EXPECT_GT(redOf(between), 100);
    EXPECT_GT(greenOf(between), 50);
    EXPECT_LT(greenOf(between), 200);
    EXPECT_TRUE(stepMorphingObjects(objects));
    EXPECT_TRUE(stepMorphingObjects(objects));
    EXPECT_FALSE(stepMorphingObjects(objects));
    EXPECT_EQ(shown(object), normalColor);

    // Skin effects off, or a full layered border: the look changes at once.
    store.setEnableSkinEffects(false);
    EXPECT_FALSE(object.enableMorphing());
    store.setEnableSkinEffects(true);
    host.layeredBorder = true;
    EXPECT_FALSE(object.enableMorphing());
    // Drops the calls of the steps above, so that front() is the first call of this entry. It is
    // now a draw, where a morphing object would have started the timer.
    host.take();
    object.mouseEnter();
    EXPECT_EQ(host.take().front(), "draw morph");
}

TEST_F(SkinnedObjects, RaiseTheirEventsAndShowTheirGlow)
{
    const auto described = description<ObjectData>("glow");
    ObjectData& data = *described;
    data.skinRect = { 10, 4, 18, 12 };
    data.glowLayerPictureIndex = 1;
    data.glowLayerMaskPictureIndex = maskPicture;
    // The offsets move the layer up and to the left of the object. The form's corner is at 100,200
    // on the screen, so the layer comes at 100 + 10 - 3 = 107 and 200 + 4 - 2 = 202.
    data.glowLayerOffsetX = 3;
    data.glowLayerOffsetY = 2;
    data.glowLayerAlphaBlendValue = 180;
    SkinObject object(host, &data);
    object.mouseEnter();
    object.mouseMove(12, 6);
    object.mouseDown(12, 6, MouseButton::Left);
    object.mouseUp(12, 6, MouseButton::Left);
    object.mouseLeave();
    // A release outside, after the mouse has left, must add no call: the expected list ends with
    // the hiding of the layer.
    object.mouseUp(30, 6, MouseButton::Left);
    EXPECT_EQ(host.take(),
        (std::vector<std::string> { "draw glow", "enter glow", "glow layer at 107,202 opacity 180", "move glow",
            "down glow 12,6", "up glow 12,6", "draw glow", "leave glow", "hide glow layer" }));

    // No glow when the skin's setting is off or its mask is missing.
    store.setShowCaptionButtonGlowFrames(false);
    // The setting is off just for this entry. Its calls are checked together with those of the
    // second object, so the list holds two pairs of draw and enter and no layer.
    object.mouseEnter();
    store.setShowCaptionButtonGlowFrames(true);
    // The skin has no picture 9, so the glow has a picture but no mask, and the layer is not shown
    // at all.
    data.glowLayerMaskPictureIndex = 9;
    SkinObject unmasked(host, &data);
    unmasked.mouseEnter();
    EXPECT_EQ(host.take(), (std::vector<std::string> { "draw glow", "enter glow", "draw glow", "enter glow" }));
}

TEST_F(SkinnedObjects, UserObjectsArePaintedByTheController)
{
    UserObjectData data("user");
    data.skinRect = { 5, 5, 9, 9 };
    auto object = createSkinObject(host, &data);
    ASSERT_TRUE(dynamic_cast<UserObject*>(object.get()));
    // This colour comes from the host's own painting and from none of the skin's looks.
    EXPECT_EQ(shown(*object), 0xFF123456u);
    EXPECT_EQ(host.take(), (std::vector<std::string> { "paint user" }));
}

TEST_F(SkinnedObjects, ButtonsShowTheirPressedAndDisabledLooks)
{
    ButtonObjectData data("button");
    useButtonLooks(data);
    data.disableSkinRect = disabledLook;
    auto made = createSkinObject(host, &data);
    // createSkinObject returns the base type, so the cast both checks the kind made and gives
    // access to isDown().
    auto* button = dynamic_cast<SkinButtonObject*>(made.get());
    ASSERT_TRUE(button);
    button->mouseEnter();
    button->mouseDown(2, 2, MouseButton::Left);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(shown(*button), downColor);
    // Dragged off it shows the normal look, still down; back over it, pressed again.
    button->mouseLeave();
    EXPECT_EQ(shown(*button), normalColor);
    button->mouseEnter();
    EXPECT_EQ(shown(*button), downColor);
    button->mouseUp(2, 2, MouseButton::Left);
    EXPECT_FALSE(button->isDown());
    // The release came with the mouse still over the button, so it goes back to the hot look and
    // not to the normal one.
    EXPECT_EQ(shown(*button), hotColor);

    button->setEnabled(false);
    host.take();
    // A disabled button ignores the press altogether: it does not go down, and the host gets
    // neither a redraw nor an event.
    button->mouseDown(2, 2, MouseButton::Left);
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(host.take().empty());
    EXPECT_EQ(shown(*button), disabledColor);
}

TEST_F(SkinnedObjects, AButtonWithAMenuOpensItOnThePressAndStaysDown)
{
    const auto described = description<ButtonObjectData>("menubutton");
    ButtonObjectData& data = *described;
    data.skinRect = { 20, 4, 28, 12 };
    data.downRect = downLook;
    // The button has a glow as well, because opening a menu has to take the glow layer away.
    data.glowLayerPictureIndex = 1;
    data.glowLayerMaskPictureIndex = maskPicture;
    data.morphing = true;
    SkinButtonObject button(host, &data);
    button.setMenuItem(fakeMenu());
    button.mouseEnter();
    host.take();
    button.mouseDown(22, 6, MouseButton::Left);
    // The order matters: the glow and any earlier menu layer are hidden before the new layer
    // appears over the button at 120,204. The menu opens at the button's lower left corner, 100 +
    // 20 and 200 + 12, and the down event comes last.
    EXPECT_EQ(host.take(),
        (std::vector<std::string> { "draw menubutton", "hide glow layer", "hide menu layer",
            "menu layer at 120,204 opacity 255", "popup under menubutton at 120,212", "down menubutton 22,6" }));
    // The mouse moves onto the menu: the button stays down and does not morph back.
    button.mouseLeave();
    // A release normally lifts the button, but while its menu is open that is left to
    // menuClosed(). The leave is still reported, without a redraw, since the pressed look stays.
    button.mouseUp(0, 40, MouseButton::Left);
    EXPECT_TRUE(button.isDown());
    EXPECT_FALSE(button.canMorph());
    EXPECT_EQ(host.take(), (std::vector<std::string> { "leave menubutton" }));
    button.menuClosed();
    EXPECT_FALSE(button.isDown());

    // An empty menu opens nothing, and a menu may fail to open: either way the button comes up
    // on the release like any other.
    for (const bool items : { false, true }) {
        // The first pass has a menu without items, so no popup is even asked for. In the second
        // the popup is asked for once and fails to open. Neither may leave the button waiting for
        // a menuClosed() that will not come.
        host.menuItems = items;
        host.menuOpens = false;
        button.mouseEnter();
        host.take();
        button.mouseDown(22, 6, MouseButton::Left);
        const std::vector<std::string> calls = host.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "popup under menubutton at 120,212"), items ? 1 : 0);
        EXPECT_TRUE(button.isDown());
        button.mouseUp(22, 6, MouseButton::Left);
        EXPECT_FALSE(button.isDown());
        // Ends the hover, so that the next pass starts with a fresh entry.
        button.mouseLeave();
    }
}

// A standard button with both its own and its restore looks and hints. It gets no inactive look
// for the restore state, which the tests use to see what is shown in its place. The caller owns
// the result.
std::unique_ptr<StdButtonObjectData> stdDescription(StdCommand command)
{
    auto made = std::make_unique<StdButtonObjectData>("stdbutton");
    StdButtonObjectData& data = *made;
    useButtonLooks(data);
    data.command = command;
    data.inactiveSkinRect = inactiveLook;
    data.restoreRect = restoreLook;
    data.restoreActiveRect = restoreHotLook;
    data.hint = "Развернуть";
    data.restoreHint = "Восстановить";
    return made;
}

TEST_F(SkinnedObjects, CaptionButtonsTakeTheRestoreLooksOfTheirState)
{
    struct Case {
        StdCommand command;
        FormWindowState state;
        bool rolled;
        bool mainForm;
        Color normal;
        Color hot;
    } cases[] = {
        { StdCommand::Maximize, FormWindowState::Normal, false, false, normalColor, hotColor },
        { StdCommand::Maximize, FormWindowState::Maximized, false, false, restoreColor, restoreHotColor },
        { StdCommand::Minimize, FormWindowState::Minimized, false, false, restoreColor, restoreHotColor },
        // The main form's minimize button keeps its own look.
        { StdCommand::Minimize, FormWindowState::Minimized, false, true, normalColor, hotColor },
        { StdCommand::RollUp, FormWindowState::Normal, true, false, restoreColor, restoreHotColor },
        { StdCommand::Close, FormWindowState::Maximized, true, false, normalColor, hotColor },
    };
    for (const Case& c : cases) {
        // The last digit of the trace is the window state and the digits before it are the
        // command, which together tell most rows apart when one fails.
        SCOPED_TRACE(static_cast<int>(c.command) * 10 + static_cast<int>(c.state));
        host.state = c.state;
        host.rolled = c.rolled;
        host.mainForm = c.mainForm;
        // The temporary description is destroyed at the end of this statement while the button
        // lives on. The button therefore has to take over what it needs in its constructor;
        // reading the description later would touch freed memory.
        CaptionButton button(host, *stdDescription(c.command));
        // Painted without update and still visible, because these looks lie in the buttons picture
        // and not in the frame picture.
        EXPECT_EQ(shown(button, false), c.normal);
        button.mouseEnter();
        EXPECT_EQ(shown(button), c.hot);
        // The inactive look of the restore state is its normal one when it has none.
        host.active = false;
        button.mouseLeave();
        EXPECT_EQ(shown(button), c.normal == restoreColor ? restoreColor : inactiveColor);
        // The form has to be active again before the next row, whose first paint expects the
        // normal look.
        host.active = true;
    }
}

TEST_F(SkinnedObjects, CaptionButtonsUnderAnOfficeCaptionOrTheApplicationMenu)
{
    const auto described = stdDescription(StdCommand::Close);
    StdButtonObjectData& data = *described;
    // Only the normal look gets an Office version; the other Office rectangles stay empty.
    data.officeRect = officeLook;
    CaptionButton button(host, data);
    button.setRect({ 60, 0, 68, 8 });
    // The fixture's image is 40 wide, too narrow for a button at 60 whose corner pixel is read.
    frame.setSize(80, 20);
    host.office = true;
    EXPECT_EQ(shown(button), officeColor);
    // The hot look has no Office counterpart: it stays.
    button.mouseEnter();
    EXPECT_EQ(shown(button), hotColor);
    button.mouseLeave();
    host.office = false;
    EXPECT_EQ(shown(button), normalColor);

    // The application menu's caption covers buttons left of its offset.
    host.appMenuCaption = true;
    EXPECT_EQ(shown(button), normalColor);
    // At 60 the button lay right of the offset and was painted; at 40 it falls under the menu's
    // caption and nothing is drawn.
    button.setRect({ 40, 0, 48, 8 });
    EXPECT_EQ(shown(button), background);
}

TEST_F(SkinnedObjects, TheSystemMenuButtonOpensTheMenuOnThePressAndShowsTheIcon)
{
    host.systemMenu = fakeMenu();
    CaptionButton button(host, *stdDescription(StdCommand::SysMenu));
    button.setRect({ 4, 4, 12, 12 });
    button.mouseEnter();
    host.take();
    button.mouseDown(5, 5, MouseButton::Left);
    // The popup opens under the button, at 100 + 4 and 200 + 12. Unlike the plain button with a
    // menu, no menu layer is shown and no down event is raised.
    EXPECT_EQ(host.take(),
        (std::vector<std::string> { "draw stdbutton", "hide glow layer", "hide menu layer",
            "popup under stdbutton at 104,212" }));
    // Pressed while the mouse is on the menu.
    button.mouseLeave();
    // A pressed button without a menu would show its normal look here, as the mouse has left it.
    EXPECT_EQ(shown(button), downColor);
    button.mouseUp(5, 40, MouseButton::Left);
    EXPECT_TRUE(button.isDown());
    // A double click on this button closes the form, even while its menu is open.
    button.doubleClick();
    EXPECT_EQ(host.take().back(), "close");
    button.menuClosed();
    EXPECT_FALSE(button.isDown());

    // Without items of its own the controller's menus show the system menu under the button.
    host.systemMenu = nullptr;
    button.mouseEnter();
    host.take();
    button.mouseDown(5, 5, MouseButton::Left);
    // The controller shows its own menu at the same place, and here the layers are not hidden
    // first. The button is held down all the same until menuClosed().
    EXPECT_EQ(host.take(), (std::vector<std::string> { "draw stdbutton", "system menu at 104,212" }));
    button.mouseLeave();
    button.mouseUp(5, 40, MouseButton::Left);
    EXPECT_TRUE(button.isDown());
    button.menuClosed();

    // With the form's icon the button is the icon: it never presses, morphs or misses.
    host.icon = true;
    // The button is made after host.icon is set, since the kind of button it becomes depends on
    // it.
    CaptionButton icon(host, *stdDescription(StdCommand::SysMenu));
    EXPECT_TRUE(icon.isIconButton());
    icon.mouseEnter();
    icon.mouseDown(1, 1, MouseButton::Left);
    EXPECT_FALSE(icon.isDown());
    // The point lies far outside the button's rectangle and still hits, because an icon button
    // does not test its mask.
    EXPECT_TRUE(icon.ptInMask(100, 100));
    EXPECT_FALSE(icon.canMorph());
    EXPECT_EQ(shown(icon), 0xFF654321u);
}

TEST_F(SkinnedObjects, CaptionButtonHintsFollowTheRestoreState)
{
    CaptionButton button(host, *stdDescription(StdCommand::Maximize));
    button.mouseEnter();
    EXPECT_EQ(button.hint(), "Развернуть");
    button.mouseLeave();
    // The state changes while the mouse is away, and the hint is read after the next entry, when
    // the button picks the text for the current state.
    host.state = FormWindowState::Maximized;
    button.mouseEnter();
    EXPECT_EQ(button.hint(), "Восстановить");

    // The controller's hints: from the texts when they have them, else English; a button of
    // the skin's own keeps its hint.
    CaptionButton close(host, *stdDescription(StdCommand::Close));
    const auto own = stdDescription(StdCommand::Default);
    own->hint = "Своя";
    CaptionButton custom(host, *own);
    ResourceStrings strings;
    tk::StringList lines;
    // Each line is a name, an equals sign and the text. There is no line for the maximize hint, so
    // that the fallback to English is seen next to texts that are found.
    lines.add("CLOSEBUTTON_HINT=Закрыть");
    lines.add("RESTORE_HINT=Восстановить окно");
    strings.setResStrings(lines);
    updateObjectHints({ &button, &close, &custom }, &strings);
    EXPECT_EQ(close.hint(), "Закрыть");
    // The new plain hint replaces the restore hint that the last entry had put there, although the
    // form is still maximized.
    EXPECT_EQ(button.hint(), "Maximize");
    EXPECT_EQ(button.restoreHint(), "Восстановить окно");
    EXPECT_EQ(custom.hint(), "Своя");
    // Without any texts the translation set a moment ago is replaced by the English one, not kept.
    updateObjectHints({ &close }, nullptr);
    EXPECT_EQ(close.hint(), "Close");
}

TEST_F(SkinnedObjects, LayeredFramesTakeTheAlphaImageOfTheState)
{
    // Alpha images are built when the layered frame has a picture and a full border.
    const auto described = stdDescription(StdCommand::Maximize);
    StdButtonObjectData& data = *described;
    // The pressed restore look has to be set before initAlphaImages, which builds the images from
    // the rectangles the description has at that time.
    data.restoreDownRect = downLook;
    LayerFrameData layer;
    layer.pictureIndex = 1;
    layer.fullBorder = true;
    data.initAlphaImages(store.picturePointers(), layer);
    CaptionButton button(host, data);
    // Starts from a fully transparent image, so that a missing alpha image gives 0. The alpha byte
    // is masked off, as only the colour tells which look was drawn.
    const auto alphaShown = [&] {
        frame.clear(0);
        button.drawAlpha(frame);
        return frame.pixel(1, 1) & 0xFFFFFF;
    };
    EXPECT_EQ(alphaShown(), normalColor & 0xFFFFFF);
    button.mouseEnter();
    EXPECT_EQ(alphaShown(), hotColor & 0xFFFFFF);
    host.state = FormWindowState::Maximized;
    // The mouse has not moved since the last check: the change of the window state alone selects
    // the restore image.
    EXPECT_EQ(alphaShown(), restoreHotColor & 0xFFFFFF);
    button.mouseDown(1, 1, MouseButton::Left);
    EXPECT_EQ(alphaShown(), downColor & 0xFFFFFF);
    host.active = false;
    // The inactive image goes before hot and pressed. With no inactive look for the restore state
    // this gives the button's plain inactive one, whereas draw() falls back to the restore look.
    EXPECT_EQ(alphaShown(), inactiveColor & 0xFFFFFF);

    // An icon without alpha is drawn over the key colour, which stays out of the image.
    host.icon = true;
    CaptionButton icon(host, *stdDescription(StdCommand::SysMenu));
    icon.setRect({ 2, 2, 18, 18 });
    frame.clear(0);
    icon.drawAlpha(frame);
    // The alpha byte is compared too this time: the icon's pixel must be opaque on an image that
    // was cleared to transparent.
    EXPECT_EQ(frame.pixel(3, 3), 0xFF654321u);
}

// The default buttons of a form without skin.
class DefaultButtons : public ::testing::Test {
protected:
    std::unique_ptr<CaptionButton> make(StdCommand command)
    {
        // frameButton describes a button without pictures, so what it shows is drawn and not taken
        // from a skin. The rectangle is 17 by 17: its last pixel is 19,20, and 20,21 is already
        // outside.
        auto button = std::make_unique<CaptionButton>(host, frameButton("button", command));
        button->setRect({ 3, 4, 20, 21 });
        return button;
    }
    // Empties the glyph list so that it holds the glyphs of this paint alone. The result refers to
    // the shared target, so the next paint changes an image a test still holds; colours needed
    // later have to be copied first.
    const Bitmap& paint(CaptionButton& button)
    {
        target.setSize(30, 30);
        target.clear(background);
        host.glyphs.clear();
        button.draw(target, true);
        return target;
    }
    RecordingHost host;
    Bitmap target;
};

TEST_F(DefaultButtons, DrawTheirFrameTintAndGlyph)
{
    auto closeMade = make(StdCommand::Close);
    CaptionButton& close = *closeMade;
    const Color face = paint(close).pixel(3, 4);
    const Color outside = target.pixel(20, 21);
    EXPECT_EQ(face, toolkitColorToColor(tk::colors::BtnFace, 255));
    EXPECT_EQ(outside, background);
    ASSERT_EQ(host.glyphs.size(), 1u);
    EXPECT_EQ(host.glyphs[0].glyph, CaptionGlyph::Close);
    EXPECT_EQ(host.glyphs[0].x, 3);
    EXPECT_EQ(host.glyphs[0].y, 4);
    EXPECT_EQ(host.glyphs[0].color, tk::colors::BtnText);

    close.mouseEnter();
    const Bitmap& hot = paint(close);
    // The left edge and the lower right corner carry the border colour, and the pixel one step
    // inside the upper left corner carries the tint.
    EXPECT_EQ(hot.pixel(3, 10), 0xFF3B6BB7u);
    EXPECT_EQ(hot.pixel(19, 20), 0xFF3B6BB7u);
    EXPECT_EQ(hot.pixel(4, 5), 0xFFC1D4F3u);
    close.mouseDown(5, 5, MouseButton::Left);
    // The pressed tint is darker than the hot one in all three channels, while the mouse is over
    // the button in both cases.
    EXPECT_EQ(paint(close).pixel(4, 5), 0xFFA2BCE4u);

    auto disabledMade = make(StdCommand::Minimize);
    CaptionButton& disabled = *disabledMade;
    disabled.setEnabled(false);
    paint(disabled);
    // A disabled button shows its state by the glyph's colour, the shadow colour in place of the
    // text colour.
    EXPECT_EQ(host.glyphs.at(0).color, tk::colors::BtnShadow);
    disabled.mouseEnter();
    disabled.mouseDown(5, 5, MouseButton::Left);
    EXPECT_FALSE(disabled.isDown());
}

TEST_F(DefaultButtons, GlyphsFollowTheFormsState)
{
    struct Case {
        StdCommand command;
        FormWindowState state;
        bool rolled;
        CaptionGlyph glyph;
    } cases[] = {
        { StdCommand::Maximize, FormWindowState::Normal, false, CaptionGlyph::Maximize },
        { StdCommand::Maximize, FormWindowState::Maximized, false, CaptionGlyph::Restore },
        { StdCommand::Minimize, FormWindowState::Normal, false, CaptionGlyph::Minimize },
        { StdCommand::Minimize, FormWindowState::Minimized, false, CaptionGlyph::Restore },
        { StdCommand::RollUp, FormWindowState::Normal, false, CaptionGlyph::RollUp },
        { StdCommand::RollUp, FormWindowState::Normal, true, CaptionGlyph::RollDown },
        { StdCommand::SysMenu, FormWindowState::Normal, false, CaptionGlyph::SysMenu },
        { StdCommand::MinimizeToTray, FormWindowState::Normal, false, CaptionGlyph::Tray },
        { StdCommand::Default, FormWindowState::Normal, false, CaptionGlyph::None },
    };
    for (const Case& c : cases) {
        // State and roll are set before the button is made and painted, and a new button for each
        // row keeps the rows independent.
        host.state = c.state;
        host.rolled = c.rolled;
        auto buttonMade = make(c.command);
    CaptionButton& button = *buttonMade;
        paint(button);
        // A command without a glyph must draw none at all. For the others at(0) throws when the
        // list is empty, so a missing glyph fails the test instead of reading past the end.
        if (c.glyph == CaptionGlyph::None)
            EXPECT_TRUE(host.glyphs.empty());
        else
            EXPECT_EQ(host.glyphs.at(0).glyph, c.glyph) << static_cast<int>(c.command);
    }
    // With the form's icon the system-menu button shows the icon.
    host.icon = true;
    auto menuMade = make(StdCommand::SysMenu);
    CaptionButton& menu = *menuMade;
    // The pixel is the button's corner, so the icon is drawn from there with no frame around it.
    EXPECT_EQ(paint(menu).pixel(3, 4), 0xFF654321u);
}

TEST_F(DefaultButtons, AClickRunsTheCommand)
{
    // No menu opens for the system-menu button: it comes up on the release.
    host.menuOpens = false;
    // The calls expected from the release alone. Commands that close, resize or hide the form
    // first record a release and then act; rolling up does not. A minimize goes to the tray when
    // the host asks for that, and the last two rows run nothing.
    struct Case {
        StdCommand command;
        bool alwaysTray;
        std::vector<std::string> calls;
    } cases[] = {
        { StdCommand::Close, false, { "release", "close" } },
        { StdCommand::Maximize, false, { "release", "state 2" } },
        { StdCommand::Minimize, false, { "release", "state 1" } },
        { StdCommand::Minimize, true, { "release", "tray" } },
        { StdCommand::RollUp, false, { "roll up" } },
        { StdCommand::MinimizeToTray, false, { "release", "tray" } },
        { StdCommand::SysMenu, false, {} },
        { StdCommand::Default, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        host.alwaysTray = c.alwaysTray;
        // A click changes the host's state, so it is put back for each row; otherwise the maximize
        // of one row would carry over into the next.
        host.state = FormWindowState::Normal;
        host.rolled = false;
        auto buttonMade = make(c.command);
    CaptionButton& button = *buttonMade;
        button.mouseEnter();
        button.mouseDown(5, 5, MouseButton::Left);
        // Drops the calls of the entry and the press, among them the system-menu button's attempt
        // to open its menu.
        host.take();
        button.mouseUp(5, 5, MouseButton::Left);
        std::vector<std::string> calls;
        // Redraws and the up event are left out, as they come with a release whatever the command
        // is. rfind with position 0 matches at the start of the text only, so a call that merely
        // contains "draw" is kept.
        for (const std::string& call : host.take())
            if (call.rfind("draw", 0) != 0 && call.rfind("up ", 0) != 0)
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(button.isDown());
    }

    // A second click toggles back.
    host.state = FormWindowState::Maximized;
    auto maximizeMade = make(StdCommand::Maximize);
    CaptionButton& maximize = *maximizeMade;
    maximize.mouseEnter();
    maximize.mouseDown(5, 5, MouseButton::Left);
    maximize.mouseUp(5, 5, MouseButton::Left);
    // The button had been made with the form already maximized, so the same command now restores
    // it.
    EXPECT_EQ(host.state, FormWindowState::Normal);

    // Released off the button, or with the other button, nothing runs.
    auto closeMade = make(StdCommand::Close);
    CaptionButton& close = *closeMade;
    close.mouseEnter();
    close.mouseDown(5, 5, MouseButton::Left);
    close.mouseLeave();
    host.take();
    // The press was on the button but the release is outside it, so the command must not run. The
    // right button's release after the new entry must not complete the earlier press either.
    close.mouseUp(40, 5, MouseButton::Left);
    close.mouseEnter();
    close.mouseUp(5, 5, MouseButton::Right);
    // Other calls, such as redraws, are allowed here; what counts is that the form is not closed.
    for (const std::string& call : host.take())
        EXPECT_NE(call, "close");
}

TEST(FrameObjects, EachDescriptionKindMakesItsObject)
{
    RecordingHost host;
    // The descriptions are locals that live to the end of the test, longer than the objects made
    // from them.
    const StdButtonObjectData stdButton("close");
    const ButtonObjectData button("button");
    const UserObjectData user("user");
    const MainMenuBarButtonObjectData barButton("bar");
    const CaptionObjectData caption("caption");
    const AnimateObjectData animation("animation");
    const MenuItemObjectData menuItem("item");
    EXPECT_TRUE(dynamic_cast<CaptionButton*>(createSkinObject(host, &stdButton).get()));
    auto plain = createSkinObject(host, &button);
    // The kind is tested from both sides: a plain button description has to give an object, but
    // not one with the caption button's behaviour.
    EXPECT_TRUE(plain && !dynamic_cast<CaptionButton*>(plain.get()));
    EXPECT_TRUE(dynamic_cast<UserObject*>(createSkinObject(host, &user).get()));
    // No frame object is made for a main menu bar's button, so callers have to expect null for
    // some descriptions as well as for a null one.
    EXPECT_EQ(createSkinObject(host, &barButton), nullptr);
    EXPECT_TRUE(dynamic_cast<CaptionObject*>(createSkinObject(host, &caption).get()));
    EXPECT_TRUE(dynamic_cast<AnimateObject*>(createSkinObject(host, &animation).get()));
    // Menu items are the menus' own.
    EXPECT_EQ(createSkinObject(host, &menuItem), nullptr);
    EXPECT_EQ(createSkinObject(host, nullptr), nullptr);
}

} // namespace
} // namespace skin
