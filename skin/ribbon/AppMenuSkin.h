#pragma once
// The application menu's skin: its section of the skin (the menu's own kind) with the picture
// it is cut from and the two background pictures. Whatever the skin holds, every rectangle
// the menu cuts from the picture lies within it, the section's points, client rectangle and
// offsets within its own rectangle, and a background number that names no picture gives no
// background; so no drawing asks for a bitmap larger than the picture or the menu.

#include "skin/data/ControlData.h"

#include <optional>

namespace skin {

class Bitmap;
class SkinData;

struct AppMenuSkin {
    // The section held as described above.
    AppMenuControlData section;
    const Bitmap* picture = nullptr;
    // The item column's and the page area's backgrounds; null for none.
    const Bitmap* background = nullptr;
    const Bitmap* pageBackground = nullptr;

    // Commands and page items are drawn from the same picture rectangle: they take the full
    // column width and their captions the same inset.
    bool sameItemLook() const { return section.itemRect == section.pageItemRect; }
};

// The skin of a menu whose section lookup in store found section (null for none); none when
// the section is of another kind or names no picture, and the menu paints its default look.
std::optional<AppMenuSkin> appMenuSkinOf(const SkinData* store, const ControlData* section);

} // namespace skin
