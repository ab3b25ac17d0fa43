/*
 * Runs real windows and the windowless controls drawn inside them through layout, painting, mouse,
 * focus and deletion. A test builds a form, gives it children, then either sends messages straight
 * to a window or pumps the queue, and compares the controls' own state with what the system
 * reports. Box paints itself red and Surface blue, so a pixel read back from a MemoryBitmap tells
 * who painted there. The later tests delete controls from within their own handlers or paints;
 * there a ComponentWatch, which turns false once its component is gone, takes the place of the raw
 * pointer.
 */
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/CustomControl.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GraphicControl.h"
#include "toolkit/gui/WindowEntry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <windowsx.h>

namespace {

using namespace tk;

class Box : public GraphicControl {
public:
    using GraphicControl::GraphicControl;
    // Lets a test wait for a first paint on screen, or prove that one paintTo() painted this box
    // exactly once more.
    int paints { 0 };
    std::function<void()> painted;

protected:
    void paint() override
    {
        ++paints;
        canvas().brush().setColor(colors::Red);
        // The canvas has its origin at the box's own corner: a box at (20, 10) sized 40 x 30 fills
        // the form's pixels 20 to 59 across and 10 to 39 down.
        canvas().fillRect({ 0, 0, width(), height() });
        // Stays the last step: the handler may delete this box together with its parent or form,
        // so no member may be touched after the call.
        if (painted)
            painted();
    }
};

class Surface : public CustomControl {
public:
    using CustomControl::CustomControl;
    std::vector<UINT> seen;

protected:
    void paint() override
    {
        canvas().brush().setColor(colors::Blue);
        canvas().fillRect({ 0, 0, width(), height() });
    }
};

// A bitmap in memory that controls paint themselves into.
class MemoryBitmap {
public:
    // The bitmap is made to match the screen DC, not the memory DC: a new memory DC holds a
    // monochrome bitmap, and one made to match it could not hold red or blue.
    MemoryBitmap(int width, int height)
        : m_screen(GetDC(nullptr))
        , m_dc(CreateCompatibleDC(m_screen))
        , m_bitmap(CreateCompatibleBitmap(m_screen, width, height))
        , m_old(SelectObject(m_dc, m_bitmap))
    {
    }
    // Undoes the constructor in reverse. The old bitmap goes back in first, because a bitmap
    // cannot be deleted while a DC has it selected. The screen DC came from GetDC and is released,
    // whereas the memory DC was created and is deleted.
    ~MemoryBitmap()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
        ReleaseDC(nullptr, m_screen);
    }
    // A copy would free the same handles a second time.
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    HDC dc() const { return m_dc; }
    // A point outside the bitmap gives CLR_INVALID, which matches none of the colours compared
    // with here.
    COLORREF pixel(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    // The order of these members matters: they are initialised in the order declared, and each
    // handle below is made from ones above it.
    HDC m_screen;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// Reads the window's outer rectangle from the system, not from the control, and maps it as two
// points into the parent's client coordinates. A test can so tell that the real window moved and
// not just the control's stored bounds.
RECT windowRectInParent(HWND window)
{
    RECT r {};
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(WinControl, HandleIsCreatedOnDemandAndMapsBackToItsControl)
{
    Form form;
    auto* panel = test::place<Surface>(form, 10, 20, 100, 50);
    EXPECT_FALSE(panel->handleAllocated());
    // Asking the child for its window is enough to create the form's as well, since a child window
    // needs its parent's; the form is neither shown nor asked first.
    HWND window = panel->handle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(form.handleAllocated());
    EXPECT_EQ(GetParent(window), form.handle());
    EXPECT_EQ(WindowEntry::find(window), panel);
    const RECT r = windowRectInParent(window);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 100);
}

TEST(WinControl, LaterChildrenLieOverEarlierOnes)
{
    Form form;
    auto* first = test::place<Surface>(form, 0, 0, 100, 100);
    auto* second = test::place<Surface>(form, 50, 50, 100, 100);
    auto* third = test::place<Surface>(form, 20, 20, 100, 100);
    form.handle();
    // The system's list runs from the top window down.
    EXPECT_EQ(GetWindow(form.handle(), GW_CHILD), third->handle());
    // GW_HWNDNEXT steps to the window below, so the walk meets third, second, first: the reverse
    // of the order they were placed in.
    EXPECT_EQ(GetWindow(third->handle(), GW_HWNDNEXT), second->handle());
    EXPECT_EQ(GetWindow(second->handle(), GW_HWNDNEXT), first->handle());
}

TEST(WinControl, AlignedChildrenFillTheFormAndFollowItsSize)
{
    Form form;
    // Without a border the client area is the whole of the bounds, so the numbers below need no
    // allowance for a frame.
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(0, 0, 400, 300);
    // The size given lasts only across the strip: a top child of 30 keeps its height and takes the
    // form's width, a left child of 40 keeps its width.
    auto make = [&](Align align, int size) {
        auto* control = new Surface(&form);
        control->setBounds(0, 0, size, size);
        control->setAlign(align);
        control->setParent(&form);
        return control;
    };
    // Made first, yet it gets what the others leave: 400 x 300 less 40 at the left, 30 above and
    // 20 below is 360 x 250 at (40, 30).
    Surface* client = make(Align::Client, 10);
    Surface* top = make(Align::Top, 30);
    Surface* left = make(Align::Left, 40);
    Surface* bottom = make(Align::Bottom, 20);
    form.show();
    test::pumpFor(50);

    EXPECT_EQ(top->boundsRect().bottom, 30);
    EXPECT_EQ(top->width(), 400);
    EXPECT_EQ(bottom->top(), 280);
    EXPECT_EQ(left->top(), 30);
    EXPECT_EQ(left->height(), 250);
    EXPECT_EQ(client->left(), 40);
    EXPECT_EQ(client->width(), 360);
    // The same layout as the system sees it, to show that the window was moved along with the
    // control's bounds.
    const RECT real = windowRectInParent(client->handle());
    EXPECT_EQ(real.left, 40);
    EXPECT_EQ(real.right, 400);
    EXPECT_EQ(real.bottom, 280);

    // The user (or the system) resizes the window: the children follow.
    SetWindowPos(form.handle(), nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER);
    // The strips keep their thickness and the rest gives way: the bottom strip starts at 200 - 20
    // = 180, and the client child is 500 - 40 = 460 wide.
    test::pumpFor(20);
    EXPECT_EQ(form.width(), 500);
    EXPECT_EQ(top->width(), 500);
    EXPECT_EQ(bottom->top(), 180);
    EXPECT_EQ(client->width(), 460);

    // A hidden child gives up its strip, so the left one starts at 0 and the client child grows to
    // 200 - 20 = 180 high.
    top->setVisible(false);
    EXPECT_EQ(left->top(), 0);
    EXPECT_EQ(client->height(), 180);
}

TEST(WinControl, AnchoredChildrenFollowTheEdgesOfAResizedParent)
{
    // The form grows by 100 x 50. A child held at the right and bottom moves by all of it (150 to
    // 250, 70 to 120); one held at left and right moves just its right edge (190 to 290); one held
    // at no edge moves by half (90 to 140, 40 to 65).
    struct Case {
        const char* name;
        Anchors anchors;
        RECT before;
        RECT after;
    };
    // The form's client area grows from 200 x 100 to 300 x 150.
    const Case cases[] = {
        { "left and top stay", defaultAnchors, { 10, 10, 50, 30 }, { 10, 10, 50, 30 } },
        { "right and bottom move", Anchors { Anchor::Right, Anchor::Bottom }, { 150, 70, 190, 90 }, { 250, 120, 290, 140 } },
        { "left and right stretch", Anchors { Anchor::Left, Anchor::Right, Anchor::Top }, { 10, 10, 190, 30 }, { 10, 10, 290, 30 } },
        { "no edge keeps to the centre", Anchors {}, { 90, 40, 110, 50 }, { 140, 65, 160, 75 } },
    };
    Form form;
    form.setBorderStyle(BorderStyle::None);
    // Set before the children are placed, since their first rectangles are laid out for this size.
    form.setClientSize(200, 100);
    std::vector<Control*> children;
    for (const Case& c : cases) {
        Control* child = new Box(&form);
        child->setParent(&form);
        child->setBounds(c.before.left, c.before.top, c.before.right - c.before.left, c.before.bottom - c.before.top);
        child->setAnchors(c.anchors);
        children.push_back(child);
    }
    form.show();
    form.setClientSize(300, 150);
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->boundsRect(), cases[i].after) << cases[i].name;
    }
    // Shrinking back restores the designed places.
    form.setClientSize(200, 100);
    // The way back must lose nothing: the centred child goes from 140 to 90 again, by the same
    // half of the change.
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->boundsRect(), cases[i].before) << cases[i].name;
    }
}

