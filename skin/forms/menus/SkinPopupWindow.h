#pragma once
// One level of an open skinned menu: a borderless window that never takes activation or the
// focus. It lists the visible children of one menu item, sizes itself to them, opens beside a
// screen rectangle inside the work area, scrolls when it is taller than the work area or than
// the menu's item limit, follows the mouse by polling it, answers the keys the engine forwards
// and paints itself in the default look or from the skin's popup window.
//
// The skin data store is held weakly: a level whose store is deleted, or reloaded, while it
// shows takes the store's skin as it is then (the default look without one) and sizes itself
// again before it draws anything.

#include "skin/forms/menus/PopupLayout.h"
#include "skin/forms/menus/SkinMenu.h"
#include "toolkit/gui/CustomControl.h"

#include <functional>
#include <memory>
#include <vector>

namespace tk {
class ImageListComponent;
class MenuItem;
} // namespace tk

namespace skin {

class Bitmap;
class SkinData;
class SkinMenuItem;
struct MenuItemObjectData;
struct PopupWindowData;

class SkinPopupWindow : public tk::CustomControl {
public:
    // Skinned when the engine's skin data has a popup window picture and a menu item; else
    // the default look.
    explicit SkinPopupWindow(SkinMenu& menu);
    ~SkinPopupWindow() override;

    SkinMenu& menu() const { return m_menu; }
    // The skin's menu-item description, or null for the default look.
    const MenuItemObjectData* itemData() const { return skinChanged() ? nullptr : m_itemData; }
    // The store the level's look comes from, or null.
    SkinData* skinData() const { return m_skin.get(); }
    const Bitmap* picture(int index) const;
    // The character set of the items' fonts: the skin's texts', else the default font's.
    int charset() const;
    // The image list of the shown item's menu, and the glyph column's width.
    tk::ImageListComponent* images() const { return m_images; }
    int glyphWidth() const { return m_glyphWidth; }
    // The skin's effects (morphing, animation) are on: skin data that is not empty and
    // enables them.
    bool skinEffects() const;
    // The window's background as the last paint drew it, for the inactive items of skins whose
    // items are transparent when inactive; null otherwise.
    const Bitmap* paintBuffer() const { return m_paintBuffer.get(); }
    // Runs the items' morph and frame animations every interval milliseconds until no item
    // changes any more (skinned levels only).
    void startAnimation(int interval);

    // Loads the children of item from startIndex on, sizes, places and shows the level:
    // beside r when byItem (r is the parent item), else below r (above with popupUp).
    void showLevel(const tk::Rect& r, tk::MenuItem& item, int startIndex, bool byItem, bool popupUp);
    // Shows the visible ones of a list of items (of any menus) below r (above with popupUp);
    // merged when they come from two menus.
    void showList(const tk::Rect& r, const std::vector<tk::MenuItem*>& items, bool popupUp, bool merged);
    // The level closed: hidden at once, its timers stopped; the engine deletes it later.
    void closeLevel();
    bool closed() const { return m_closed; }

    int itemCount() const { return static_cast<int>(m_items.size()); }
    SkinMenuItem& item(int index) const { return *m_items.at(static_cast<size_t>(index)); }
    int activeIndex() const { return m_active; }
    const PopupItemsLayout& layout() const { return m_layout; }
    // Whether the item lies in the visible part of the level.
    bool itemShown(const SkinMenuItem& item) const;
    const tk::Rect& itemRect(const SkinMenuItem& item) const;
    // The level's top-left corner on the screen.
    tk::Point screenOrigin() const { return m_origin; }

    // A key forwarded by the form controller.
    void popupKeyDown(int key);
    // The mouse at a client point, as the poll found it; the left button released there.
    void mouseMoveAt(tk::Point point);
    void leftButtonUp(tk::Point point);
    // Closes the levels below this one and releases this level's opened submenu items.
    void closeSubLevels();
    // Draws one item at once on the window.
    void drawItem(SkinMenuItem& item);

protected:
    void createParams(tk::CreateParams& params) override;
    void wndProc(tk::Message& message) override;
    void paint() override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;

private:
    // Loads what load gives once a fade-in let the waiting messages run (which may close the
    // level or delete the items: load answers false when nothing is left to show), then
    // sizes, places and shows the level.
    void showItems(const tk::Rect& r, bool byItem, bool popupUp, const std::function<bool()>& load);
    void loadItems(const std::vector<tk::MenuItem*>& items);
    // Sizes the level for its items and lays them out.
    tk::Size measure();
    // A row's height; null for an item that was deleted.
    int itemHeight(const tk::MenuItem* item) const;
    void applySkinRegion();
    // Takes the store's skin as it is now: the popup window and the first menu item, when the
    // store is not empty and has the window's picture.
    void takeSkin();
    // The store went or changed since the level took its skin.
    bool skinChanged() const;
    // A level whose store changed takes it anew and sizes itself again.
    void followSkin();
    void paintLevel(tk::Canvas& canvas);
    void drawBackground(Bitmap& image, bool drawClient);
    // The skin's inactive item strip over r, or the paint buffer's part there.
    void drawItemBackground(Bitmap& image, const tk::Rect& r);
    void drawScrollArrows(Bitmap& image);
    void animationTick();
    void mouseTimerTick();
    void scrollTimerTick();
    void startScroll(int code);
    void stopScroll();
    void scrollBy(bool up);
    void activate(int index, bool kb);
    void walk(bool down);
    void fadeIn();
    void setTimer(UINT_PTR id, bool on);

    SkinMenu& m_menu;
    tk::ComponentWatch<SkinData> m_skin;
    // The store's change count when the level took its skin; -1 without a store.
    int m_skinChange { -1 };
    const PopupWindowData* m_data { nullptr };
    const MenuItemObjectData* m_itemData { nullptr };
    tk::ImageListComponent* m_images { nullptr };
    int m_glyphWidth { 19 };
    PopupFrame m_frame;
    PopupItemsLayout m_layout;
    std::vector<std::unique_ptr<SkinMenuItem>> m_items;
    int m_active { -1 };
    int m_scrollCode { 0 };
    tk::Point m_lastMouse { -1, -1 };
    tk::Point m_origin {};
    bool m_closed { false };
    bool m_limited { false };
    bool m_merged { false };
    std::unique_ptr<Bitmap> m_paintBuffer;
    int m_animationInterval { 0 };
    std::shared_ptr<SkinMenu::RetiredLevels> m_retired;
};

} // namespace skin
