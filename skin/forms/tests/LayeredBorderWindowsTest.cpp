// The layered border of a form with the layered frame test skin, on the screen under Wine:
// four layered windows of the border's class around the form, placed by the frame's
// geometry, filled with the border images at the frame's opacity (read back as the
// windows took them: the screen does not compose layered windows here), following the form,
// and sizing and moving the form by real mouse input with the guards of the sizing strips.

#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinNames.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameTray.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/border/LayeredBorderWindow.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/hints/SkinHintWindow.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/WindowServices.h"
#include "skin/graphics/WindowsVersion.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/PopupMenu.h"

#include "CancelModeCounter.h"
#include "FormScreen.h"
#include "IconHandles.h"
#include "GuiTestSupport.h"
#include "LayeredBorderScreen.h"
#include "LayeredFrameTestSkin.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace skin {
namespace {

namespace ls = test::layerskin;
using test::CancelModeCounter;
using test::FullLayeredBorderOnScreen;
using test::LayeredBorderOnScreen;
using test::rectOf;
using test::gdiObjectsInUse;
using test::mouseAt;
using test::windowRect;
using tk::test::pumpFor;
using tk::test::pumpUntil;
using Side = LayeredBorderSide;

TEST_F(LayeredBorderOnScreen, FourLayeredWindowsSurroundTheForm)
{
    show();
    ASSERT_TRUE(border().hasFrame());
    ASSERT_TRUE(border().visible());
    ASSERT_EQ(formRect(), tk::Rect::sized(100, 100, 400, 300));
    // The frame at (90, 70), 420 x 340: bands of 30 and 10 rows, sides of 10 columns.
    EXPECT_EQ(border().frameRectWithForm(), tk::Rect::sized(90, 70, 420, 340));
    EXPECT_EQ(sideRect(Side::Top), tk::Rect::sized(90, 70, 420, 30));
    EXPECT_EQ(sideRect(Side::Bottom), tk::Rect::sized(90, 400, 420, 10));
    EXPECT_EQ(sideRect(Side::Left), tk::Rect::sized(90, 100, 10, 300));
    EXPECT_EQ(sideRect(Side::Right), tk::Rect::sized(500, 100, 10, 300));
    for (Side side : { Side::Left, Side::Top, Side::Right, Side::Bottom }) {
        const HWND window = windowOf(side);
        wchar_t className[64] {};
        GetClassNameW(window, className, 64);
        EXPECT_EQ(std::wstring(className), std::wstring(names::formLayerWindowClass));
        EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(border().window(side)->shownAlpha(), 255);
    }
    // The images the windows were filled with: the picture's top-left corner at the frame's.
    const Bitmap* top = border().images().part(Side::Top);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->pixel(0, 0) >> 24, Color(ls::layerAlpha(0, 0)));
    EXPECT_EQ((top->pixel(10, 29) >> 16) & 0xFF, Color(2 * 10));
    // Showing again frees the first windows before making new ones.
    const HWND first = windowOf(Side::Top);
    border().showWithForm();
    EXPECT_FALSE(IsWindow(first));
    border().hide();
    EXPECT_EQ(border().window(Side::Top), nullptr);
}

// What reaches the screen: each window shows its image, premultiplied (no colour above its
// alpha), the right way up; the screen here does not compose, so the colours show over black.
TEST_F(LayeredBorderOnScreen, ScreenShowsThePremultipliedImages)
{
    show();
    for (Side side : { Side::Left, Side::Top, Side::Right, Side::Bottom }) {
        const Bitmap* image = border().images().part(side);
        ASSERT_NE(image, nullptr);
        const tk::Rect at = sideRect(side);
        for (int y = 0; y < image->height(); y += std::max(1, image->height() / 7)) {
            for (int x = 0; x < image->width(); x += std::max(1, image->width() / 5)) {
                const Color c = image->pixel(x, y);
                ASSERT_LE(std::max({ redOf(c), greenOf(c), blueOf(c) }), alphaOf(c));
                const COLORREF shown = testsupport::screenPixel(at.left + x, at.top + y);
                EXPECT_EQ(RGB(redOf(c), greenOf(c), blueOf(c)), shown) << "side " << int(side) << " at " << x << ", " << y;
            }
        }
    }
}

