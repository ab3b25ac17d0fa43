#pragma once
// A drop-down palette: a grid of the images of an image list, with optional header rows and
// full-width button rows, from which the user picks one entry. The grid opens through the
// skinned menus' images-menu service and closes on a choice, on Escape, or on a click or an
// activation elsewhere; then the menu tells, in this order, the linked button
// (onInternalMenuClose), onMenuClose, and for a choice the entry's onClick, onItemClick and,
// when the chosen entry changed, the linked button (onInternalChange) and onChange; every
// event has the menu as its sender. Controls that link one ask for its free notification, so
// that they forget it when it goes. A layout stores the menu's settings and entries and names
// its image list, skin data and hint component.

#include "skin/controls/LinkedCallback.h"
#include "skin/data/SkinData.h"
#include "toolkit/base/Collection.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlFont.h"

#include <memory>
#include <string>

namespace tk {
class ImageList;
class ImageListComponent;
}

namespace skin {

// An entry of an images menu: an image of the menu's images, a full-width button (with its
// caption and optional image) or a header row, which is never chosen.
class ImagesMenuItem : public tk::CollectionItem {
public:
    explicit ImagesMenuItem(tk::Collection* collection = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Takes the image, caption, button flag and hint of another entry; its header flag and
    // click handler stay.
    void assign(const tk::Persistent& source) override;

    std::wstring caption;
    int imageIndex { -1 };
    std::wstring hint;
    bool button { false };
    bool header { false };
    // Called when the entry is chosen.
    tk::NotifyEvent onClick;
};

class ImagesMenuItems : public tk::Collection {
public:
    explicit ImagesMenuItems(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    ImagesMenuItem& at(int index) const { return *itemAs<ImagesMenuItem>(index); }
    ImagesMenuItem& addItem() { return static_cast<ImagesMenuItem&>(*add()); }
};

// The open grid as the menu sees it.
class ImagesMenuPopup {
public:
    virtual ~ImagesMenuPopup() = default;
    // Hides the grid and gives back what it took (the application's messages, the mouse);
    // the grid is deleted once none of its own handlers runs.
    virtual void dispose(std::unique_ptr<ImagesMenuPopup> self) = 0;
};

class SkinImagesMenu : public tk::Component {
public:
    explicit SkinImagesMenu(tk::Component* owner = nullptr);
    ~SkinImagesMenu() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    ImagesMenuItems& items() { return m_items; }
    const ImagesMenuItems& items() const { return m_items; }
    int itemIndex { -1 };
    // The chosen entry is drawn pressed in the grid.
    bool showSelectedItem { true };
    bool alphaBlend { false };
    bool alphaBlendAnimation { false };
    int alphaBlendValue { 200 };
    bool useSkinFont { true };
    bool showHints { true };
    tk::NotifyEvent onMenuPopup;
    tk::NotifyEvent onMenuClose;
    tk::NotifyEvent onItemClick;
    tk::NotifyEvent onChange;
    // After a choice that changed itemIndex.
    LinkedCallback onInternalChange;
    // When the grid closes, whatever the reason.
    LinkedCallback onInternalMenuClose;

    // The image list whose images the grid shows; null when none was set or it was deleted,
    // even while the grid is open.
    tk::ImageListComponent* images() const { return m_images.get(); }
    void setImages(tk::ImageListComponent* images);
    // The images themselves, or null.
    const tk::ImageList* imageList() const;
    // Images in a row: 1 to 50; another value leaves it.
    int columnsCount() const { return m_columnsCount; }
    void setColumnsCount(int count);
    const tk::Font& defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const tk::Font& font) { m_defaultFont.assign(font); }
    SkinData* skinData() const { return m_skinData.get(); }
    void setSkinData(SkinData* skinData) { m_skinData.reset(skinData); }
    // The hint component (a SkinHint) that shows the entries' hints.
    tk::Component* skinHint() const { return m_skinHint.get(); }
    void setSkinHint(tk::Component* hint) { m_skinHint.reset(hint); }

    // The item at itemIndex, or null when it is out of range.
    const ImagesMenuItem* selectedItem() const;
    // Closes an open grid unprocessed and fires onMenuPopup; then opens the grid below the
    // screen rectangle (above it when it does not fit) when there are images and entries to
    // show. Answers whether it opened.
    bool popupFromRect(const tk::Rect& screenRect);
    bool popup(tk::Point screen) { return popupFromRect({ screen.x, screen.y, screen.x, screen.y }); }
    // Closes an open grid without taking a choice.
    void hide();
    bool isOpen() const { return m_popup != nullptr; }

    // For the images-menu service: the grid it opened for this menu.
    void setPopup(std::unique_ptr<ImagesMenuPopup> popup);
    // For the grid, when it closes: the grid goes, then the events above; with processEvents
    // the choice (itemIndex) is taken.
    void closePopup(bool processEvents);

private:
    ImagesMenuItems m_items { this };
    int m_columnsCount { 1 };
    int m_oldItemIndex { -1 };
    tk::ControlFont m_defaultFont;
    tk::ComponentWatch<tk::ImageListComponent> m_images;
    tk::ComponentWatch<SkinData> m_skinData;
    tk::ComponentWatch<tk::Component> m_skinHint;
    std::unique_ptr<ImagesMenuPopup> m_popup;
};

} // namespace skin
