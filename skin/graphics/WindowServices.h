#pragma once
// Window-level services of the control library: the monitor and work-area queries that
// place popups and maximized windows, layered windows filled from 32-bit bitmaps, and the
// desktop-composition switches. The composition entries are looked up in dwmapi once; tests
// set entries of their own in their place, since under Wine dwmapi only has stubs.

#include "toolkit/base/Rect.h"

#include <optional>

#include <windows.h>
#include <dwmapi.h>

namespace tk {
class Bitmap;
class WinControl;
} // namespace tk

namespace skin {

class Bitmap;

// More than one monitor reported.
bool multiMonitorAvailable();
// The primary screen's work area, or its whole rectangle.
tk::Rect desktopArea(bool workArea);
// The work area (or whole rectangle) of the monitor nearest to the point or the window; with
// one monitor the desktop's. Answers false, leaving rect unchanged, when the monitor's
// information cannot be read.
bool monitorRectFromPoint(tk::Point point, bool workArea, tk::Rect& rect);
bool monitorRectFromWindow(HWND window, bool workArea, tk::Rect& rect);

// layer := image, its alpha taken from the grey level of mask, each colour lowered to its
// alpha so the layer holds valid premultiplied pixels.
void buildLayerBitmap(const tk::Bitmap& image, const tk::Bitmap& mask, Bitmap& layer);
// Shows layer as the content of control's layered window at the control's position, with
// constant opacity alpha on top of the pixels' own. Nothing without a control. Answers
// whether the window took the picture.
bool updateLayeredBitmap(const Bitmap& layer, BYTE alpha, tk::WinControl* control);

struct DwmEntries {
    decltype(&::DwmIsCompositionEnabled) isCompositionEnabled = nullptr;
    decltype(&::DwmSetWindowAttribute) setWindowAttribute = nullptr;
    decltype(&::DwmEnableBlurBehindWindow) enableBlurBehindWindow = nullptr;
};

// The entries found in dwmapi (none where it is missing), or the ones set in their place.
const DwmEntries& dwmEntries();
void overrideDwmEntries(std::optional<DwmEntries> entries);

// False without the entry or when the call fails.
bool isDwmCompositionEnabled();
// Forces the window's show and hide transitions off, or lets them run again.
void setDwmTransitions(HWND window, bool enable);
// Blur behind the whole window, or behind region when one is given.
void enableBlurBehind(HWND window, bool enable, HRGN region);

} // namespace skin
