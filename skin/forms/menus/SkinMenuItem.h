#pragma once
// One visible menu item inside one level of a skinned menu: its state (under the mouse or the
// keyboard cursor, its submenu open, waiting for the mouse), what entering, leaving and
// choosing it asks of the menu engine, and its drawing in the default look or from the skin's
// menu item, with check signs, radio dots, submenu arrows, glyphs, short cuts, separators,
// header bands and the signs of the form's system-menu items.
//
// A skinned item morphs between its normal and active looks (five steps of 0.2 on the
// level's animation timer) when its skin says so, or runs the frames of its animation strip
// forward when it becomes active and backward when it leaves.
//
// The menu item is held weakly: an item deleted while its level shows draws as an empty row
// and chooses nothing.

#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/MenuItem.h"

namespace tk {
class Canvas;
}

namespace skin {

class Bitmap;
class SkinPopupWindow;
struct LabelControlData;
struct MenuItemObjectData;

// The default signs, in color: a right-pointing triangle 4 pixels wide and 7 tall, and a
// round 6-pixel dot.
void drawSubmenuArrow(tk::Canvas& canvas, int x, int y, tk::Color color);
void drawRadioSign(tk::Canvas& canvas, int x, int y, tk::Color color);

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
    // Brings the item's look up to date after a change of state: at once, or through the
    // level's animation timer when the item morphs or animates.
    void redraw();

    // The blend between the normal (0) and the active look (1), kept within 0..1.
    double morphFactor() const { return m_morphKf; }
    void setMorphFactor(double factor);
    // The animation frame shown: 0 none, 1..frame count, frame count + 1 finished.
    int currentFrame() const { return m_frame; }
    bool morphingEnabled() const;
    bool animationEnabled() const;
    // One tick of the level's animation timer; answers whether the item changed (it is then
    // drawn).
    bool animationTick();

private:
    const MenuItemObjectData* skinLook() const;
    void drawDefault(tk::Canvas& canvas, tk::Size size) const;
    void drawSkinned(Bitmap& image, const tk::Rect& rect) const;
    // The item's skinned look, lit or not, from an animation frame when frame is above 0.
    void drawSkinnedLook(Bitmap& image, const tk::Rect& rect, bool lit, int frame) const;
    void drawSkinnedBackground(Bitmap& image, const tk::Rect& rect, bool lit, int frame) const;
    void drawHeaderBand(Bitmap& image) const;
    void drawSkinnedContent(Bitmap& image, bool lit) const;
    // The caption and the short cut; raise lifts them for fonts of an odd height.
    void drawText(tk::Canvas& canvas, const tk::Rect& r, int glyphWidth, int margin, int raise = 0) const;
    // The item's own bitmap, else its image of the menu's image list; framed when checked.
    bool hasGlyph() const;
    tk::Size glyphSize() const;
    void drawGlyph(tk::Canvas& canvas, tk::Point at, tk::Color color) const;
    // The sign of a system-menu item's name; false for other names.
    bool drawNameSign(tk::Canvas& canvas, tk::Point at, tk::Color color) const;

    SkinPopupWindow& m_window;
    tk::ComponentWatch<tk::MenuItem> m_item;
    bool m_active { false };
    bool m_down { false };
    bool m_waitCommand { false };
    double m_morphKf { 0 };
    int m_frame { 0 };
};

} // namespace skin