// A window over the border's place goes behind the form's border when the form is brought to
// the front again: the border's picture shows there, not the other window.
TEST_F(LayeredBorderOnScreen, BorderComesToTheFrontWithItsForm)
{
    show();
    tk::Form other;
    other.setBounds(150, 40, 300, 100);
    other.show();
    testsupport::bringToFront(other.handle());
    ASSERT_TRUE(pumpUntil([&] { return !controller->isFormActive(); }, 2000));
    testsupport::bringToFront(form->handle());
    ASSERT_TRUE(pumpUntil([&] { return controller->isFormActive(); }, 2000));
    pumpFor(100);
    const Color c = border().images().part(Side::Top)->pixel(210, 25);
    EXPECT_EQ(testsupport::screenPixel(300, 95), RGB(redOf(c), greenOf(c), blueOf(c)));
}

TEST_F(LayeredBorderOnScreen, FormAlphaAndActivityScaleTheOpacity)
{
    show();
    border().checkFormAlpha(128, true);
    EXPECT_EQ(border().alphaBlendValue(), 128);
    EXPECT_EQ(border().inactiveAlphaBlendValue(), 100);
    EXPECT_EQ(border().window(Side::Top)->shownAlpha(), 128);
    // Without an inactive picture and full border, going inactive changes only the opacity.
    const Bitmap* top = border().images().part(Side::Top);
    border().setActive(false, true);
    EXPECT_EQ(border().window(Side::Bottom)->shownAlpha(), 100);
    EXPECT_EQ(border().images().part(Side::Top), top);
    border().checkFormAlpha(255, true);
    EXPECT_EQ(border().window(Side::Left)->shownAlpha(), ls::inactiveAlpha);
}

TEST_F(LayeredBorderOnScreen, BorderFollowsTheFormAndHidesWithIt)
{
    show();
    form->setBounds(150, 120, 500, 350);
    pumpFor(50);
    EXPECT_EQ(sideRect(Side::Top), tk::Rect::sized(140, 90, 520, 30));
    EXPECT_EQ(sideRect(Side::Right), tk::Rect::sized(650, 120, 10, 350));
    EXPECT_EQ(border().images().partSize(Side::Left), (tk::Size { 10, 350 }));
    form->setBounds(160, 130, 500, 350);
    pumpFor(50);
    EXPECT_EQ(sideRect(Side::Bottom), tk::Rect::sized(150, 480, 520, 10));
    form->hide();
    pumpFor(50);
    EXPECT_FALSE(border().visible());
}

TEST_F(LayeredBorderOnScreen, BorderFollowsTheWindowStates)
{
    show();
    // A shadow is no use around a maximized form: it hides, and shows again on restore.
    controller->setWindowState(FormWindowState::Maximized);
    EXPECT_EQ(windowRect(form->handle()), test::maximizedArea());
    EXPECT_FALSE(border().visible());
    controller->setWindowState(FormWindowState::Normal);
    EXPECT_TRUE(border().visible());
    EXPECT_EQ(formRect(), tk::Rect::sized(100, 100, 400, 300));
    EXPECT_EQ(sideRect(Side::Top), tk::Rect::sized(90, 70, 420, 30));

    // Rolled up to the skin's caption band, the sides shrink with it.
    controller->applyRollUp(true);
    const int rolled = formRect().height();
    EXPECT_LT(rolled, 40);
    EXPECT_EQ(sideRect(Side::Left), tk::Rect::sized(90, 100, 10, rolled));
    EXPECT_EQ(sideRect(Side::Bottom), tk::Rect::sized(90, 100 + rolled, 420, 10));
    controller->applyRollUp(false);
    EXPECT_EQ(sideRect(Side::Bottom), tk::Rect::sized(90, 400, 420, 10));
}

TEST_F(LayeredBorderOnScreen, MovesAndBoundsTakeTheBorderAsTheOuterEdge)
{
    show();
    // The border's visible edges (its border rectangle's sizes) are the outer edges.
    const LayeredBorderMetrics& sizes = border().metrics();
    ASSERT_GT(sizes.leftSize, 0);
    controller->moveForm(0, 0);
    EXPECT_EQ(formRect(), tk::Rect::sized(sizes.leftSize, sizes.topSize, 400, 300));
    controller->setFormBounds(tk::Rect::sized(20, 20, 520, 440));
    EXPECT_EQ(formRect(), tk::Rect::sized(20 + sizes.leftSize, 20 + sizes.topSize,
                              520 - sizes.leftSize - sizes.rightSize, 440 - sizes.topSize - sizes.bottomSize));

    // Dragged with the magnet on so that the border's left edge would end 3 pixels from the
    // screen's, it snaps there.
    controller->setMagnetic(true);
    controller->moveForm(100, 100);
    const tk::Rect bounds = formRect();
    const POINT grab { bounds.left + 200, bounds.top + 10 };
    // The caption's press starts the system's move loop, which takes the moves from another
    // thread while it runs.
    test::dragFromTo(grab, { grab.x - 97, grab.y });
    EXPECT_EQ(formRect().left, sizes.leftSize);
}