TEST(WinControl, ConstraintsLimitEverySizeChange)
{
    Form form;
    form.constraints().setMinWidth(150);
    form.constraints().setMaxHeight(200);
    // A width of 100 is under the minimum of 150 and a height of 300 over the maximum of 200, so
    // the form becomes 150 x 200.
    form.setBounds(0, 0, 100, 300);
    EXPECT_EQ(form.width(), 150);
    EXPECT_EQ(form.height(), 200);
    form.show();
    // Sizing by the user asks the form for its limits.
    MINMAXINFO info {};
    // The system fills in its own limits before it sends this message. 5000 takes their place, so
    // the form has to lower the height to 200, and to raise the smallest width from 0 to 150.
    info.ptMaxTrackSize = { 5000, 5000 };
    SendMessageW(form.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 150);
    EXPECT_EQ(info.ptMaxTrackSize.y, 200);

    auto* child = test::place<Box>(form, 0, 0, 80, 40);
    // A limit set later applies at once: the child shrinks from 80 to 50 without a call to change
    // its bounds.
    child->constraints().setMaxWidth(50);
    EXPECT_EQ(child->width(), 50) << "new limits fit the current size";
    child->setAlign(Align::Client);
    EXPECT_EQ(child->width(), 50) << "alignment keeps to the limits as well";
}

