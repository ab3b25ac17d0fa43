#pragma once
// The arithmetic of the MDI tabs bar, free of windows: where each child's tab lies (tabs of
// equal width after the 15-pixel list button, at most the default tab width, the last one
// taking the rest; with a minimum tab width the tabs that do not fit are hidden), where the
// add button lies, the tab being dragged, the tab under a point and the place a dragged tab
// drops into, the background tiles, and the text and close-button areas inside a tab.
// Every result stays within the bar whatever sizes it is given.

#include "toolkit/base/Rect.h"

#include <functional>
#include <span>
#include <vector>

namespace skin {

// Tabs with a frame strip under them, or free-standing buttons.
enum class MdiTabKind { Tab, Button };

// The width of the list buttons at the bar's left and (for hidden tabs) right end.
inline constexpr int mdiListButtonWidth = 15;

struct MdiTabsFrame {
    int width = 150;
    int height = 21;
    int tabCount = 0;
    bool showAddButton = false;
    MdiTabKind kind = MdiTabKind::Tab;
    // The skin's frame strip under the tabs (Tab kind only).
    int bottomOffset = 0;
    int defaultTabWidth = 100;
    // 0 (or less) for no minimum.
    int minTabWidth = 0;
};

// A tab held with the left button: dragging once it moved, dx pixels from where it was pressed.
struct MdiTabDrag {
    int index = -1;
    bool dragging = false;
    int dx = 0;
};

struct MdiTabPlace {
    tk::Rect rect;
    // False for a tab that did not fit (its rectangle is empty).
    bool visible = false;
};

struct MdiTabsLayout {
    std::vector<MdiTabPlace> tabs;
    tk::Rect addButton;
    int hiddenCount = 0;
    // A dragged tab's right edge is held at or left of this.
    int dragLimit = 0;
};

MdiTabsLayout layoutMdiTabs(const MdiTabsFrame& frame, const MdiTabDrag& drag = {});

// The first visible tab whose rectangle holds the point, all four edges included; -1 for none.
int mdiTabIndexAt(std::span<const MdiTabPlace> tabs, tk::Point point);

// Where the dragged tab drops, with the layout of the drag: dragging right, the last visible
// tab after it whose middle lies left of its right edge; dragging left, the first visible tab
// before it whose middle lies right of its left edge. -1 for none or without a movement.
int mdiTabDropIndex(std::span<const MdiTabPlace> tabs, int dragIndex, int dx);
// The drop marker's x: the target's left edge, its right edge when dragging right.
int mdiTabDropMarkerX(std::span<const MdiTabPlace> tabs, int target, int dx);

// The background tiles (k * a, 0, k * a + a, height) for k from 0 to width div a; none when
// the tile or the bar has no width or height.
void forEachMdiTabsBackgroundTile(int width, int tileWidth, int height, const std::function<void(const tk::Rect&)>& visit);

// The looks of a tab that lay out its text the same way.
enum class MdiTabLook { Default, ThreePart, Resize };

struct MdiTabAreas {
    tk::Rect text;
    // Where the close button is drawn; empty without close buttons.
    tk::Rect closeButton;
};

struct MdiTabMetrics {
    bool closeButtons = false;
    int closeSize = 14;
    // The skin's tab side widths (the three-part look without close buttons).
    int leftOffset = 0;
    int rightOffset = 0;
};

// The areas of a tab of width x height in its own coordinates.
MdiTabAreas mdiTabAreas(MdiTabLook look, int width, int height, const MdiTabMetrics& metrics);
// The same for a button-kind tab whose skin client rectangle, moved to the tab's size, is
// client, in an image bitmapHeight high.
MdiTabAreas mdiButtonTabAreas(const tk::Rect& client, int bitmapHeight, const MdiTabMetrics& metrics);

// A close button of size centred vertically at the left of area.
tk::Rect mdiCloseButtonRect(const tk::Rect& area, tk::Size size);

// The icon takes the left 20 pixels of the text area (the icon's width when wider); the
// text keeps the rest.
struct MdiTabIconSplit {
    tk::Rect icon;
    tk::Rect text;
};
MdiTabIconSplit splitMdiTabIcon(const tk::Rect& text, int iconWidth);

} // namespace skin