TEST_F(LayeredBorderOnScreen, BorderSettlesAroundTheFormWhenASizeOrMoveLoopEnds)
{
    show();
    const tk::Rect placed = sideRect(Side::Top);
    // A step the border did not follow.
    SetWindowPos(windowOf(Side::Top), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(sideRect(Side::Top), placed);
    SendMessageW(form->handle(), WM_ENTERSIZEMOVE, 0, 0);
    SendMessageW(form->handle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(sideRect(Side::Top), placed);
}

// In a size loop that shows the window's contents, the border takes each size the form is
// about to take when the form's corner stays; sized from the left, it waits for the form.
TEST_F(LayeredBorderOnScreen, FullDragSizingPlacesTheBorderAheadOfTheForm)
{
    show();
    BOOL fullDrag = FALSE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    SendMessageW(form->handle(), WM_ENTERSIZEMOVE, 0, 0);
    RECT wider { 100, 100, 550, 400 };
    SendMessageW(form->handle(), WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&wider));
    EXPECT_EQ(formRect(), tk::Rect::sized(100, 100, 400, 300));
    EXPECT_EQ(sideRect(Side::Right), tk::Rect::sized(550, 100, 10, 300));
    EXPECT_EQ(sideRect(Side::Top), tk::Rect::sized(90, 70, 470, 30));
    RECT fromLeft { 60, 100, 550, 400 };
    SendMessageW(form->handle(), WM_SIZING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&fromLeft));
    EXPECT_EQ(sideRect(Side::Left), tk::Rect::sized(90, 100, 10, 300));
    SendMessageW(form->handle(), WM_EXITSIZEMOVE, 0, 0);
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, fullDrag, nullptr, 0);
    EXPECT_EQ(sideRect(Side::Right), tk::Rect::sized(500, 100, 10, 300));
}

TEST_F(LayeredBorderOnScreen, LeftStripSizesTheFormOnlyFromBeyondItsInnerEdge)
{
    show();
    // The left window spans 90..99; its sizing strip's inner edge lies at 100 - 8 + 4 = 96.
    // Pressed at 99 and moved outwards to 97 the cursor is still inside the strip: nothing.
    // On to 90: the form's left edge follows the 7 pixels, its right edge stays.
    drag({ { 99, 250 }, { 97, 250 }, { 90, 250 } });
    EXPECT_EQ(formRect(), tk::Rect::sized(93, 100, 407, 300));
    // The border followed the form: its left window spans 83..92 now, the strip's inner edge
    // at 89. Pressed at 91 and moved inwards the edge follows unguarded.
    EXPECT_EQ(sideRect(Side::Left), tk::Rect::sized(83, 100, 10, 300));
    EXPECT_EQ(sideRect(Side::Top).width(), 427);
    drag({ { 91, 250 }, { 101, 250 } });
    EXPECT_EQ(formRect(), tk::Rect::sized(103, 100, 397, 300));
}

TEST_F(LayeredBorderOnScreen, BorderHiddenDuringAStepEndsTheDrag)
{
    show();
    // The step's sizing posts a message that hides the border; the step's own message
    // processing handles it: the border's windows go while the window's step still runs.
    mouseAt({ 95, 250 });
    pumpFor(60);
    testsupport::leftButton(true);
    pumpFor(80);
    form->onResize = [&](tk::Persistent*) { PostMessageW(form->handle(), WM_SHOWWINDOW, FALSE, 0); };
    mouseAt({ 85, 250 });
    pumpFor(100);
    testsupport::leftButton(false);
    pumpFor(80);
    EXPECT_FALSE(border().visible());
    EXPECT_EQ(border().window(Side::Left), nullptr);
    form->onResize = nullptr;
    EXPECT_EQ(formRect().left, 90);
}