TEST(WinControl, ScrollByMovesWindowedAndWindowlessChildren)
{
    Form form;
    form.setBounds(0, 0, 200, 150);
    auto* windowed = test::place<Surface>(form, 10, 20, 30, 30);
    auto* windowless = test::place<Box>(form, 50, 60, 20, 20);
    form.show();
    // The offsets are added to each child's place: (10, 20) becomes (5, 27) and (50, 60) becomes
    // (45, 67).
    form.scrollBy(-5, 7);
    EXPECT_EQ(windowed->left(), 5);
    EXPECT_EQ(windowed->top(), 27);
    RECT window {};
    GetWindowRect(windowed->handle(), &window);
    // The windowed child has a real window that must move too, so its screen rectangle is brought
    // into the form's coordinates and checked. The windowless one has just its own position to
    // compare.
    MapWindowPoints(nullptr, form.handle(), reinterpret_cast<POINT*>(&window), 2);
    EXPECT_EQ(window.left, 5);
    EXPECT_EQ(window.top, 27);
    EXPECT_EQ(windowless->left(), 45);
    EXPECT_EQ(windowless->top(), 67);
}

TEST(WinControl, GraphicChildIsPaintedByItsParentAndGetsItsMouseClicks)
{
    Form form;
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(50, 50, 200, 100);
    form.setColor(0x00FFFFFF);
    auto* box = new Box(&form);
    box->setBounds(20, 10, 40, 30);
    box->setParent(&form);
    int clicks = 0;
    int downX = -1;
    box->onClick = [&](Persistent* sender) {
        EXPECT_EQ(sender, box);
        ++clicks;
    };
    box->onMouseDown = [&](Persistent*, MouseButton, ShiftState, int x, int) { downX = x; };
    form.show();
    // The box has no window to receive a paint message, so this count rises only as the form's
    // window paints its children.
    test::pumpUntil([&] { return box->paints > 0; });

    // Paint into a memory DC: the box's pixels are red, the form around it white.
    {
        const MemoryBitmap memory(200, 100);
        form.paintTo(memory.dc(), 0, 0);
        EXPECT_EQ(memory.pixel(30, 20), RGB(255, 0, 0));
        EXPECT_EQ(memory.pixel(5, 5), RGB(255, 255, 255));
    }

    // The press goes to the form's window at a point in the form's coordinates. The form finds the
    // box there and passes the point on relative to it: 25 - 20 = 5.
    SendMessageW(form.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 15));
    SendMessageW(form.handle(), WM_LBUTTONUP, 0, MAKELPARAM(25, 15));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downX, 5);
    // A press on the box released outside it is no click.
    SendMessageW(form.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 15));
    SendMessageW(form.handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 80));
    EXPECT_EQ(clicks, 1);
}

