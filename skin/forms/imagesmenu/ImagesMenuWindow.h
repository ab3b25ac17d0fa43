#pragma once
// The open grid of an images menu: a borderless window that never takes activation. While it
// is open it holds the mouse capture and a hook on the application's messages (the keys drive
// it, the wheel does nothing, and the messages that dismiss popups close it), and it closes on
// a choice, on Escape or on a click outside it. It is never deleted inside one of its own
// handlers: the menu's closing hands it to the retired windows, deleted when the outermost
// handler returns, after the menu's events ran in their order.
//
// The menu's skin data store is held weakly: when the store is deleted, reloaded or replaced
// while the grid shows, the grid takes the menu's skin as it is then (the default look without
// one) and sizes itself again before it draws anything.

#include "skin/controls/SkinImagesMenu.h"
#include "skin/forms/imagesmenu/ImagesMenuLayout.h"
#include "skin/forms/controller/RetiredWindows.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/CustomControl.h"

#include <memory>
#include <vector>

namespace skin {

class Bitmap;
class ImagesMenuLook;
class SkinHint;
struct PopupWindowData;

class ImagesMenuWindow : public tk::CustomControl, public ImagesMenuPopup {
public:
    explicit ImagesMenuWindow(SkinImagesMenu& menu);
    ~ImagesMenuWindow() override;

    // Sizes and places the grid for the screen rectangle, shows it and takes the mouse and
    // the application's messages.
    void show(const tk::Rect& popupRect);
    // Closes the grid; with processEvents the menu takes its choice.
    void hide(bool processEvents);
    void dispose(std::unique_ptr<ImagesMenuPopup> self) override;

    const std::vector<tk::Rect>& cells() const { return m_cells; }
    // The entry under the mouse or reached by the keys; -1 for none.
    int focused() const { return m_focused; }
    bool skinned() const { return m_skin != nullptr; }

protected:
    void createParams(tk::CreateParams& params) override;
    void wndProc(tk::Message& message) override;
    void paint() override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;

private:
    // Takes the menu's skin as it is now, lays the cells out and sizes (and shapes) the window
    // where it stands.
    void sizeAndSkin();
    // The menu's store went, changed or was replaced since the grid took its skin.
    bool skinChanged() const;
    // A grid whose skin changed takes it anew and sizes itself again.
    void followSkin();
    tk::Point adjustPosition(const tk::Rect& popupRect) const;
    bool appMessageHook(MSG& msg);
    void gridKeyDown(int key);
    void setFocused(int index);
    void trackMouse(tk::Point point);
    void mouseLeft();
    // The menu's hint component, and the same only while the menu shows hints.
    SkinHint* hintComponent() const;
    SkinHint* hint() const;
    void hideHint();
    void fadeIn();
    const Bitmap* picture(int index) const;
    void drawItems(tk::Canvas& canvas, const ImagesMenuLook& look, int hover, int selected);

    tk::ComponentWatch<SkinImagesMenu> m_menu;
    // The store the grid took its skin from, and its change count then (-1 without a store).
    tk::ComponentWatch<SkinData> m_store;
    int m_skinChange { -1 };
    const PopupWindowData* m_skin { nullptr };
    // Where the grid opened on the screen.
    tk::Point m_origin {};
    std::vector<ImagesMenuEntry> m_entries;
    std::vector<tk::Rect> m_cells;
    ImagesGrid m_grid;
    tk::Size m_picture {};
    int m_focused { -1 };
    bool m_down { false };
    bool m_itemDown { false };
    bool m_mouseInside { false };
    bool m_closed { false };
    int m_hookId { 0 };
    std::shared_ptr<RetiredWindows> m_retired;
};

} // namespace skin
