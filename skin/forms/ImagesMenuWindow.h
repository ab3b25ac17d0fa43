#pragma once
// The open grid of an images menu: a borderless window that never takes activation. While it
// is open it holds the mouse capture and a hook on the application's messages (the keys drive
// it, the wheel does nothing, and the messages that dismiss popups close it), and it closes on
// a choice, on Escape or on a click outside it. It is never deleted inside one of its own
// handlers: the menu's closing hands it to the retired windows, deleted when the outermost
// handler returns, after the menu's events ran in their order.

#include "skin/controls/SkinImagesMenu.h"
#include "skin/forms/ImagesMenuLayout.h"
#include "skin/forms/RetiredWindows.h"
#include "toolkit/gui/ComponentWatch.h"
#include "toolkit/gui/CustomControl.h"

#include <memory>
#include <vector>

namespace skin {

class Bitmap;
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
    void sizeAndSkin();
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
    void drawItems(tk::Canvas& canvas, int hover, int selected);
    void drawCell(tk::Canvas& canvas, const tk::Rect& r, bool pressed);
    void drawHeader(tk::Canvas& canvas, const tk::Rect& r, const std::wstring& text);
    void drawButtonText(tk::Canvas& canvas, const std::wstring& text, tk::Rect r);

    tk::ComponentWatch<SkinImagesMenu> m_menu;
    const PopupWindowData* m_skin { nullptr };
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
