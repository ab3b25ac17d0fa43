#pragma once
// Where a form goes when the controller changes its window state itself: the slot a
// minimized form takes at the bottom of its area, the rectangle a maximized form fills, the
// bounds a maximized form dragged down by its caption comes back to, and the drags that
// maximize or restore it. Portable: the controller feeds it the monitor's rectangles, the
// other minimized forms and the cursor.

#include "toolkit/base/Rect.h"

#include <span>

namespace skin {

// How far something drawn around a form (a layered border) reaches beyond it on each side.
struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const FrameInsets&) const = default;
};

// The form's rectangle grown by the insets, and the outer rectangle shrunk by them.
tk::Rect outsetBy(const tk::Rect& rect, const FrameInsets& insets);
tk::Rect insetBy(const tk::Rect& rect, const FrameInsets& insets);

// The bounds of a form of `size` moved so that something drawn around it (a layered border
// reaching `border` beyond it) has its top-left corner at `corner`.
tk::Rect boundsWithOuterCorner(tk::Point corner, tk::Size size, const FrameInsets& border);

// The top-left corner a minimized form of `slot` size takes in `area`: the first slot, from
// the bottom-left corner rightwards and then row by row upwards, whose corner no other
// minimized form (`taken`) has. When every slot up to the area's top is taken the form
// goes to the first one again. A slot is at least 1 x 1.
tk::Point minimizedSlot(const tk::Rect& area, tk::Size slot, std::span<const tk::Point> taken);

// How far a minimized form lies from its slot's corner while a full layered border shows
// around it: inside the border's left edge, and raised by the border's bottom and the
// collapsed form's height (less 10 pixels), so that the border's band rests in the slot.
tk::Point minimizedSlotOffset(const FrameInsets& border, int rollUpFormHeight);
// The corner of the slot that a minimized form at `formCorner` holds.
tk::Point slotCornerOf(tk::Point formCorner, tk::Point offset);

// The rectangles of the monitor a form is on.
struct MonitorAreas {
    tk::Rect monitor;
    // The monitor without the task bar and the other desktop bars.
    tk::Rect work;
    // Every monitor together.
    tk::Rect desktop;
};

// The bounds a maximized form takes: the work area, or the whole monitor with `fullScreen`.
// A single monitor with no bar of its own (its task bar hides itself) keeps a pixel free on
// every side, so that the hidden bar can still be reached. A full layered border shown
// around the form stays inside the rectangle too.
tk::Rect maximizedBounds(const MonitorAreas& areas, bool fullScreen, const FrameInsets& border);

// The bounds a maximized form dragged down by its caption comes back to: the size of its
// restore bounds, at its current top, centred on the cursor across and kept within the work
// area (its left edge wins when it is wider than the area).
tk::Rect dragDownBounds(const tk::Rect& restoreBounds, int formTop, int cursorX, const tk::Rect& work);

// A drag of a normal form that takes its top above the work area may maximize it.
inline bool draggedAboveWorkArea(int top, const tk::Rect& work) { return top < work.top; }
// When the drag ends with the form's top at or above its monitor's top, the form maximizes.
inline bool dragEndMaximizes(int top, const tk::Rect& monitor) { return top <= monitor.top; }
// A maximized form dragged by its caption restores once the drag takes it down.
inline bool dragRestoresMaximized(int newTop, int formTop) { return newTop > formTop; }

// The height a form rolls down to: the client height asked for (with the frame around it)
// when set, else the height it had before it rolled up.
int rolledDownHeight(int heightBefore, int clientHeight, int frameHeight);

} // namespace skin
