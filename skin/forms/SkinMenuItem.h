#pragma once
// One visible menu item inside one level of a skinned menu: its state (under the mouse or the
// keyboard cursor, its submenu open, waiting for the mouse), what entering, leaving and
// choosing it asks of the menu engine, and its drawing in the default look or from the skin's
// menu item, with check signs, radio dots, submenu arrows, glyphs, short cuts, separators,
// header bands and the signs of the form's system-menu items.
//
// The menu item is held weakly: an item deleted while its level shows draws as an empty row
// and chooses nothing.

#include "toolkit/base/Rect.h"
#include "toolkit/gui/ComponentWatch.h"
#include "toolkit/gui/MenuItem.h"

namespace tk {
class Canvas;
}

namespace skin {

class SkinPopupWindow;

class SkinMenuItem {
public:
    SkinMenuItem(SkinPopupWindow& window, tk::MenuItem& item);

    tk::MenuItem* menuItem() const { return m_item.get(); }
    // A caption of "-"; a disabled item whose caption starts and ends with "-" is a header.
    bool separator() const;
    bool header() const;
    bool hasSubmenu() const;
    // Enabled and not a separator: the keys and the mouse can make it active.
    bool selectable() const;

    bool active() const { return m_active; }
    bool down() const { return m_down; }
    void setDown(bool down);
    bool waitCommand() const { return m_waitCommand; }
    void setWaitCommand(bool wait) { m_waitCommand = wait; }

    void mouseEnter(bool kb);
    void mouseLeave();
    // Chosen: the engine runs the command or opens the submenu.
    void mouseDown();

    // Draws the item in rect (the item's place in the window) on the canvas.
    void draw(tk::Canvas& canvas, const tk::Rect& rect) const;

private:
    void drawDefault(tk::Canvas& canvas, tk::Size size) const;
    void drawSkinned(tk::Canvas& canvas, tk::Size size) const;
    void drawText(tk::Canvas& canvas, const tk::Rect& r, int glyphWidth, int margin) const;
    void drawSign(tk::Canvas& canvas, int x, int y, tk::Color color) const;

    SkinPopupWindow& m_window;
    tk::ComponentWatch<tk::MenuItem> m_item;
    bool m_active { false };
    bool m_down { false };
    bool m_waitCommand { false };
};

} // namespace skin
