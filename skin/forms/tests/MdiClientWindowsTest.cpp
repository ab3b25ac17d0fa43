// An MDI main form's client window under its controller, on the screen under Wine: no frame
// of its own, the skinned scroll bars that follow the children (dragged and scrolled by real
// input), the subclass that goes with its controller, and the client backgrounds of a skinned
// form and of the client window, read from the screen's pixels. Each test has its own main
// form, so these run in a program of their own.

#include "skin/controls/SkinScrollBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/mdi/ClientBackground.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/mdi/MdiClient.h"
#include "skin/forms/mdi/MdiScrollBars.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Color.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Panel.h"

#include "FormScreen.h"
#include "FrameTestSkin.h"
#include "GuiTestSupport.h"
#include "MdiForms.h"
#include "ScreenInput.h"
#include "ScreenPixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace skin {
namespace {

namespace fs = test::frameskin;
using test::windowRect;
using testsupport::screenPixel;
using tk::test::pumpFor;
using tk::test::pumpUntil;

RECT sized(int left, int top, int width, int height) { return { left, top, left + width, top + height }; }

void place(tk::Form& child, int left, int top)
{
    SetWindowPos(child.handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The pixel of a window's client area as a skin colour, opaque.
Color clientColor(HWND window, int x, int y) { return colorRefToColor(testsupport::clientPixel(window, x, y)); }

// A 4 x 4 picture of four 2 x 2 quadrants.
constexpr Color topLeftColor = 0xFFC00000;
constexpr Color topRightColor = 0xFF00C000;
constexpr Color bottomLeftColor = 0xFF0000C0;
constexpr Color bottomRightColor = 0xFFC0C000;

Color quadrantAt(int x, int y)
{
    return y % 4 < 2 ? (x % 4 < 2 ? topLeftColor : topRightColor) : (x % 4 < 2 ? bottomLeftColor : bottomRightColor);
}

void makeQuadrants(Bitmap& picture)
{
    picture.setSize(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, quadrantAt(x, y));
}

// The skin's picture that the tests draw their backgrounds from.
constexpr int backgroundPicture = 3;

Bitmap& pictureOf(SkinData& store, int index) { return *store.pictures()[static_cast<size_t>(index)]; }

// A 20 x 20 logo of one colour.
constexpr COLORREF logoColor = 0x3080F0;

void setLogo(FormController& controller)
{
    tk::Bitmap& logo = controller.logoBitmap();
    logo.setSize(20, 20);
    logo.canvas().brush().setColor(static_cast<tk::Color>(logoColor));
    logo.canvas().fillRect({ 0, 0, 20, 20 });
}

class MdiClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        mainForm.reset(test::makeMdiMainForm(mainController));
        ASSERT_EQ(tk::application().mainForm(), mainForm.get()) << "no form may outlive its test";
        // A status strip along the bottom: the MDI area ends above it.
        strip = new tk::Panel(mainForm.get());
        strip->setAlign(tk::Align::Bottom);
        strip->setHeight(30);
        strip->setParent(mainForm.get());
        mainForm->handleNeeded();
        clientProcedure = GetWindowLongPtrW(mainForm->clientHandle(), GWLP_WNDPROC);
        mainForm->show();
        children.push_back(test::makeMdiChild(sized(60, 50, 320, 220)));
        children.push_back(test::makeMdiChild(sized(100, 80, 300, 200)));
        testsupport::bringToFront(mainForm->handle());
        pumpFor(150);
    }
    void TearDown() override
    {
        testsupport::parkMouse();
        children.clear();
        mainForm.reset();
        pumpFor(50);
    }

    static FormController& controllerOf(tk::Form& form) { return *FormController::ofForm(&form); }

    SkinScrollBar& horizontal() const { return *mainController->mdiClient().scrollBars().horizontal(); }
    SkinScrollBar& vertical() const { return *mainController->mdiClient().scrollBars().vertical(); }
    HWND client() const { return mainForm->clientHandle(); }
    RECT area() const
    {
        RECT rect {};
        GetClientRect(client(), &rect);
        return rect;
    }
    // The visible window at the centre of the control, as the screen has them stacked.
    static HWND windowAtCentreOf(tk::Control& control)
    {
        const RECT bounds = windowRect(static_cast<tk::WinControl&>(control).handle());
        return WindowFromPoint({ (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2 });
    }

    std::unique_ptr<tk::Form> mainForm;
    FormController* mainController = nullptr;
    tk::Panel* strip = nullptr;
    LONG_PTR clientProcedure = 0;
    std::vector<std::unique_ptr<tk::Form>> children;
    tk::Form& first() const { return *children[0]; }
    tk::Form& second() const { return *children[1]; }
};

TEST_F(MdiClientTest, ClientWindowHasNoFrameAndFillsTheMdiArea)
{
    const RECT bounds = windowRect(client());
    const RECT inside = area();
    EXPECT_EQ(inside.right, bounds.right - bounds.left);
    EXPECT_EQ(inside.bottom, bounds.bottom - bounds.top);
    // The MDI area ends at the strip.
    EXPECT_EQ(inside.bottom, mainForm->clientHeight() - 30);
    // No sunken edge: the corners show the workspace colour.
    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
    EXPECT_EQ(screenPixel(bounds.left, bounds.top), workspace);
    EXPECT_EQ(screenPixel(bounds.right - 1, bounds.bottom - 1), workspace);
    EXPECT_FALSE(horizontal().visible());
    EXPECT_FALSE(vertical().visible());
}

TEST_F(MdiClientTest, ChildDraggedPastTheRightEdgeBringsTheHorizontalBar)
{
    const RECT caption = windowRect(first().handle());
    const RECT clientBounds = windowRect(client());
    const POINT from { caption.left + 40, caption.top + 10 };
    const POINT to { clientBounds.right - 20, from.y };
    std::thread drag = testsupport::dragLater(from, to);
    pumpUntil([&] { return test::boundsInMdiClient(first()).right > area().right && horizontal().visible(); }, 5000);
    drag.join();
    pumpFor(100);

    const RECT moved = test::boundsInMdiClient(first());
    ASSERT_GT(moved.right, area().right);
    EXPECT_TRUE(horizontal().visible());
    EXPECT_FALSE(vertical().visible());
    EXPECT_EQ(horizontal().minValue(), 0);
    EXPECT_EQ(horizontal().maxValue(), moved.right - 1);
    EXPECT_EQ(horizontal().pageSize(), area().right);
    EXPECT_EQ(horizontal().position(), 0);
    // Along the bottom of the MDI area, above the client window on the screen.
    EXPECT_EQ(horizontal().left(), 0);
    EXPECT_EQ(horizontal().top() + horizontal().height(), mainForm->clientHeight() - 30);
    EXPECT_EQ(horizontal().width(), area().right);
    EXPECT_EQ(windowAtCentreOf(horizontal()), horizontal().handle());
}

TEST_F(MdiClientTest, OverhangBeforeTheLeftEdgeIsThePositionAndScrollingBackMovesEveryChild)
{
    place(first(), -60, 50);
    pumpUntil([&] { return horizontal().visible(); }, 2000);
    ASSERT_TRUE(horizontal().visible());
    EXPECT_EQ(horizontal().position(), 60);
    EXPECT_EQ(horizontal().maxValue(), area().right + 60 - 1);
    const RECT secondBefore = test::boundsInMdiClient(second());

    // Each click on the left arrow scrolls back 10 pixels.
    const tk::Rect arrow = horizontal().rects().decrement;
    for (int position = 50; position >= 0; position -= 10) {
        testsupport::clickAt(horizontal().handle(), { (arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2 });
        ASSERT_TRUE(pumpUntil([&] { return horizontal().position() == position; }, 2000)) << position;
    }
    pumpFor(100);
    EXPECT_EQ(test::boundsInMdiClient(first()).left, 0);
    EXPECT_EQ(test::boundsInMdiClient(second()).left, secondBefore.left + 60);
    // Every child is inside again: the bar has gone.
    EXPECT_FALSE(horizontal().visible());
}

TEST_F(MdiClientTest, PageClickScrollsByTheArea)
{
    place(first(), area().right - 100, 50);
    ASSERT_TRUE(pumpUntil([&] { return horizontal().visible(); }, 2000));
    const RECT before = test::boundsInMdiClient(first());
    // The track right of the thumb pages forward, as far as the range goes.
    const ScrollBarRects rects = horizontal().rects();
    testsupport::clickAt(horizontal().handle(), { (rects.thumb.right + rects.increment.left) / 2, rects.track.top + 2 });
    ASSERT_TRUE(pumpUntil([&] { return horizontal().position() > 0; }, 2000));
    pumpFor(100);
    const int scrolled = horizontal().position();
    EXPECT_EQ(scrolled, before.right - area().right);
    EXPECT_EQ(test::boundsInMdiClient(first()).left, before.left - scrolled);
    EXPECT_EQ(horizontal().largeChange(), horizontal().pageSize());
}

TEST_F(MdiClientTest, MaximizingAChildHidesBothBarsAndRestoringBringsThemBack)
{
    place(first(), area().right - 100, area().bottom - 60);
    ASSERT_TRUE(pumpUntil([&] { return horizontal().visible() && vertical().visible(); }, 2000));
    const int horizontalMax = horizontal().maxValue();
    const int verticalMax = vertical().maxValue();
    // With both bars the horizontal one leaves the corner to the vertical one.
    EXPECT_TRUE(horizontal().both());
    EXPECT_EQ(horizontal().pageSize(), area().right - vertical().width());
    EXPECT_EQ(vertical().height(), area().bottom - horizontal().height());

    controllerOf(second()).setWindowState(FormWindowState::Maximized);
    pumpFor(100);
    EXPECT_FALSE(horizontal().visible());
    EXPECT_FALSE(vertical().visible());

    controllerOf(second()).setWindowState(FormWindowState::Normal);
    pumpFor(100);
    EXPECT_TRUE(horizontal().visible());
    EXPECT_TRUE(vertical().visible());
    EXPECT_EQ(horizontal().maxValue(), horizontalMax);
    EXPECT_EQ(vertical().maxValue(), verticalMax);

    // Switched off, the bars stay hidden whatever the children do.
    mainController->setShowMdiScrollBars(false);
    place(first(), -50, -50);
    pumpFor(100);
    EXPECT_FALSE(horizontal().visible());
    EXPECT_FALSE(vertical().visible());
}

// A maximized child refits when the client window's size changes; its resize handler deletes
// the main form's controller, whose handling of the size ends there.
TEST_F(MdiClientTest, ControllerDeletedWhileTheChildrenRefitEndsTheClientWindowsSizing)
{
    controllerOf(first()).setWindowState(FormWindowState::Maximized);
    pumpFor(100);
    ASSERT_EQ(controllerOf(second()).windowState(), FormWindowState::Maximized);
    for (tk::Form* child : { &first(), &second() })
        child->onResize = [this](tk::Persistent*) { delete std::exchange(mainController, nullptr); };
    mainForm->setBounds(mainForm->left(), mainForm->top(), mainForm->width() - 40, mainForm->height() - 30);
    pumpFor(100);
    EXPECT_EQ(mainController, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(client(), GWLP_WNDPROC), clientProcedure);
    for (tk::Form* child : { &first(), &second() })
        child->onResize = tk::NotifyEvent();
}

TEST_F(MdiClientTest, SubclassGoesWithItsController)
{
    ASSERT_NE(GetWindowLongPtrW(client(), GWLP_WNDPROC), clientProcedure);
    delete mainController;
    mainController = nullptr;
    EXPECT_EQ(GetWindowLongPtrW(client(), GWLP_WNDPROC), clientProcedure);
    // The client window has its own frame again.
    const RECT bounds = windowRect(client());
    EXPECT_LT(area().right, bounds.right - bounds.left);
}

// A party that puts its procedure in front of the client window's after the controller did.
struct LaterSubclass {
    static inline WNDPROC previous = nullptr;
    static inline int calls = 0;
    static LRESULT CALLBACK procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        ++calls;
        return CallWindowProcW(previous, window, msg, wParam, lParam);
    }
};

TEST_F(MdiClientTest, SubclassBehindALaterOneLeavesNothingThatCallsTheGoneController)
{
    LaterSubclass::calls = 0;
    LaterSubclass::previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(client(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclass::procedure)));
    delete mainController;
    mainController = nullptr;
    // Messages still pass through every procedure to the client window's own, which now
    // computes and paints its frame.
    place(first(), 10, 10);
    SetWindowPos(client(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    pumpFor(100);
    EXPECT_GT(LaterSubclass::calls, 0);
    const RECT bounds = windowRect(client());
    EXPECT_LT(area().right, bounds.right - bounds.left);

    // The later party leaves as it came; the next message takes the controller's procedure
    // out of the chain as well.
    SetWindowLongPtrW(client(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LaterSubclass::previous));
    SendMessageW(client(), WM_NULL, 0, 0);
    EXPECT_EQ(GetWindowLongPtrW(client(), GWLP_WNDPROC), clientProcedure);
}

TEST_F(MdiClientTest, SkinnedClientWindowTilesTheMdiBackgroundPicture)
{
    SkinData store;
    fs::loadFrameTestSkin(store);
    makeQuadrants(pictureOf(store, backgroundPicture));
    store.frame.mdiBgPictureIndex = backgroundPicture;
    store.frame.mdiBgStretchEffect = false;
    mainController->setSkinData(&store);
    RedrawWindow(client(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    pumpFor(150);
    // Tiled from the client window's own corner; probed along its bottom, clear of the children.
    const RECT inside = area();
    for (const int x : { 0, 1, 2, 3, 4, 7, 201, static_cast<int>(inside.right) - 1 }) {
        for (const int y : { inside.bottom - 4, inside.bottom - 3, inside.bottom - 2, inside.bottom - 1 })
            EXPECT_EQ(clientColor(client(), x, y), quadrantAt(x, y)) << x << ", " << y;
    }
    mainController->setSkinData(nullptr);
}

// A skinned normal form's client background.
class ClientBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        fs::loadFrameTestSkin(store);
        store.frame.bgPictureIndex = -1;
        store.frame.mdiBgPictureIndex = -1;
        store.frame.stretchEffect = false;
        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 320, 220);
        form->setText(L"");
        controller = new FormController(form.get());
        controller->setSkinData(&store);
        setLogo(*controller);
        form->show();
        testsupport::bringToFront(form->handle());
        pumpFor(150);
    }
    void TearDown() override
    {
        form.reset();
        pumpFor(50);
    }
    void repaint()
    {
        RedrawWindow(form->handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
        pumpFor(50);
    }
    Color pixel(int x, int y) const { return clientColor(form->handle(), x, y); }
    tk::Size clientSize() const { return { form->clientWidth(), form->clientHeight() }; }
    bool logoShows() const
    {
        return testsupport::clientPixel(form->handle(), clientSize().width / 2, clientSize().height / 2) == logoColor;
    }

    SkinData store;
    std::unique_ptr<tk::Form> form;
    FormController* controller = nullptr;
};

TEST_F(ClientBackgroundTest, FramesClientPictureTilesFromTheCornerUnderTheLogo)
{
    const tk::Rect part = fs::client;
    for (const tk::Point at : { tk::Point { 0, 0 }, { 55, 19 }, { 56, 0 }, { 57, 21 }, { 130, 45 }, { 3, 62 } }) {
        const Color expected = fs::framePixel(part.left + at.x % part.width(), part.top + at.y % part.height());
        EXPECT_EQ(pixel(at.x, at.y), expected | 0xFF000000) << at.x << ", " << at.y;
    }
    EXPECT_TRUE(logoShows());
}

TEST_F(ClientBackgroundTest, BackgroundPictureTiledOrStretched)
{
    makeQuadrants(pictureOf(store, backgroundPicture));
    store.frame.bgPictureIndex = backgroundPicture;
    struct Probe {
        tk::Point at;
        Color color;
    };
    struct Case {
        const char* name;
        bool stretch;
        StretchType type;
        std::function<std::vector<Probe>(int w, int h)> probes;
    } cases[] = {
        { "tiled", false, StretchType::Full,
            [](int, int) {
                return std::vector<Probe> { { { 1, 1 }, topLeftColor }, { { 2, 1 }, topRightColor }, { { 5, 1 }, topLeftColor },
                    { { 1, 2 }, bottomLeftColor }, { { 7, 7 }, bottomRightColor } };
            } },
        { "stretched over the area", true, StretchType::Full,
            [](int w, int h) {
                return std::vector<Probe> { { { w / 8, h / 8 }, topLeftColor }, { { w - w / 8, h / 8 }, topRightColor },
                    { { w / 8, h - h / 8 }, bottomLeftColor }, { { w - w / 8, h - h / 8 }, bottomRightColor } };
            } },
        { "stretched down, repeated across", true, StretchType::Horz,
            [](int, int h) {
                return std::vector<Probe> { { { 1, h / 8 }, topLeftColor }, { { 2, h / 8 }, topRightColor },
                    { { 5, h / 8 }, topLeftColor }, { { 6, h - h / 8 }, bottomRightColor } };
            } },
        { "stretched across, repeated down", true, StretchType::Vert,
            [](int w, int) {
                return std::vector<Probe> { { { w / 8, 1 }, topLeftColor }, { { w / 8, 2 }, bottomLeftColor },
                    { { w / 8, 5 }, topLeftColor }, { { w - w / 8, 6 }, bottomRightColor } };
            } },
    };
    for (const Case& c : cases) {
        store.frame.stretchEffect = c.stretch;
        store.frame.stretchType = c.type;
        repaint();
        for (const Probe& probe : c.probes(clientSize().width, clientSize().height))
            EXPECT_EQ(pixel(probe.at.x, probe.at.y), probe.color) << c.name << " at " << probe.at.x << ", " << probe.at.y;
        EXPECT_TRUE(logoShows()) << c.name;
    }
}

// A picture as wide (or tall) as a skin picture may be, stretched to a tall (or wide) area:
// painted like a small one, without a strip of the picture's length by the area's.
TEST_F(ClientBackgroundTest, VeryLongPictureStretchedAcrossItsLength)
{
    constexpr int length = Bitmap::MaxSide;
    Bitmap& picture = pictureOf(store, backgroundPicture);
    store.frame.bgPictureIndex = backgroundPicture;
    store.frame.stretchEffect = true;
    HDC dc = CreateCompatibleDC(nullptr);
    tk::Bitmap target;
    target.setSize(64, 64);
    HGDIOBJ old = SelectObject(dc, target.handle());
    const auto at = [dc](int x, int y) { return colorRefToColor(GetPixel(dc, x, y)); };
    for (const StretchType type : { StretchType::Horz, StretchType::Vert }) {
        const bool across = type == StretchType::Horz;
        picture.setSize(across ? length : 4, across ? 4 : length);
        for (int i = 0; i < 4 * length; ++i) {
            const int x = across ? i / 4 : i % 4;
            const int y = across ? i % 4 : i / 4;
            picture.setPixel(x, y, quadrantAt(x, y));
        }
        store.frame.stretchType = type;
        const tk::Size area = across ? tk::Size { 64, 5000 } : tk::Size { 5000, 64 };
        EXPECT_NO_THROW(paintPictureBackground(*controller, dc, area)) << int(type);
        // Stretched to the area's height the top rows are the picture's upper half, repeated
        // every 4 pixels across; stretched to its width the left columns are its left half.
        if (across) {
            EXPECT_EQ(at(1, 10), topLeftColor);
            EXPECT_EQ(at(2, 10), topRightColor);
            EXPECT_EQ(at(62, 30), topRightColor);
        } else {
            EXPECT_EQ(at(10, 1), topLeftColor);
            EXPECT_EQ(at(10, 2), bottomLeftColor);
            EXPECT_EQ(at(30, 61), topLeftColor);
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST_F(ClientBackgroundTest, EmptyClientPartFillsTheFaceColourWithoutLogo)
{
    ASSERT_TRUE(logoShows());
    store.frame.clientRect = {};
    repaint();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(testsupport::clientPixel(form->handle(), 0, 0), face);
    EXPECT_EQ(testsupport::clientPixel(form->handle(), clientSize().width / 2, clientSize().height / 2), face);
    EXPECT_EQ(testsupport::clientPixelsOf(form->handle(), logoColor), 0);
}

TEST_F(ClientBackgroundTest, PictureWithoutPixelsIsSkippedWhateverTheStretching)
{
    pictureOf(store, backgroundPicture).release();
    store.frame.bgPictureIndex = backgroundPicture;
    for (const StretchType type : { StretchType::Full, StretchType::Horz, StretchType::Vert }) {
        for (const bool stretch : { false, true }) {
            store.frame.stretchEffect = stretch;
            store.frame.stretchType = type;
            repaint();
            EXPECT_TRUE(logoShows());
        }
    }
}

} // namespace
} // namespace skin