TEST(WinControl, APressOnTheParentIsReleasedToItOverAWindowedChild)
{
    Form form;
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(50, 50, 200, 100);
    auto* surface = new Surface(&form);
    surface->setBounds(100, 0, 100, 100);
    surface->setParent(&form);
    std::vector<std::string> events;
    form.onMouseUp = [&](Persistent*, MouseButton, ShiftState, int x, int) { events.push_back("form up " + std::to_string(x)); };
    surface->onMouseUp = [&](Persistent*, MouseButton, ShiftState, int, int) { events.push_back("surface up"); };
    form.show();
    // The surface needs a window of its own by now, or the release below would not fall on a
    // windowed child.
    surface->handleNeeded();
    SendMessageW(form.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(GetCapture(), form.handle());
    // The point lies over the surface, but the form holds the capture from the press. So the form
    // keeps the release, with x still 150 in its own coordinates, and then gives up the capture.
    SendMessageW(form.handle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 20));
    EXPECT_EQ(events, (std::vector<std::string> { "form up 150" }));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(WinControl, MouseEnterAndLeaveFollowTheControlUnderTheMouse)
{
    Form form;
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(0, 0, 200, 100);
    auto* box = new Box(&form);
    box->setBounds(0, 0, 50, 50);
    box->setParent(&form);
    std::vector<std::string> events;
    box->onMouseEnter = [&](Persistent*) { events.push_back("box enter"); };
    box->onMouseLeave = [&](Persistent*) { events.push_back("box leave"); };
    form.onMouseEnter = [&](Persistent*) { events.push_back("form enter"); };
    form.show();
    // The first move enters the box, the second stays inside and adds nothing, and the third is
    // beyond its 50 x 50. The form's enter comes only at that third move, although the earlier
    // points lie within the form as well, and after the box's leave.
    SendMessageW(form.handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    SendMessageW(form.handle(), WM_MOUSEMOVE, 0, MAKELPARAM(12, 10));
    SendMessageW(form.handle(), WM_MOUSEMOVE, 0, MAKELPARAM(100, 80));
    EXPECT_EQ(events, (std::vector<std::string> { "box enter", "box leave", "form enter" }));
    EXPECT_FALSE(box->mouseInside());
    EXPECT_TRUE(form.mouseInside());
}

TEST(WinControl, ReplacedWindowProcSeesMessagesAndChainsToTheOriginal)
{
    Form form;
    auto* canvas = test::place<Surface>(form, 0, 0, 30, 30);
    std::vector<UINT> seen;
    // Taken before the replacement is set: read afterwards it would be the replacement itself,
    // which would then call itself without end.
    const Control::WindowProc original = canvas->windowProc();
    canvas->setWindowProc([&](Message& message) {
        seen.push_back(message.msg);
        // Answered here and not passed on, so that the 42 reaching SendMessageW can come from the
        // replacement alone.
        if (message.msg == WM_USER + 7) {
            message.result = 42;
            return;
        }
        original(message);
    });
    EXPECT_EQ(SendMessageW(canvas->handle(), WM_USER + 7, 0, 0), 42);
    // perform() has to go through the replaced procedure as well, which the entry in seen proves.
    EXPECT_EQ(canvas->perform(cm::TextChanged), 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), cm::TextChanged), seen.end());
}

