#pragma once
// The push button that drops down a menu below itself: a skinned popup menu and/or an images
// menu. In plain mode any press opens the menu; in track-button mode only a press on the
// 15-pixel track part at its right edge does, and the rest clicks like a push button. It
// stays down while the menu is open and shows a drop-down marker in its right part.

#include "skin/controls/MenuDropDown.h"
#include "skin/controls/SkinButton.h"

namespace skin {

class SkinMenuButton : public MenuDropDown<SkinButton> {
public:
    explicit SkinMenuButton(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Opens the linked menus with the button held down.
    void dropDown();
    // Lets the button up after a menu it opened by other means closed, without
    // onHideTrackMenu.
    void releaseMenuTrack();

protected:
    // Whether a press at the client point opens the menu.
    virtual bool canMenuTrack(int x, int y);
    virtual void trackMenu();

    bool opensMenusAt(int x, int y) override { return canMenuTrack(x, y); }
    void openMenus() override { trackMenu(); }
    tk::WinControl* menuReceiver() override { return this; }
    bool pointerOver() override;
    // The hover's layer goes with the pointer.
    void pointerGone() override { hideLayer(); }

    void getSkinData() override;
    void paintDefault(Bitmap& bitmap) override;
    void drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool down, bool mouseIn) override;
    void wndProc(tk::Message& message) override;
    void cmDialogChar(tk::Message& message) override;

private:
    // The track part at the button's size.
    tk::Rect trackRect() const;
    // The stretch and nine-part drawings of the tool-button and resizable-button sections.
    void drawSplitImage(Bitmap& bitmap, bool isDown, bool active);

    tk::Rect m_trackButtonRect;
    tk::Rect m_sectionSkinRect;
    tk::Rect m_sectionActiveRect;
    tk::Rect m_sectionDownRect;
    tk::Rect m_menuMarkerFlatRect;
    tk::Rect m_menuMarkerRect;
    tk::Rect m_menuMarkerActiveRect;
    tk::Rect m_menuMarkerDownRect;
    tk::Color m_menuMarkerTransparentColor { 0 };
};

} // namespace skin
