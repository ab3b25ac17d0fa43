#pragma once
// A grid of images to pick one from, shown through the skinned menus. Controls that link one
// ask for its free notification, so that they forget it when it goes.

#include "skin/controls/LinkedCallback.h"
#include "toolkit/base/Component.h"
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

class SkinImagesMenu : public tk::Component {
public:
    explicit SkinImagesMenu(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::ImageList* images { nullptr };
    std::vector<ImagesMenuItem> items;
    int itemIndex { -1 };
    std::function<void()> onMenuPopup;
    // After an item click that changed itemIndex.
    LinkedCallback onInternalChange;
    // When the popup window closes.
    LinkedCallback onInternalMenuClose;

    // The item at itemIndex, or null when it is out of range.
    const ImagesMenuItem* selectedItem() const;
    // Fires onMenuPopup and opens the grid at the screen rectangle when there are images to
    // show; answers whether it opened.
    bool popupFromRect(const tk::Rect& screenRect);
};

} // namespace skin
