#pragma once
// The ribbon's skinned look, drawn from the skin's tab-control section and its picture: the
// frame around the page area with the tab row's strip above it, a tab (normal, hot, selected
// or focused), a quick button from the skin's ribbon-button section, an MDI button, and the
// background of a page area that no tab's page covers. A section of another kind, or one
// whose picture number names no picture, gives no skin: the ribbon then paints its default
// look. The section's rectangles are cut to its picture and its points and offsets to its
// size, so that whatever a skin holds, every image drawn is no larger than the picture.

#include "skin/data/ControlData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/ribbon/PageFrame.h"
#include "skin/ribbon/RibbonLookParts.h"
#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Color.h"

#include <optional>

namespace skin {

class SkinData;

struct RibbonSkin {
    // The section with its rectangles, points and offsets held as described above.
    TabControlData section;
    const Bitmap* picture = nullptr;
    // The skin's shadow colour: the band behind the tabs without a picture of its own.
    tk::Color shadowColor = 0;
    // The quick buttons' section (the skin's ribbon button, else its small tool button) and its
    // picture; null when the skin has neither.
    const ButtonControlData* quickButton = nullptr;
    const Bitmap* quickButtonPicture = nullptr;
    // The skin's pictures, for a page background of a picture of its own.
    const SkinData* store = nullptr;
};

// The skin of a ribbon whose section lookup in store found section (null for none).
std::optional<RibbonSkin> ribbonSkinOf(const SkinData* store, const ControlData* section);

// The frame around the page area and the tab row's strip: the strip is as wide as the ribbon
// and as high as the tab row and the frame's top; the tabs' band is the skin's tab
// background stretched over it (the shadow colour without one), the frame's top below it.
// The caller draws tabs and buttons onto the strip, then the frame onto the ribbon's image.
class RibbonSkinFrame {
public:
    RibbonSkinFrame(const RibbonSkin& skin, int ribbonWidth, const tk::Rect& pageRect, int tabsHeight);

    Bitmap& strip() { return m_strip; }
    // The frame's left, right and bottom sides, then the strip at the top-left corner.
    void drawOnto(Bitmap& target) const;

private:
    PageFrame m_frame;
    Bitmap m_strip;
};

struct RibbonTabLook {
    tk::Rect rect {};
    // Empty for a tab without a page.
    std::wstring_view caption {};
    bool selected = false;
    // The mouse is over the tab.
    bool hot = false;
    // The ribbon has the focus.
    bool focused = false;
    // While the application menu is shown the selected tab looks like the others.
    bool appMenuShown = false;
    // The tabs were narrowed: each unselected tab shows a divider at its right edge.
    bool showDivider = false;
    bool bold = false;
};

// A tab on the strip, whose font is the tab font: the selected tab from the focused tab image
// (while the ribbon has the focus) or the active one, a hot tab from the hot image, others as
// their caption alone with the divider.
void drawRibbonSkinTab(Bitmap& strip, const RibbonSkin& skin, const RibbonTabLook& tab);

// A quick button on the strip: the button section's pressed or hot image stretched over it
// (none when normal), then its face in the section's font and state colour. Without a button
// section only the image shows.
void drawRibbonSkinQuickButton(Bitmap& strip, const RibbonSkin& skin, const RibbonQuickButtonLook& button);

// An MDI button on the strip, code 1 close, 2 restore, 3 minimize (any other draws nothing):
// the skin's down image while hot and down, the hot one while hot, else the normal one; a
// missing hot image is the normal one and a missing down image the hot one.
void drawRibbonSkinMdiButton(Bitmap& strip, const RibbonSkin& skin, int code, const tk::Rect& rect, bool hot,
    bool down);

struct RibbonScrollButtonLook {
    bool enabled = true;
    // The mouse is over the button.
    bool hot = false;
    // Held down with the mouse over it, or hot while pages scroll on hover alone.
    bool pressed = false;
    ArrowKind arrow = ArrowKind::Left;
};

// A page's scroll button over the whole image (sized by the caller) from the skin's small
// tool-button section, its nine parts grown to the image: the disabled look (the normal one
// when the skin has none) for a disabled button, the down look while pressed, the hot look
// while hot, else the normal one, each with its arrow colour. False, drawing nothing, when
// the skin has no such section or its picture is missing.
bool drawSkinScrollButton(Bitmap& image, const SkinData& store, const RibbonScrollButtonLook& button);
inline bool drawRibbonSkinScrollButton(Bitmap& image, const RibbonSkin& skin, const RibbonScrollButtonLook& button)
{
    return drawSkinScrollButton(image, *skin.store, button);
}

// The background of a page area (in the target's coordinates): the skin's background picture,
// or else the section's client piece, tiled over it from its top-left corner, or stretched as
// the section says. Nothing is drawn outside the area.
void paintRibbonEmptyPage(Bitmap& target, const RibbonSkin& skin, const tk::Rect& pageRect);

} // namespace skin
