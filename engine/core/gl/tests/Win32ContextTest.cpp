// The WGL context off screen, and the watch list of windows that carry a context.

#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/Win32Context.h"
#include "engine/core/gl/WindowWatchList.h"
#include "engine/core/tests/WindowContext.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace engine {
namespace {

TEST(Win32Context, APbufferContextRendersOffScreen)
{
    registerWin32ContextClass();
    auto made = contextManager().createContext();
    auto* context = dynamic_cast<Win32Context*>(made.get());
    ASSERT_NE(context, nullptr);
    context->setColorBits(24);
    context->setDepthBits(24);
    context->createMemoryContext(nullptr, 64, 48, 1);
    ASSERT_TRUE(context->isValid());
    EXPECT_NE(context->pbuffer(), nullptr);
    context->activate();
    EntryPoints& gl = context->gl();
    gl.clearColor(0, 1, 0, 1);
    gl.clear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] {};
    gl.readPixels(60, 40, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    context->deactivate();
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);

    auto other = contextManager().createContext();
    EXPECT_THROW(other->createMemoryContext(nullptr, 64, 48, 5), PBufferError);
    EXPECT_THROW(other->createMemoryContext(nullptr, 64, 48, 0), PBufferError);
    EXPECT_FALSE(other->isValid());
}

// A subclass that draws into a window of its own, whatever device it is given (the tests'
// window context), asking for what a scene buffer asks: the pixel format the attributes
// choose reaches that window, and the context is made there.
TEST(Win32Context, ASubclassDrawingIntoItsOwnWindowGetsTheFormatTheAttributesChose)
{
    test::WindowContext context;
    context.setOptions({ ContextOption::DoubleBuffered });
    context.setColorBits(24);
    context.setDepthBits(24);
    context.setAcceleration(ContextAcceleration::Hardware);
    ASSERT_NO_THROW(context.createContext(nullptr));
    ASSERT_TRUE(context.isValid());
    const HDC dc = static_cast<HDC>(context.renderOutputDevice());
    PIXELFORMATDESCRIPTOR format {};
    ASSERT_NE(DescribePixelFormat(dc, GetPixelFormat(dc), sizeof(format), &format), 0);
    EXPECT_TRUE(format.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_GE(format.cDepthBits, 24);
    context.activate();
    EXPECT_EQ(wglGetCurrentDC(), dc);
    context.deactivate();
}

// Plain windows: a parent with two children.
class WatchedWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"WatchListTestWindow";
        RegisterClassW(&windowClass);
        parent = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
            windowClass.hInstance, nullptr);
        first = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
            windowClass.hInstance, nullptr);
        second = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
            windowClass.hInstance, nullptr);
    }
    void TearDown() override
    {
        list.forget(&a);
        list.forget(&b);
        if (IsWindow(parent))
            DestroyWindow(parent);
        windowWatchList().forget(&a);
        windowWatchList().forget(&b);
    }

    WindowWatchList& list { windowWatchList() };
    HWND parent {}, first {}, second {};
    int a { 0 }, b { 0 };
};

TEST_F(WatchedWindows, UnwatchingRemovesEveryEntryOfTheWindowAndTheLastTakesTheHook)
{
    list.watch(first, &a, [] {});
    list.watch(first, &b, [] {});
    list.watch(second, &a, [] {});
    EXPECT_TRUE(list.hookInstalled());
    list.unwatch(first);
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(list.hookInstalled());
    list.unwatch(second);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.hookInstalled());
    list.watch(second, &a, [] {});
    EXPECT_TRUE(list.hookInstalled());
}

TEST_F(WatchedWindows, AnEntryOfADestroyedWindowCanStillBeRemoved)
{
    list.watch(first, &a, [this] { ++a; });
    DestroyWindow(first);
    EXPECT_EQ(a, 0); // its own destruction is not an ancestor's
    EXPECT_EQ(list.count(), 1);
    list.unwatch(first);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.hookInstalled());
}

TEST_F(WatchedWindows, ForgettingAnOwnerRemovesAllItsEntries)
{
    list.watch(first, &a, [] {});
    list.watch(second, &a, [] {});
    list.watch(second, &b, [] {});
    list.forget(&a);
    EXPECT_EQ(list.count(), 1);
    list.forget(&b);
    EXPECT_FALSE(list.hookInstalled());
}

TEST_F(WatchedWindows, DestroyingTheParentCallsBackForEachWatchedChildOnce)
{
    int calls = 0;
    // Each callback forgets its owner, as a context does when it is destroyed; the first also
    // takes the other owner's entry with it.
    list.watch(first, &a, [&] { ++calls; list.forget(&a); });
    list.watch(second, &b, [&] { ++calls; list.forget(&b); list.forget(&a); });
    DestroyWindow(parent);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.hookInstalled());
}

} // namespace
} // namespace engine