TEST(WinControl, RecreatingTheWindowKeepsChildrenAndTheirWindows)
{
    Form form;
    auto* outer = new Surface(&form);
    outer->setParent(&form);
    auto* inner = new Surface(&form);
    inner->setParent(outer);
    inner->setBounds(5, 5, 10, 10);
    form.handle();
    // Both windows exist before the recreation, so that there is a child window to carry over.
    HWND oldOuter = outer->handle();
    HWND innerWindow = inner->handle();
    outer->recreateWnd();
    EXPECT_NE(outer->handle(), oldOuter);
    EXPECT_FALSE(IsWindow(oldOuter));
    // Destroying a window destroys the windows inside it, so the inner one must have left the old
    // outer window first. It keeps its handle and ends up under the new one.
    EXPECT_EQ(inner->handle(), innerWindow);
    EXPECT_EQ(GetParent(innerWindow), outer->handle());
}

// A control with a frame of its own: a 5-pixel non-client border that it paints and hit-tests.
class Framed : public CustomControl {
public:
    using CustomControl::CustomControl;
    static constexpr int border = 5;
    int ncPaints { 0 };
    std::vector<UINT> ncMouse;

protected:
    // The first rectangle comes in as the window's and goes out as the client area's. In both
    // forms of the message lParam points to data that begins with it, so wParam needs no check. A
    // 60 x 40 window gets a 50 x 30 client area, and as the default handling is not called, no
    // system frame is added.
    void wmNcCalcSize(Message& message) override
    {
        auto* rects = reinterpret_cast<RECT*>(message.lParam);
        InflateRect(&rects[0], -border, -border);
        message.result = 0;
    }
    void wmNcPaint(Message& message) override
    {
        ++ncPaints;
        // A window DC starts at the window's corner, not the client area's, so the fill reaches
        // the border.
        HDC dc = GetWindowDC(handle());
        RECT all { 0, 0, width(), height() };
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(handle(), dc);
        message.result = 0;
    }
    void wmNcHitTest(Message& message) override
    {
        // The message carries screen coordinates, which may be negative on a monitor left of or
        // above the main one, hence the signed macros. Within the client area's coordinates the
        // border is negative or past the size: window point (1, 1) becomes (-4, -4) and is border,
        // (20, 20) becomes (15, 15) and is client.
        const POINT point = screenToClient({ GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) });
        const bool inside = point.x >= 0 && point.y >= 0 && point.x < clientWidth() && point.y < clientHeight();
        message.result = inside ? HTCLIENT : HTBORDER;
    }
    void wmNcMouse(Message& message) override
    {
        ncMouse.push_back(message.msg);
        // Passed on after being noted, so the test watches these messages without swallowing them.
        defaultHandler(message);
    }
};