TEST_F(LayeredBorderOnScreen, BottomRightCornerSizesBothWaysWithinTheLimits)
{
    show();
    drag({ { 506, 406 }, { 520, 430 } });
    EXPECT_EQ(formRect(), tk::Rect::sized(100, 100, 414, 324));
    // Far inwards: the form stops at its minimum size.
    const tk::Size minimum = controller->placement().minimumSize();
    drag({ { 520, 430 }, { 0, 0 } });
    EXPECT_EQ(formRect().width(), minimum.width);
    EXPECT_EQ(formRect().height(), minimum.height);
}

// The composition facts as a composing Windows 7 gives them; each blur request's window and
// the bounds of its region are kept.
struct BlurCalls {
    static inline std::vector<std::pair<HWND, RECT>> blurs;
    static HRESULT WINAPI isEnabled(BOOL* enabled)
    {
        *enabled = TRUE;
        return S_OK;
    }
    static HRESULT WINAPI blur(HWND window, const DWM_BLURBEHIND* blur)
    {
        RECT box {};
        if (blur->hRgnBlur)
            GetRgnBox(blur->hRgnBlur, &box);
        blurs.push_back({ window, box });
        return S_OK;
    }
};

TEST_F(LayeredBorderOnScreen, ComposingDesktopBlursBehindTheMaskedBands)
{
    overrideWindowsVersion(WindowsVersion { 6, 1 });
    overrideDwmEntries(DwmEntries { BlurCalls::isEnabled, nullptr, BlurCalls::blur });
    BlurCalls::blurs.clear();
    // The layer mask has no black pixel: the corners add nothing to the bands' rectangles.
    store.layerFrame.blurMaskPictureIndex = store.layerFrame.maskPictureIndex;
    store.layerFrame.intersectBlurMaskRect = { 0, 5, 100, 75 };
    store.layerFrame.excludeBlurMaskRect = { 10, 30, 90, 70 };
    show();
    overrideWindowsVersion(std::nullopt);
    overrideDwmEntries(std::nullopt);
    ASSERT_TRUE(border().aeroEnabled());
    const auto boxOf = [&](Side side) {
        for (const auto& [window, box] : BlurCalls::blurs)
            if (window == windowOf(side))
                return rectOf(box);
        return tk::Rect {};
    };
    // The frame is 320 pixels wider than its picture: the top band's region runs from the
    // corner point to 320 past the right one, between the two rectangles' tops.
    EXPECT_EQ(boxOf(Side::Top), (tk::Rect { 20, 5, 400, 30 }));
    EXPECT_EQ(boxOf(Side::Bottom), (tk::Rect { 20, 0, 400, 5 }));
    EXPECT_EQ(boxOf(Side::Left), (tk::Rect { 0, 0, 10, 300 }));
    EXPECT_EQ(boxOf(Side::Right), (tk::Rect { 0, 0, 10, 300 }));
}

// The main form brings the other forms forward over its border one by one; the activation of
// one deletes a form still to come, or the main form itself.
TEST_F(LayeredBorderOnScreen, BringingTheOtherFormsForwardSkipsFormsAHandlerDeleted)
{
    show();
    ASSERT_EQ(tk::application().mainForm(), form.get());
    for (const bool mainGoes : { false, true }) {
        SCOPED_TRACE(mainGoes ? "the main form deleted" : "a later form deleted");
        if (!form) {
            makeForm();
            show();
        }
        auto first = std::make_unique<tk::Form>();
        auto later = std::make_unique<tk::Form>();
        for (tk::Form* other : { first.get(), later.get() }) {
            other->setBounds(560, 100, 200, 120);
            other->show();
        }
        testsupport::bringToFront(form->handle());
        pumpFor(50);
        first->onActivate = [&](tk::Persistent*) {
            if (mainGoes)
                form.reset();
            else
                later.reset();
        };
        controller->checkAppLayeredBorders();
        pumpFor(50);
        EXPECT_EQ(mainGoes ? form == nullptr : later == nullptr, true);
        first->onActivate = tk::NotifyEvent();
    }
}

TEST_F(LayeredBorderOnScreen, WindowsNeverTakeTheActivation)
{
    show();
    click({ 300, 93 });
    EXPECT_EQ(GetForegroundWindow(), form->handle());
    EXPECT_TRUE(controller->isFormActive());
}

