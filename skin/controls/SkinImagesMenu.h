#pragma once
// A grid of images to pick one from, shown through the skinned menus.

#include "toolkit/base/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {
class ImageList;
}

namespace skin {

// An item of an images menu: a caption and an index into the menu's images.
struct ImagesMenuItem {
    std::wstring caption;
    int imageIndex { -1 };
};

class SkinImagesMenu {
public:
    tk::ImageList* images { nullptr };
    std::vector<ImagesMenuItem> items;
    int itemIndex { -1 };
    std::function<void()> onMenuPopup;
    // After an item click that changed itemIndex.
    std::function<void()> onInternalChange;
    // When the popup window closes.
    std::function<void()> onInternalMenuClose;

    // The item at itemIndex, or null when it is out of range.
    const ImagesMenuItem* selectedItem() const;
    // Fires onMenuPopup and opens the grid at the screen rectangle when there are images to
    // show; answers whether it opened.
    bool popupFromRect(const tk::Rect& screenRect);
};

} // namespace skin