TEST(WinControl, NonClientMessagesShapeAndPaintTheControlsOwnFrame)
{
    Form form;
    form.setBounds(0, 0, 200, 150);
    auto* framed = test::place<Framed>(form, 10, 10, 60, 40);
    form.show();
    // Paints the frame within this call, so the count below does not depend on messages still to
    // be pumped.
    RedrawWindow(framed->handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);

    EXPECT_EQ(framed->clientWidth(), 60 - 2 * Framed::border);
    EXPECT_EQ(framed->clientHeight(), 40 - 2 * Framed::border);
    const POINT origin = framed->clientToScreen({ 0, 0 });
    RECT window {};
    GetWindowRect(framed->handle(), &window);
    EXPECT_EQ(origin.x - window.left, Framed::border);
    EXPECT_GT(framed->ncPaints, 0);

    EXPECT_EQ(SendMessageW(framed->handle(), WM_NCHITTEST, 0, MAKELPARAM(window.left + 1, window.top + 1)), HTBORDER);
    EXPECT_EQ(SendMessageW(framed->handle(), WM_NCHITTEST, 0, MAKELPARAM(window.left + 20, window.top + 20)), HTCLIENT);
    // Non-client mouse messages carry the hit code in wParam and a screen point in lParam, so the
    // points are built from the window's screen rectangle.
    SendMessageW(framed->handle(), WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(window.left + 1, window.top + 1));
    SendMessageW(framed->handle(), WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(window.left + 2, window.top + 1));
    EXPECT_EQ(framed->ncMouse, (std::vector<UINT> { WM_NCLBUTTONDOWN, WM_NCMOUSEMOVE }));

    // The frame shows on screen: black border pixels around the client area.
    HDC dc = GetWindowDC(framed->handle());
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    ReleaseDC(framed->handle(), dc);
}

TEST(WinControl, CommandAndColourNotificationsAreReflectedToTheChild)
{
    class Reflecting : public CustomControl {
    public:
        using CustomControl::CustomControl;
        UINT command { 0 };
        bool colored { false };

    protected:
        void cnCommand(Message& message) override { command = HIWORD(message.wParam); }
        void cnCtlColor(Message& message) override
        {
            colored = true;
            // The base handler supplies the result that the form returns; the test expects it not
            // to be zero.
            CustomControl::cnCtlColor(message);
        }
    };
    Form form;
    auto* child = new Reflecting(&form);
    child->setParent(&form);
    // The test plays the part of a child window notifying its parent: the message goes to the
    // form, with the child's handle in lParam, and the form must hand it back to that child.
    SendMessageW(form.handle(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(child->handle()));
    EXPECT_EQ(child->command, EN_CHANGE);
    HDC dc = GetDC(child->handle());
    EXPECT_NE(SendMessageW(form.handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child->handle())), 0);
    ReleaseDC(child->handle(), dc);
    EXPECT_TRUE(child->colored);
}

TEST(WinControl, ParentColourIsInheritedUntilSet)
{
    Form form;
    form.setColor(0x00112233);
    auto* child = new Surface(&form);
    child->setParentColor(true);
    child->setParent(&form);
    EXPECT_EQ(child->color(), 0x00112233);
    form.setColor(0x00445566);
    EXPECT_EQ(child->color(), 0x00445566);
    // A colour of its own ends the inheritance: parentColor turns false, and the form's next
    // colour no longer reaches the child.
    child->setColor(0x00010101);
    EXPECT_FALSE(child->parentColor());
    form.setColor(0x00778899);
    EXPECT_EQ(child->color(), 0x00010101);
}

// A mouse handler that deletes its own control (a press, a release or a click) ends the
// message's handling there.
// A windowless child's paint that deletes a later windowless sibling and a windowed one: the
// parent's paint goes on with what is left.
TEST(WinControl, APaintThatDeletesSiblingsGoesOnWithWhatIsLeft)
{
    // Declared before the form, so that it is still in place while the form and its children are
    // destroyed.
    const testsupport::GuardEveryBlock guardEveryBlock;
    Form form;
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(50, 50, 200, 100);
    form.setColor(0x00FFFFFF);
    Box* boxes[3] {};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new Box(&form);
        // The boxes start at x = 10, 70 and 130, each 40 wide, so the pixels at 80 and 140 belong
        // to the second and the third.
        boxes[i]->setBounds(10 + 60 * i, 10, 40, 30);
        boxes[i]->setParent(&form);
    }
    auto* surface = new Surface(&form);
    surface->setBounds(10, 60, 40, 30);
    surface->setParent(&form);
    form.show();
    test::pumpFor(50);
    const ComponentWatch<Box> second(boxes[1]);
    const ComponentWatch<Surface> windowed(surface);
    // Set after the first paints on screen, so that the deletions fall within paintTo(). The
    // second picture runs the handler again; the watches then give null, and deleting null does
    // nothing.
    boxes[0]->painted = [&] {
        delete second.get();
        delete windowed.get();
    };

    const MemoryBitmap memory(200, 100);
    form.paintTo(memory.dc(), 0, 0);
    EXPECT_FALSE(second);
    EXPECT_FALSE(windowed);
    const int paints = boxes[2]->paints;
    form.paintTo(memory.dc(), 0, 0);
    EXPECT_EQ(boxes[2]->paints, paints + 1);
    EXPECT_EQ(memory.pixel(140, 20), RGB(255, 0, 0));
    // Where the deleted box and surface stood, the form's white shows.
    EXPECT_EQ(memory.pixel(80, 20), RGB(255, 255, 255));
    EXPECT_EQ(memory.pixel(20, 70), RGB(255, 255, 255));
}

