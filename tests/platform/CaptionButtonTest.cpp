// The signs the system draws on a window's caption buttons, read from the screen: a glyph of
// the symbol font the system draws them with, not the box it shows for a missing glyph.
#include "ScreenPixels.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using testsupport::TestWindow;

// The screen rectangle in which the window answers WM_NCHITTEST with `area`, looked for in the
// top rows of the window, where its caption is.
RECT captionHitTestArea(HWND window, LRESULT area)
{
    RECT bounds {};
    GetWindowRect(window, &bounds);
    RECT found { bounds.right, bounds.bottom, bounds.left, bounds.top };
    for (int y = bounds.top; y < bounds.top + 60; ++y)
        for (int x = bounds.left; x < bounds.right; ++x)
            if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == area) {
                found.left = std::min<LONG>(found.left, x);
                found.top = std::min<LONG>(found.top, y);
                found.right = std::max<LONG>(found.right, x + 1);
                found.bottom = std::max<LONG>(found.bottom, y + 1);
            }
    return found;
}

// The dark pixels inside a button's edges (three pixels each side), as rows of '#' and '.'.
std::vector<std::string> signPixels(const RECT& button)
{
    std::vector<std::string> rows;
    for (int y = button.top + 3; y < button.bottom - 3; ++y) {
        std::string row;
        for (int x = button.left + 3; x < button.right - 3; ++x) {
            const COLORREF color = testsupport::screenPixel(x, y);
            row += GetRValue(color) + GetGValue(color) + GetBValue(color) < 3 * 64 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CaptionButton, CloseButtonShowsACrossNotAMissingGlyphBox)
{
    TestWindow window(L"Caption", 320, 200);
    ShowWindow(window.handle(), SW_SHOW);
    UpdateWindow(window.handle());
    for (int i = 0; i < 10; ++i) {
        window.pumpMessages();
        Sleep(50);
    }
    const RECT button = captionHitTestArea(window.handle(), HTCLOSE);
    ASSERT_GT(button.right - button.left, 8);
    ASSERT_GT(button.bottom - button.top, 8);
    // Until the button is on the screen, its face showing beside the sign: a loaded machine may
    // take a few seconds to show the window.
    const int faceX = button.left + 3, faceY = (button.top + button.bottom) / 2;
    for (int i = 0; i < 100 && testsupport::screenPixel(faceX, faceY) != GetSysColor(COLOR_BTNFACE); ++i) {
        window.pumpMessages();
        Sleep(50);
    }

    const std::vector<std::string> rows = signPixels(button);
    std::string picture;
    for (const std::string& row : rows)
        picture += row + '\n';
    // The sign's bounds: the dark pixels' bounding box.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] == '#') {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right - left, 4) << picture;
    ASSERT_GE(bottom - top, 4) << picture;
    const auto at = [&](int x, int y) { return rows[y][x] == '#'; };
    const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
    // A cross: its strokes meet in the middle and end in the corners; the middles of its sides
    // are open. A box is the other way round.
    EXPECT_TRUE(at(middleX, middleY)) << picture;
    EXPECT_TRUE(at(left, top) && at(right, top) && at(left, bottom) && at(right, bottom)) << picture;
    EXPECT_FALSE(at(left, middleY) || at(right, middleY) || at(middleX, top) || at(middleX, bottom)) << picture;
}

} // namespace