TEST_F(LayeredBorderOnScreen, PressOnTheBorderEndsTheActiveControlsMouseMode)
{
    auto* active = new CancelModeCounter(form.get());
    active->setParent(form.get());
    active->setBounds(10, 10, 50, 20);
    auto* other = new CancelModeCounter(form.get());
    other->setParent(form.get());
    other->setBounds(10, 40, 50, 20);
    show();
    form->setActiveControl(active);
    pumpFor(50);
    const int before = active->cancels;
    const int otherBefore = other->cancels;
    // Presses on the top band and on the bottom window.
    for (const POINT at : { POINT { 300, 93 }, POINT { 300, 405 } })
        click(at);
    EXPECT_EQ(active->cancels - before, 2);
    EXPECT_EQ(other->cancels, otherBefore);
}

// A press on the border closes the open skin menu, then ends the active control's mouse mode:
// the menu's close handler, or the control's, deletes the form or only its controller, and the
// press stops there.
TEST_F(LayeredBorderOnScreen, PressOnTheBorderStopsOnceAHandlerDeletedTheFormOrItsController)
{
    enum class Deleter { MenuClose, CancelMode };
    for (const Deleter deleter : { Deleter::MenuClose, Deleter::CancelMode }) {
        for (const bool wholeForm : { true, false }) {
            SCOPED_TRACE(std::string(deleter == Deleter::MenuClose ? "the menu's close" : "the control's cancel mode")
                + (wholeForm ? " deletes the form" : " deletes the controller"));
            if (!form)
                makeForm();
            auto* active = new CancelModeCounter(form.get());
            active->setParent(form.get());
            active->setBounds(10, 10, 50, 20);
            show();
            form->setActiveControl(active);
            tk::ComponentWatch<FormController> controllerAlive(controller);
            bool deleted = false;
            const auto deleteIt = [&] {
                if (deleted)
                    return;
                deleted = true;
                if (wholeForm)
                    form.reset();
                else
                    delete controller;
            };
            auto* menu = new tk::PopupMenu(form.get());
            auto* item = new tk::MenuItem(menu);
            item->setCaption(L"Пункт");
            menu->items().add(item);
            ASSERT_TRUE(controller->menus().popupSkinMenu(*menu, tk::Point { 300, 250 }));
            if (deleter == Deleter::MenuClose)
                controller->onSkinMenuClose = [&](tk::Persistent*) { deleteIt(); };
            else
                active->onCancel = deleteIt;
            pumpFor(50);
            click({ 300, 93 });
            EXPECT_TRUE(deleted);
            EXPECT_FALSE(controllerAlive);
            EXPECT_EQ(form == nullptr, wholeForm);
            form.reset();
        }
    }
}

// A skinned form shown the ordinary way (the skin first, then the form) shows its border
// with it, loses it when hidden and has it again when shown again: where the border fades in
// (Vista or later) and where it does not.
class LayeredBorderOfShownForm : public LayeredBorderOnScreen, public ::testing::WithParamInterface<WindowsVersion> {
protected:
    void SetUp() override
    {
        overrideWindowsVersion(GetParam());
        LayeredBorderOnScreen::SetUp();
    }
    void TearDown() override
    {
        LayeredBorderOnScreen::TearDown();
        overrideWindowsVersion(std::nullopt);
    }
};

INSTANTIATE_TEST_SUITE_P(Versions, LayeredBorderOfShownForm,
    ::testing::Values(WindowsVersion { 5, 1 }, WindowsVersion { 6, 1 }));

TEST_P(LayeredBorderOfShownForm, BorderShowsAndHidesWithTheForm)
{
    form->show();
    testsupport::bringToFront(form->handle());
    ASSERT_TRUE(pumpUntil([&] { return controller->isFormActive(); }, 2000));
    pumpFor(50);
    EXPECT_TRUE(border().visible());
    ASSERT_NE(border().window(Side::Top), nullptr);
    EXPECT_TRUE(IsWindowVisible(windowOf(Side::Top)));
    EXPECT_EQ(sideRect(Side::Top), tk::Rect::sized(90, 70, 420, 30));
    form->hide();
    pumpFor(50);
    EXPECT_FALSE(border().visible());
    form->show();
    pumpFor(50);
    EXPECT_TRUE(border().visible());
    ASSERT_NE(border().window(Side::Left), nullptr);
    EXPECT_EQ(sideRect(Side::Left), tk::Rect::sized(90, 100, 10, 300));
}