// A picture of a form paints its windowed children one by one. A windowless grandchild's paint
// deletes its windowed parent (the first child): the picture goes on with the children left.
// Or it deletes the form: the picture ends there.
TEST(WinControl, APictureGoesOnWithTheChildrenThatAChildsPaintLeft)
{
    for (const bool deletesForm : { false, true }) {
        SCOPED_TRACE(deletesForm ? "the paint deletes the form" : "the paint deletes the first child");
        // On the heap, because in the second round the paint deletes it.
        auto* form = new Form();
        const ComponentWatch<Form> formAlive(form);
        form->setBorderStyle(BorderStyle::None);
        form->setBounds(50, 50, 200, 100);
        form->setColor(0x00FFFFFF);
        Surface* surfaces[3] {};
        for (int i = 0; i < 3; ++i) {
            surfaces[i] = new Surface(form);
            surfaces[i]->setBounds(10 + 60 * i, 10, 40, 80);
            surfaces[i]->setParent(form);
        }
        // The first surface owns the box, so deleting that surface or the form takes the box with
        // it, in the middle of the box's own paint.
        auto* box = new Box(surfaces[0]);
        box->setBounds(0, 0, 20, 20);
        box->setParent(surfaces[0]);
        form->show();
        test::pumpUntil([&] { return box->paints > 0; });
        const ComponentWatch<Surface> first(surfaces[0]);
        box->painted = [&] {
            if (deletesForm)
                delete form;
            else
                delete first.get();
        };

        const MemoryBitmap memory(200, 100);
        form->paintTo(memory.dc(), 0, 0);
        // Gone in both rounds: deleted by itself in one, along with the form that owns it in the
        // other.
        EXPECT_FALSE(first);
        EXPECT_EQ(bool(formAlive), !deletesForm);
        if (formAlive) {
            EXPECT_EQ(memory.pixel(90, 50), RGB(0, 0, 255));
            EXPECT_EQ(memory.pixel(150, 50), RGB(0, 0, 255));
            delete form;
        }
    }
}

TEST(WinControl, AMouseHandlerMayDeleteItsOwnControl)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    enum class Deleter { Press, Release, Click };
    for (const Deleter deleter : { Deleter::Press, Deleter::Release, Deleter::Click }) {
        Form form;
        form.setBorderStyle(BorderStyle::None);
        form.setBounds(50, 50, 200, 100);
        // One control of each kind: the surface gets its messages through its own window, the box
        // through the form's.
        Control* controls[2] { new Surface(&form), new Box(&form) };
        for (Control*& control : controls) {
            control->setParent(&form);
            control->setBounds(control == controls[0] ? 0 : 100, 0, 100, 100);
            // The capture refers to the array's slot, not to the loop's variable, and so stays
            // valid after the loop. The slot is cleared before the deletion starts, which keeps
            // the handler from deleting the control twice and lets the test see that it ran.
            const auto remove = [&control] { delete std::exchange(control, nullptr); };
            if (deleter == Deleter::Press)
                control->onMouseDown = [remove](Persistent*, MouseButton, ShiftState, int, int) { remove(); };
            else if (deleter == Deleter::Release)
                control->onMouseUp = [remove](Persistent*, MouseButton, ShiftState, int, int) { remove(); };
            else
                control->onClick = [remove](Persistent*) { remove(); };
        }
        form.show();
        // Fetched now, as the press may delete the control that would be asked for it.
        HWND surface = static_cast<WinControl*>(controls[0])->handle();
        SendMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        SendMessageW(form.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(120, 20));
        // After a deleting press the surface's window is gone and there is nothing to send to. The
        // form's window lives on, so its release is sent in each round, even with no box left
        // under the point.
        if (controls[0])
            SendMessageW(surface, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
        SendMessageW(form.handle(), WM_LBUTTONUP, 0, MAKELPARAM(120, 20));
        EXPECT_EQ(controls[0], nullptr) << int(deleter);
        EXPECT_EQ(controls[1], nullptr) << int(deleter);
        test::pumpFor(20);
    }
}

