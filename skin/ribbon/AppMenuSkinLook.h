#pragma once
// The application menu's skinned look, composed in the menu's off-screen bitmap from its skin
// (AppMenuSkin): the backgrounds of the item column and the page area, the frame around the
// shown page, the back button, the band that keeps scrolled items off the back button, the
// items, the top line and the size grip. Also the caption and image of an item, which both
// looks draw alike.

#include "skin/graphics/Bitmap.h"
#include "skin/ribbon/AppMenuItemLook.h"
#include "skin/ribbon/AppMenuSkin.h"
#include "toolkit/base/Rect.h"

#include <string_view>

namespace tk {
class Canvas;
class Font;
class ImageList;
} // namespace tk

namespace skin {

// An item's caption in rect with the canvas's font and colour: with an image of the list
// (index valid), the image left of the caption `spacing` pixels apart, greyed when disabled;
// else the caption alone, on one line, vertically centred.
void drawAppMenuItemCaption(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view caption,
    const tk::ImageList* images, int imageIndex, bool enabled, int spacing);

// The column's background over the column (over the whole menu without a page background)
// and the page background over the rest, each stretched or tiled from its area's top-left
// corner as the section says. Without either picture the area is left as it is.
void paintAppMenuBackgrounds(Bitmap& target, const AppMenuSkin& skin, int itemWidth);

// The skin's frame around the shown page; nothing for an empty page rectangle.
void paintAppMenuPageFrame(Bitmap& target, const AppMenuSkin& skin, const tk::Rect& pageRect);

struct AppMenuBackButtonLook {
    tk::Rect rect {};
    bool hot = false;
    const tk::ImageList* images = nullptr;
    int imageIndex = -1;
    int hotImageIndex = -1;
};

// The back button: the list's hot image while hot (when its index is valid), else its normal
// image, at the button's top-left corner; without a valid image, the skin's hot piece (while
// hot, when the skin has one) or normal piece over the button.
void paintAppMenuBackButton(Bitmap& target, const AppMenuSkin& skin, const AppMenuBackButtonLook& button);

// While it lives, a band of the target is kept as it is: whatever is drawn over it meanwhile
// is undone when the keeper goes. Items scrolled up thus disappear under the back button's
// band instead of covering it.
class KeptBand {
public:
    KeptBand(Bitmap& target, const tk::Rect& band);
    ~KeptBand();
    KeptBand(const KeptBand&) = delete;
    KeptBand& operator=(const KeptBand&) = delete;

private:
    Bitmap& m_target;
    tk::Rect m_band;
    Bitmap m_saved;
};

// The band above the items that the back button takes: the column's width, down to 2 pixels
// below the button.
tk::Rect appMenuBackButtonBand(int itemWidth, const tk::Rect& backButton);

struct AppMenuSkinItemLook {
    AppMenuItemState state;
    std::wstring_view caption {};
    int imageIndex = -1;
    // The images of commands and of page items.
    const tk::ImageList* itemImages = nullptr;
    const tk::ImageList* pageItemImages = nullptr;
    // The menu's font; with useSkinFont the section's name and style replace its own.
    const tk::Font* font = nullptr;
    bool useSkinFont = true;
};

// An item (see appMenuSkinHighlighted for when it is highlighted): highlighted, over its own
// image of the section's item, page item or shown page item piece (ends kept, middle
// stretched to the item's width) in the active colours; else its caption alone in the plain,
// page or disabled colour.
void drawAppMenuSkinItem(Bitmap& target, const AppMenuSkin& skin, const AppMenuSkinItemLook& item,
    const tk::Rect& activePage);

// The top line across the menu's top (ends kept, middle stretched); nothing without one.
void paintAppMenuTopLine(Bitmap& target, const AppMenuSkin& skin);
// The size grip at the bottom-right corner, its key colour transparent.
void paintAppMenuGripper(Bitmap& target, const AppMenuSkin& skin);

} // namespace skin