// Resizing, moving, activating, hiding and showing a form with its border, blur regions among
// them, and taking the skin away and back, keep no region, DC or bitmap.
TEST_F(LayeredBorderOnScreen, BorderKeepsNoGdiObjects)
{
    overrideWindowsVersion(WindowsVersion { 6, 1 });
    overrideDwmEntries(DwmEntries { BlurCalls::isEnabled, nullptr, BlurCalls::blur });
    store.layerFrame.blurMaskPictureIndex = store.layerFrame.maskPictureIndex;
    store.layerFrame.intersectBlurMaskRect = { 0, 5, 100, 75 };
    store.layerFrame.excludeBlurMaskRect = { 10, 30, 90, 70 };
    show();
    const tk::Size sizes[] = { { 400, 300 }, { 150, 60 }, { 60, 20 }, { 500, 200 }, { 30, 10 } };
    const auto exercise = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            const tk::Size size = sizes[i % 5];
            form->setBounds(100 + i % 7, 100 + i % 3, size.width, size.height);
            SendMessageW(form->handle(), WM_NCACTIVATE, i % 2, 0);
            border().checkFormAlpha(i % 2 ? 128 : 255, true);
            border().update();
            if (i % 10 == 0) {
                form->hide();
                form->show();
            }
            pumpFor(2);
        }
        controller->setSkinData(nullptr);
        pumpFor(10);
        controller->setSkinData(&store);
        pumpFor(10);
    };
    exercise(10);
    const unsigned long settled = gdiObjectsInUse();
    exercise(40);
    EXPECT_EQ(gdiObjectsInUse(), settled);
    BlurCalls::blurs.clear();
    overrideWindowsVersion(std::nullopt);
    overrideDwmEntries(std::nullopt);
}

// Whether upper lies above lower in the z-order.
bool isAbove(HWND upper, HWND lower)
{
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == lower)
            return true;
    }
    return false;
}