// A focused control moves into a sibling: its window goes with the focus, and its OnExit deletes
// the sibling it was moving into. The move ends there, without touching that sibling.
TEST(WinControl, AMoveIntoAParentThatTheFocusLeavingDeletesStops)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    Form form;
    form.setBounds(50, 50, 300, 200);
    auto* moving = test::place<Surface>(form, 10, 10, 80, 40);
    auto* target = test::place<Surface>(form, 100, 10, 150, 100);
    const ComponentWatch<Surface> targetAlive(target);
    int exits = 0;
    moving->onExit = [&](Persistent*) {
        ++exits;
        delete targetAlive.get();
    };
    form.show();
    moving->setFocus();
    // Without the focus, OnExit would not run and the move would prove nothing.
    ASSERT_TRUE(moving->focused());

    // The target is deleted within this call, so what follows asks the watch and not the pointer.
    moving->setParent(target);

    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(targetAlive);
    test::pumpFor(20);
}

// A focused control is deleted: its window, going, hands the focus to the parent's, whose
// OnEnter deletes the parent, or the form; the control, its deletion under way, is not deleted a
// second time. Or the parent is deleted with the focused control in it: the parent, itself going,
// raises no OnEnter as the focus comes back to it.
TEST(WinControl, AFocusedControlsDeletionMayRunItsParentsOnEnterThatDeletesTheParentOrTheForm)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    for (const bool deletingParent : { false, true })
        for (const bool handlerDeletesForm : { false, true }) {
            SCOPED_TRACE(std::string(deletingParent ? "the parent deleted" : "the focused control deleted")
                + (handlerDeletesForm ? ", OnEnter deleting the form" : ", OnEnter deleting the parent"));
            auto* form = new Form;
            const ComponentWatch<Form> formAlive(form);
            form->setBounds(50, 50, 300, 200);
            auto* parent = test::place<Surface>(*form, 10, 10, 200, 120);
            auto* child = test::place<Surface>(*parent, 10, 10, 80, 40);
            const ComponentWatch<Surface> parentAlive(parent);
            const ComponentWatch<Surface> childAlive(child);
            int enters = 0;
            parent->onEnter = [&](Persistent*) {
                ++enters;
                if (handlerDeletesForm)
                    delete formAlive.get();
                else
                    delete parentAlive.get();
            };
            form->show();
            child->setFocus();
            ASSERT_TRUE(child->focused());

            if (deletingParent)
                delete parent;
            else
                delete child;

            EXPECT_EQ(enters, deletingParent ? 0 : 1);
            EXPECT_FALSE(childAlive);
            EXPECT_FALSE(parentAlive);
            // The form goes only where OnEnter runs and is told to delete it: the child deleted,
            // with the handler set on the form. In the other three rounds it survives and is
            // deleted below; where it is already gone, that delete gets null.
            EXPECT_EQ(static_cast<bool>(formAlive), deletingParent || !handlerDeletesForm);
            delete formAlive.get();
            test::pumpFor(20);
        }
}

} // namespace
