// A skin change reaching skinned forms with the frame test skin, and the controller's visual
// effects on the screen under Wine: the fade-in and its end, a form deleted while the fade-in
// handles pending messages, the picture of the client area over an inactive form, and the
// drop shadow of the form's window class.

#include "ScreenPixels.h"
#include "skin/controls/SkinControl.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/ClientInactivePanel.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameEffects.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FrameLayering.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/border/LayeredBorderWindow.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/gui/Form.h"
#include "toolkit/base/ComponentWatch.h"

#include "FormScreen.h"
#include "FrameTestSkin.h"
#include "LayeredFrameTestSkin.h"
#include "GuiTestSupport.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace skin {
namespace {

namespace fs = test::frameskin;
using testsupport::screenPixel;
using tk::test::pumpFor;
using tk::test::pumpUntil;

// The frame's objects, by address: made anew when the frame takes a skin again.
std::vector<const SkinObject*> frameObjects(FormController& controller)
{
    std::vector<const SkinObject*> objects;
    for (const auto& object : controller.objects().list())
        objects.push_back(object.get());
    return objects;
}

// A skinned control that counts the skin changes it follows and the parent background changes
// it hears of.
class SkinChangeCounter : public SkinControl {
public:
    using SkinControl::SkinControl;
    void changeSkinData() override
    {
        ++changes;
        SkinControl::changeSkinData();
    }
    int changes = 0;
    int backgrounds = 0;

protected:
    void checkParentBackground() override { ++backgrounds; }
};

// The window's constant opacity while it is layered, else -1.
int layeredOpacity(HWND window)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED)
        || !GetLayeredWindowAttributes(window, nullptr, &alpha, &flags))
        return -1;
    return alpha;
}

class EffectsForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        form = std::make_unique<tk::Form>();
        form->setBounds(60, 60, 360, 240);
        controller = new FormController(form.get());
    }
    void TearDown() override
    {
        test::mouseAt({ 2, 2 });
        form.reset();
        other.reset();
        pumpFor(50);
    }
    void show(tk::Form& shown)
    {
        shown.show();
        testsupport::bringToFront(shown.handle());
        pumpFor(150);
    }

    std::unique_ptr<tk::Form> form;
    std::unique_ptr<tk::Form> other;
    FormController* controller { nullptr };
};

TEST_F(EffectsForm, ASkinChangeRebuildsOnlyTheFormsOfItsStoreAndReskinsEveryControlOfIt)
{
    SkinData mine;
    SkinData theirs;
    fs::loadFrameTestSkin(mine);
    fs::loadFrameTestSkin(theirs);
    controller->setSkinData(&mine);
    // This form's control uses the other form's store.
    auto* control = new SkinChangeCounter(form.get());
    control->setParent(form.get());
    control->setSkinData(&theirs);
    other = std::make_unique<tk::Form>();
    other->setBounds(450, 60, 300, 200);
    auto* otherController = new FormController(other.get());
    otherController->setSkinData(&theirs);
    show(*other);
    show(*form);
    ASSERT_TRUE(controller->skinSupport());
    ASSERT_TRUE(otherController->skinSupport());
    int changes = 0;
    controller->onChangeSkinData = [&](tk::Persistent*) { ++changes; };

    const std::vector<const SkinObject*> mineBefore = frameObjects(*controller);
    const std::vector<const SkinObject*> theirsBefore = frameObjects(*otherController);
    // Attaching the store was a change of its own.
    control->changes = 0;
    fs::loadFrameTestSkin(theirs, test::Telling::Forms);
    // The other store's change leaves this frame as it was, but its control follows.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(frameObjects(*controller), mineBefore);
    EXPECT_NE(frameObjects(*otherController), theirsBefore);
    EXPECT_EQ(control->changes, 1);
    EXPECT_TRUE(otherController->skinSupport());

    fs::loadFrameTestSkin(mine, test::Telling::Forms);
    EXPECT_EQ(changes, 1);
    EXPECT_NE(frameObjects(*controller), mineBefore);
    EXPECT_TRUE(controller->skinSupport());
    EXPECT_EQ(control->changes, 1);
    // The rebuilt frame is the skin's, at the form's size.
    EXPECT_EQ(controller->placement().cachedSize(), (tk::Size { 360, 240 }));
    otherController->setSkinData(nullptr);
    controller->setSkinData(nullptr);
}

TEST_F(EffectsForm, TheBackgroundChangeReachesTheControlsOnTheForm)
{
    auto* control = new SkinChangeCounter(form.get());
    control->setParent(form.get());
    show(*form);
    controller->sendParentBackgroundChanged();
    EXPECT_EQ(control->backgrounds, 1);
}

