#pragma once
// What the screen shows of a window: the pixels of its client area (or of a rectangle of it)
// copied from the screen, rows top first, and the measures the tests take of them.

#include <windows.h>

#include <vector>

namespace app::test {

struct ScreenPicture {
    int width { 0 };
    int height { 0 };
    std::vector<COLORREF> pixels;

    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool contains(POINT p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
};

// The screen's pixels over the client area of a window, or over a rectangle given in its
// client coordinates.
ScreenPicture screenPicture(HWND window);
ScreenPicture screenPicture(HWND window, const RECT& rect);

// How far apart two colours are: the sum of their channels' differences.
int colourDistance(COLORREF a, COLORREF b);

// The share of pixels that differ by more than a little between two pictures of one size.
double changedShare(const ScreenPicture& a, const ScreenPicture& b);

bool isRed(COLORREF c);

// The red pixels within two pixels of a point.
int redAround(const ScreenPicture& picture, POINT at);

} // namespace app::test
