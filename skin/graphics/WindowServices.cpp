/*
 * Wraps the Windows calls for monitor areas, layered windows and desktop composition. The monitor
 * queries ask for a particular monitor only when there are several, and otherwise answer with the
 * desktop area. The composition functions fetch their entry points through dwmEntries and test
 * each for null before calling it, so they do nothing, or answer false, where an entry is absent.
 */
#include "skin/graphics/WindowServices.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Filters.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/WinControl.h"

namespace skin {

namespace {

tk::Rect fromRect(const RECT& rect) { return { rect.left, rect.top, rect.right, rect.bottom }; }

// On failure rect keeps its former value, so callers must look at the result.
bool monitorRect(HMONITOR monitor, bool workArea, tk::Rect& rect)
{
    MONITORINFO info {};
    // GetMonitorInfoW fails unless the structure states its own size.
    info.cbSize = sizeof(info);
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return false;
    rect = fromRect(workArea ? info.rcWork : info.rcMonitor);
    return true;
}

template <typename Entry>
Entry entryOf(HMODULE module, const char* name)
{
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Returns a reference to a static local, so overrideDwmEntries can assign through it and
// dwmEntries sees the change.
std::optional<DwmEntries>& entriesOverride()
{
    static std::optional<DwmEntries> entries;
    return entries;
}

} // namespace

bool multiMonitorAvailable() { return GetSystemMetrics(SM_CMONITORS) > 1; }

tk::Rect desktopArea(bool workArea)
{
    RECT area {};
    // If the work area cannot be read, the whole primary screen is the answer.
    if (workArea && SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return fromRect(area);
    return { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
}

bool monitorRectFromPoint(tk::Point point, bool workArea, tk::Rect& rect)
{
    if (!multiMonitorAvailable()) {
        rect = desktopArea(workArea);
        return true;
    }
    // A point outside all monitors gets the nearest one.
    return monitorRect(MonitorFromPoint({ point.x, point.y }, MONITOR_DEFAULTTONEAREST), workArea, rect);
}

bool monitorRectFromWindow(HWND window, bool workArea, tk::Rect& rect)
{
    if (!multiMonitorAvailable()) {
        rect = desktopArea(workArea);
        return true;
    }
    return monitorRect(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), workArea, rect);
}

void buildLayerBitmap(const tk::Bitmap& image, const tk::Bitmap& mask, Bitmap& layer)
{
    layer.assign(image);
    Bitmap alpha;
    alpha.assign(mask);
    // The alpha must be in place before the clamp, which depends on it: blending with AC_SRC_ALPHA
    // expects premultiplied colours, where no channel exceeds its alpha.
    setAlphaFromMask(layer, alpha);
    layer.clampColorsToAlpha();
}

bool updateLayeredBitmap(const Bitmap& layer, BYTE alpha, tk::WinControl* control)
{
    if (!control)
        return false;
    POINT position { control->left(), control->top() };
    SIZE size { layer.width(), layer.height() };
    POINT origin { 0, 0 };
    // The constant alpha scales the alpha of each pixel: 255 leaves the layer as it is, and 0
    // hides it.
    BLENDFUNCTION blend { AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA };
    return UpdateLayeredWindow(control->handle(), nullptr, &position, &size, layer.dc(), &origin, 0, &blend, ULW_ALPHA)
        != FALSE;
}

const DwmEntries& dwmEntries()
{
    // Looked up on the first call and kept. The library is not released, since the stored pointers
    // lead into it.
    static const DwmEntries found = [] {
        DwmEntries entries;
        if (const HMODULE module = LoadLibraryW(L"dwmapi.dll")) {
            entries.isCompositionEnabled = entryOf<decltype(entries.isCompositionEnabled)>(module, "DwmIsCompositionEnabled");
            entries.setWindowAttribute = entryOf<decltype(entries.setWindowAttribute)>(module, "DwmSetWindowAttribute");
            entries.enableBlurBehindWindow
                = entryOf<decltype(entries.enableBlurBehindWindow)>(module, "DwmEnableBlurBehindWindow");
        }
        return entries;
    }();
    // The override is consulted on each call, so it also works after the first lookup, and
    // assigning an empty one brings the found entries back.
    return entriesOverride() ? *entriesOverride() : found;
}

void overrideDwmEntries(std::optional<DwmEntries> entries) { entriesOverride() = entries; }

bool isDwmCompositionEnabled()
{
    const auto isEnabled = dwmEntries().isCompositionEnabled;
    BOOL enabled = FALSE;
    return isEnabled && SUCCEEDED(isEnabled(&enabled)) && enabled;
}

void setDwmTransitions(HWND window, bool enable)
{
    if (const auto set = dwmEntries().setWindowAttribute) {
        // The attribute says that transitions are disabled, so enable is inverted: true stores 0,
        // false a nonzero value.
        const LONG forcedOff = enable ? 0 : -1;
        set(window, DWMWA_TRANSITIONS_FORCEDISABLED, &forcedOff, sizeof(forcedOff));
    }
}

void enableBlurBehind(HWND window, bool enable, HRGN region)
{
    if (const auto blur = dwmEntries().enableBlurBehindWindow) {
        DWM_BLURBEHIND behind {};
        // The system regards hRgnBlur only when its flag is set, so a null region leaves the flag
        // out.
        behind.dwFlags = region ? DWM_BB_ENABLE | DWM_BB_BLURREGION : DWM_BB_ENABLE;
        behind.fEnable = enable ? -1 : 0;
        behind.hRgnBlur = region;
        behind.fTransitionOnMaximized = 0;
        blur(window, &behind);
    }
}

} // namespace skin