TEST_F(EffectsForm, AFadeInEndsOpaqueOrAtTheTranslucentValue)
{
    const HWND window = form->handle();
    // A skin that animates every window fades the form in to opaque.
    SkinData store;
    fs::loadFrameTestSkin(store);
    store.setAnimationForAllWindows(true);
    controller->setSkinData(&store);
    form->show();
    EXPECT_EQ(layeredOpacity(window), 0);
    EXPECT_TRUE(pumpUntil([&] { return layeredOpacity(window) == -1; }, 3000));

    // Translucent and fading: the fade ends at the translucent value, still layered.
    form->hide();
    store.setAnimationForAllWindows(false);
    controller->setAlphaBlendAnimation(true);
    controller->setAlphaBlend(true);
    controller->setAlphaBlendValue(200);
    form->show();
    EXPECT_TRUE(pumpUntil([&] { return layeredOpacity(window) == 200; }, 3000));
    pumpFor(50);
    EXPECT_EQ(layeredOpacity(window), 200);
    controller->setSkinData(nullptr);
}

TEST_F(EffectsForm, TheLayeredBorderFollowsItsStoresSwitchAndTheFormsOpacity)
{
    SkinData store;
    test::layerskin::loadLayeredFrameTestSkin(store);
    store.setMessageSink({});
    controller->setSkinData(&store);
    show(*form);
    LayeredBorder& border = controller->layeredBorder();
    ASSERT_TRUE(border.hasFrame());
    ASSERT_TRUE(controller->layering().canUseLayeredBorder());

    // The store's switch hides the border of a visible form and shows it again around it.
    store.setShowLayeredBorders(false);
    EXPECT_FALSE(controller->layering().canUseLayeredBorder());
    EXPECT_FALSE(border.visible());
    store.setShowLayeredBorders(true);
    EXPECT_TRUE(border.visible());
    ASSERT_NE(border.window(LayeredBorderSide::Top), nullptr);
    EXPECT_TRUE(IsWindowVisible(border.window(LayeredBorderSide::Top)->handle()));
    // A form that may not have one loses it at the next change of its store.
    controller->setAlwaysDisableLayeredFrames(true);
    store.setShowLayeredBorders(false);
    store.setShowLayeredBorders(true);
    EXPECT_FALSE(border.visible());
    controller->setAlwaysDisableLayeredFrames(false);

    // A translucent form at 128 shows its border at 128 (active) and 100 (inactive from 200).
    form->hide();
    controller->setAlphaBlend(true);
    controller->setAlphaBlendValue(128);
    form->show();
    EXPECT_TRUE(pumpUntil([&] { return layeredOpacity(form->handle()) == 128; }, 3000));
    EXPECT_EQ(border.alphaBlendValue(), 128);
    EXPECT_EQ(border.inactiveAlphaBlendValue(), 100);
    controller->setSkinData(nullptr);
    EXPECT_FALSE(border.visible());
    EXPECT_FALSE(border.hasFrame());
}

TEST_F(EffectsForm, AFormDeletedWhileTheFadeInHandlesMessagesEndsTheFade)
{
    controller->setAlphaBlendAnimation(true);
    form->show();
    const HWND window = form->handle();
    tk::ComponentWatch<tk::Form> watch(form.get());
    // The deletion waits in the queue; the fade-in handles it before its first step.
    form->release();
    tk::Form* released = form.release();
    SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_FALSE(watch);
    EXPECT_FALSE(IsWindow(window));
    if (watch)
        delete released;
    // The message loop goes on undisturbed.
    pumpFor(50);
}