// The visible window of this thread that covers exactly rect, or null.
HWND threadWindowAt(const tk::Rect& rect)
{
    struct Search {
        tk::Rect rect;
        HWND found;
    } search { rect, nullptr };
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        if (IsWindowVisible(window) && rectOf(windowRect(window)) == s.rect) {
            s.found = window;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(LayeredBorderOnScreen, PressPutsTheGlowOfAStayOnTopFormBackOnTop)
{
    form->setFormStyle(tk::FormStyle::StayOnTop);
    show();
    Bitmap picture;
    picture.setSize(20, 20);
    picture.clear(0xFF30C030);
    Bitmap mask;
    mask.setSize(20, 20);
    mask.clear(0xFFFFFFFF);
    controller->objects().showObjectLayer(false, { 600, 500 }, picture, mask, 255);
    pumpFor(50);
    const HWND glow = threadWindowAt(tk::Rect::sized(600, 500, 20, 20));
    ASSERT_NE(glow, nullptr);
    // The form and its border's windows came over the glow: it goes below the lowest of them.
    const std::vector<HWND> frame { windowOf(Side::Left), windowOf(Side::Top), windowOf(Side::Right),
        windowOf(Side::Bottom), form->handle() };
    HWND lowest = frame.front();
    for (HWND w : frame) {
        if (isAbove(lowest, w))
            lowest = w;
    }
    SetWindowPos(glow, lowest, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (HWND w : frame)
        ASSERT_FALSE(isAbove(glow, w));
    click({ 300, 93 });
    for (HWND w : frame)
        EXPECT_TRUE(isAbove(glow, w));
    EXPECT_TRUE(GetWindowLongPtrW(glow, GWL_EXSTYLE) & WS_EX_TOPMOST);
    controller->objects().hideObjectLayer(false);
}

// The active caption's text is white; the layer picture has no such pixel.
bool whiteText(Color c) { return alphaOf(c) == 255 && redOf(c) > 200 && greenOf(c) > 200 && blueOf(c) > 200; }
bool greenImage(Color c) { return alphaOf(c) == 255 && greenOf(c) > 200 && redOf(c) < 60 && blueOf(c) < 60; }

TEST_F(FullLayeredBorderOnScreen, TopImageShowsTheCaptionTextAndTheQuickButtons)
{
    form->setCaption(L"");
    show();
    ASSERT_TRUE(border().fullBorder());
    const CaptionObject* caption = controller->objects().findCaption();
    ASSERT_NE(caption, nullptr);
    const tk::Rect place = caption->rect();
    ASSERT_GT(place.width(), 100);
    EXPECT_EQ(pixelsIn(place, whiteText), 0);

    // A new caption repaints the border, its text opaque over the nearly clear band and
    // every colour within its alpha.
    form->setCaption(L"Съешь же ещё этих мягких французских булок, да выпей же чаю");
    pumpFor(100);
    EXPECT_GT(pixelsIn(place, whiteText), 40);
    EXPECT_EQ(pixelsIn({ 0, 0, 420, 30 }, [](Color c) {
        return redOf(c) > alphaOf(c) || greenOf(c) > alphaOf(c) || blueOf(c) > alphaOf(c);
    }), 0);

    // A quick button added repaints it too, its image where the layout put it.
    tk::ImageListComponent images(form.get());
    images.setWidth(16);
    images.setHeight(16);
    tk::Bitmap strip;
    strip.setSize(16, 16);
    strip.canvas().brush().setColor(tk::colors::White);
    strip.canvas().fillRect({ 0, 0, 16, 16 });
    strip.canvas().brush().setColor(tk::colors::Lime);
    strip.canvas().fillRect({ 2, 2, 14, 14 });
    images.setStrip(strip);
    controller->setQuickImageList(&images);
    QuickButtonItem& button = *controller->quickButtons().addItem();
    button.setImageIndex(0);
    pumpFor(100);
    ASSERT_FALSE(button.itemRect.isEmpty());
    EXPECT_TRUE(place.contains({ button.itemRect.left, button.itemRect.top + 2 }));
    EXPECT_GE(pixelsIn(button.itemRect, greenImage), 12 * 12);
    EXPECT_GT(pixelsIn(place, whiteText), 40);
    controller->setQuickImageList(nullptr);
}

// A skin change keeps a form with a full border where it was: the bounds kept before the change
// are the form's grown by the border's sizes, and the form gets them back less those sizes.
TEST_F(FullLayeredBorderOnScreen, SkinChangeKeepsTheFormInPlace)
{
    show();
    ASSERT_EQ(formRect(), tk::Rect::sized(100, 100, 400, 300));
    for (int change = 0; change < 2; ++change) {
        ls::loadLayeredFrameTestSkin(store, true, test::Telling::Forms);
        pumpFor(50);
        ASSERT_TRUE(border().visible());
        EXPECT_EQ(formRect(), tk::Rect::sized(100, 100, 400, 300));
    }
}

// A right click on the caption of the top window opens the form's system menu at the cursor.
TEST_F(FullLayeredBorderOnScreen, RightClickOnTheCaptionOpensTheSystemMenu)
{
    show();
    const CaptionObject* caption = controller->objects().findCaption();
    ASSERT_NE(caption, nullptr);
    const tk::Rect top = sideRect(Side::Top);
    const tk::Rect at = caption->rect();
    const POINT press { top.left + (at.left + at.right) / 2, top.top + (at.top + at.bottom) / 2 };
    mouseAt(press);
    pumpFor(60);
    testsupport::mouseButton(testsupport::MouseButton::Right, true);
    pumpFor(60);
    testsupport::mouseButton(testsupport::MouseButton::Right, false);
    SkinMenu& menu = controller->menus().skinMenu();
    ASSERT_TRUE(pumpUntil([&] { return menu.levelCount() == 1; }, 2000));
    const RECT level = test::windowRect(menu.level(0).handle());
    EXPECT_LE(std::abs(level.left - press.x), 2);
    EXPECT_LE(std::abs(level.top - press.y), 2);
    menu.hide();
}

// The object under the mouse in the top window shows its hint, as on the form's own frame, and
// the hint goes when the mouse leaves it.
TEST_F(FullLayeredBorderOnScreen, ObjectsOfTheTopWindowShowTheirHints)
{
    const int pause = tk::application().hintPause();
    tk::application().setHintPause(50);
    auto* hint = new SkinHint(form.get());
    controller->setSkinHint(hint);
    controller->setShowObjectHint(true);
    show();
    const CaptionButton* close = controller->objects().findButton(StdCommand::Close);
    ASSERT_NE(close, nullptr);
    ASSERT_FALSE(close->hint().empty());
    const tk::Rect top = sideRect(Side::Top);
    const tk::Rect at = close->rect();
    const auto shown = [&] { return IsWindowVisible(hint->window().handle()) != 0; };
    mouseAt({ top.left + (at.left + at.right) / 2, top.top + (at.top + at.bottom) / 2 });
    EXPECT_TRUE(pumpUntil(shown, 2000));
    mouseAt({ top.left + top.width() / 2, top.bottom + 100 });
    EXPECT_TRUE(pumpUntil([&] { return !shown(); }, 2000));
    tk::application().setHintPause(pause);
}

// A full border with a system-menu button that shows the form's small icon in the caption.
class FullLayeredBorderWithIcon : public FullLayeredBorderOnScreen {
protected:
    void adjustSkin() override
    {
        auto sysMenu = std::make_unique<StdButtonObjectData>("sysmenubutton");
        sysMenu->command = StdCommand::SysMenu;
        sysMenu->activePictureIndex = 0;
        sysMenu->skinRectInAPicture = true;
        sysMenu->skinRect = { 0, 0, test::frameskin::buttonSize, test::frameskin::buttonSize };
        store.addObject(std::move(sysMenu));
    }
    void TearDown() override
    {
        FullLayeredBorderOnScreen::TearDown();
        if (icon)
            DestroyIcon(icon);
    }
    // The skin was taken before the form had its window; the form gets icon once it has one,
    // then shows with its border.
    void showWithIcon(HICON formIcon)
    {
        icon = formIcon;
        ASSERT_NE(icon, nullptr);
        controller->setShowIcon(true);
        SendMessageW(form->handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        show();
        ASSERT_TRUE(border().fullBorder());
    }
    // The top image's pixel in the middle of the system-menu button.
    Color iconMiddle()
    {
        const CaptionButton* sysMenu = controller->objects().findButton(StdCommand::SysMenu);
        const Bitmap* top = border().images().part(Side::Top);
        if (!sysMenu || !top)
            return 0;
        const tk::Rect place = sysMenu->rect();
        return top->pixel(place.left + place.width() / 2, place.top + place.height() / 2);
    }

    HICON icon { nullptr };
};

TEST_F(FullLayeredBorderWithIcon, IconWithAlphaGoesIntoTheCaptionWithItsOwnAlpha)
{
    showWithIcon(test::makeColorIcon(16, 128));
    EXPECT_TRUE(controller->objects().isAlphaIcon());
    // Blended over the nearly clear caption band: neither clear nor made opaque.
    const Color middle = iconMiddle();
    EXPECT_GT(alphaOf(middle), 100);
    EXPECT_LT(alphaOf(middle), 200);
    EXPECT_GT(greenOf(middle), redOf(middle) + 40);
}

TEST_F(FullLayeredBorderWithIcon, IconWithoutAlphaGoesIntoTheCaptionOpaque)
{
    showWithIcon(test::makeMonochromeIcon(16));
    EXPECT_FALSE(controller->objects().isAlphaIcon());
    EXPECT_EQ(alphaOf(iconMiddle()), 255);
}

TEST_F(FullLayeredBorderWithIcon, TheFormsOwnIconReplacesTheStandInOnceTheWindowExists)
{
    // The skin was taken before the window existed: the check met the system's icon (which
    // carries alpha here). The form's own icon, given to the window afterwards, decides at
    // the next look.
    icon = test::makeMonochromeIcon(16);
    controller->setShowIcon(true);
    SendMessageW(form->handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    EXPECT_FALSE(controller->objects().isAlphaIcon());
}

// Back from the tray, the form with a border comes forward and then each visible stay-on-top
// form: one's activation may delete another that is still to come.
TEST_F(LayeredBorderOnScreen, FormsBroughtForwardFromTheTrayLeaveOutOneAnActivationDeleted)
{
    show();
    const auto stayOnTop = [](int left) {
        auto* onTop = new tk::Form();
        onTop->setFormStyle(tk::FormStyle::StayOnTop);
        onTop->setBounds(left, 500, 150, 100);
        onTop->show();
        return onTop;
    };
    const std::unique_ptr<tk::Form> first(stayOnTop(550));
    const tk::ComponentWatch<tk::Form> second(stayOnTop(720));
    first->onActivate = [&second](tk::Persistent*) { delete second.get(); };
    testsupport::bringToFront(form->handle());
    pumpFor(50);
    bringForwardFromTray(*controller);
    EXPECT_FALSE(second);
    EXPECT_EQ(GetForegroundWindow(), first->handle());
    delete second.get();
}

} // namespace
} // namespace skin
