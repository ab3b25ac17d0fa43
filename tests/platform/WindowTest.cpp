/*
 * Checks that the desktop the tests run on can show a window with a Cyrillic title, and that its
 * screen has the size and colour depth asked for.
 */
#include "TestWindow.h"

#include <gtest/gtest.h>

using testsupport::TestWindow;

TEST(Window, TopLevelWindowShowsWithItsCyrillicTitleAndClientSize)
{
    const std::wstring title = L"Расчёт опор подвески силового агрегата";
    TestWindow window(title, 640, 480);
    ASSERT_NE(window.handle(), nullptr);
    ShowWindow(window.handle(), SW_SHOW);
    UpdateWindow(window.handle());
    window.pumpMessages();

    EXPECT_TRUE(IsWindowVisible(window.handle()));
    wchar_t text[128] = {};
    GetWindowTextW(window.handle(), text, 128);
    EXPECT_EQ(std::wstring(text), title);

    RECT client{};
    GetClientRect(window.handle(), &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_GT(client.right, 500);
    EXPECT_GT(client.bottom, 300);
}

TEST(Window, ScreenIsLargeEnoughAndTrueColour)
{
    EXPECT_GE(GetSystemMetrics(SM_CXSCREEN), 1600);
    EXPECT_GE(GetSystemMetrics(SM_CYSCREEN), 1000);
    HDC screen = GetDC(nullptr);
    EXPECT_GE(GetDeviceCaps(screen, BITSPIXEL), 24);
    ReleaseDC(nullptr, screen);
}