TEST(FadeIn, AWindowDestroyedWhileTheFadeInHandlesMessagesHearsNoMoreOfIt)
{
    registerSkinFormsClasses();
    tk::Form form;
    form.setBounds(60, 60, 300, 200);
    // The form's own handling destroys its window on a message that waits in the queue, and
    // records the messages that reach it.
    constexpr UINT destroyNow = WM_APP + 7;
    std::vector<UINT> reached;
    const tk::Control::WindowProc original = form.windowProc();
    form.setWindowProc([&](tk::Message& message) {
        reached.push_back(message.msg);
        if (message.msg == destroyNow)
            DestroyWindow(form.handle());
        else
            original(message);
    });
    auto* controller = new FormController(&form);
    controller->setAlphaBlendAnimation(true);
    form.show();
    const HWND window = form.handle();
    PostMessageW(window, destroyNow, 0, 0);
    SendMessageW(window, WM_TIMER, 1, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_NE(std::ranges::find(reached, destroyNow), reached.end());
    // The fade ended with the window: its timer never reached the form's handling.
    EXPECT_EQ(std::ranges::find(reached, UINT(WM_TIMER)), reached.end());
}

TEST_F(EffectsForm, AnInactiveFormShowsItsClientAreaBlurredUntilItIsActiveAgain)
{
    // A sharp red block in the middle of the client area.
    tk::Bitmap& logo = controller->logoBitmap();
    logo.setSize(40, 40);
    logo.canvas().brush().setColor(tk::Color(0x0000FF));
    logo.canvas().fillRect({ 0, 0, 40, 40 });
    controller->setClientInactiveEffect(true);
    controller->setClientInactiveEffectType(ClientInactiveEffect::Blur);
    show(*form);
    const HWND window = form->handle();
    POINT centre = testsupport::clientCentre(window);
    ClientToScreen(window, &centre);
    // The block's first column inside, at its left edge.
    const POINT edge { centre.x - 20, centre.y };
    ASSERT_EQ(screenPixel(edge.x, edge.y), 0x0000FFu);

    other = std::make_unique<tk::Form>();
    other->setBounds(500, 400, 200, 120);
    show(*other);
    ASSERT_FALSE(controller->isFormActive());
    ClientInactivePanel* panel = controller->effects().clientInactivePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->buffer(), nullptr);
    // The edge blurs: neither the block's red nor the background's face colour.
    EXPECT_TRUE(pumpUntil([&] {
        const COLORREF pixel = screenPixel(edge.x, edge.y);
        return pixel != 0x0000FFu && pixel != GetSysColor(COLOR_BTNFACE) && GetRValue(pixel) > GetGValue(pixel);
    }, 2000));

    testsupport::bringToFront(window);
    EXPECT_TRUE(pumpUntil([&] { return controller->isFormActive(); }, 2000));
    EXPECT_EQ(controller->effects().clientInactivePanel(), nullptr);
    EXPECT_TRUE(pumpUntil([&] { return screenPixel(edge.x, edge.y) == 0x0000FFu; }, 2000));
}

TEST_F(EffectsForm, TheClientPictureKeepsAPendingRepaintAndTheVeilShowsTheBackground)
{
    controller->setClientInactiveEffectType(ClientInactiveEffect::SemiTransparent);
    show(*form);
    const HWND window = form->handle();
    // A repaint the form waits for survives the picture taken of its client area.
    InvalidateRect(window, nullptr, FALSE);
    controller->showClientInactiveEffect();
    EXPECT_TRUE(GetUpdateRect(window, nullptr, FALSE));
    ClientInactivePanel* panel = controller->effects().clientInactivePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->buffer(), nullptr);
    RECT client {};
    GetClientRect(window, &client);
    EXPECT_EQ(panel->buffer()->width(), client.right);
    EXPECT_EQ(panel->buffer()->height(), client.bottom);
    controller->hideClientInactiveEffect();
    EXPECT_EQ(controller->effects().clientInactivePanel(), nullptr);

    // An invisible form shows no picture.
    form->hide();
    controller->showClientInactiveEffect();
    ASSERT_NE(controller->effects().clientInactivePanel(), nullptr);
    EXPECT_EQ(controller->effects().clientInactivePanel()->buffer(), nullptr);
    controller->hideClientInactiveEffect();

    // A panel still shown goes with the form.
    form->show();
    controller->showClientInactiveEffect();
    ASSERT_NE(controller->effects().clientInactivePanel()->buffer(), nullptr);
}

TEST_F(EffectsForm, TheShadowChangesOnlyWhenAskedForWhatTheFormLacks)
{
    show(*form);
    const HWND window = form->handle();
    const ULONG_PTR original = GetClassLongPtrW(window, GCL_STYLE);
    const auto hasShadow = [&] { return (GetClassLongPtrW(window, GCL_STYLE) & CS_DROPSHADOW) != 0; };
    controller->enableShadow(true, true);
    EXPECT_TRUE(hasShadow());
    EXPECT_TRUE(IsWindowVisible(window));
    // Asked again, nothing changes, even when the class lost the shadow meanwhile.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(original & ~ULONG_PTR(CS_DROPSHADOW)));
    controller->enableShadow(true, false);
    EXPECT_FALSE(hasShadow());
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(original | CS_DROPSHADOW));
    controller->enableShadow(false, false);
    EXPECT_FALSE(hasShadow());
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(original));
}

} // namespace
} // namespace skin
