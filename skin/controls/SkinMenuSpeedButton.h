#pragma once
// The speed button with a drop-down: a press, or in track-button mode only a press on its
// 15-pixel track part, opens a skinned popup menu and/or an images menu at the button's
// screen rectangle, and the button stays down until the menu reports it closed. It draws a
// drop-down marker in its track part.

#include "skin/controls/MenuDropDown.h"
#include "skin/controls/SkinSpeedButton.h"
#include "toolkit/gui/Control.h"

#include <memory>

namespace skin {

struct CustomControlData;

enum class TrackPosition { Right, Bottom };

// Draws part of picture centred in rect of target, leaving out the pixels of the key colour:
// the drop-down marker images of the menu buttons.
void drawMarkerImage(Bitmap& target, const tk::Rect& rect, const Bitmap& picture, const tk::Rect& part, tk::Color key);

class SkinMenuSpeedButton : public MenuDropDown<SkinSpeedButton> {
public:
    explicit SkinMenuSpeedButton(tk::Component* owner = nullptr);
    ~SkinMenuSpeedButton() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool newStyle() const { return m_newStyle; }
    // Switching it on takes the resizable tool-button section.
    void setNewStyle(bool newStyle);
    TrackPosition trackPosition() const { return m_trackPosition; }
    void setTrackPosition(TrackPosition position);

    // Opens the linked menus at the button's screen rectangle.
    void dropDown();

    // An arrow of arrowType (1 left, 2 right, 3 up, 4 down) instead of the drop-down marker.
    bool drawStandardArrow { false };
    int arrowType { 4 };

protected:
    bool opensMenusAt(int x, int y) override { return inTrackArea(x, y); }
    void openMenus() override { dropDown(); }
    // The popup menu talks to a window beside the button, which needs the button's parent.
    tk::WinControl* menuReceiver() override;
    // A flat button shows its parent through while its menu is open.
    void beforeMenuShows() override;
    bool pointerOver() override;

    void getSkinData() override;
    void paint() override;
    void paintDefault(Bitmap& bitmap) override;
    void drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool active, bool down) override;

private:
    bool inTrackArea(int x, int y) const;
    tk::Rect trackPartRect() const;
    // The section's track rectangle at the button's size.
    tk::Rect sectionTrackRect() const;
    // The four section names that get the button's own stretch and nine-part drawings.
    bool ownDrawing() const;
    void paintNewStyleDefault(tk::Canvas& canvas);
    // The drawing with the store's resizable tool-button section and its track sections.
    void drawNewStyle(Bitmap& bitmap, bool active, bool down);
    // Section data of the store drawn into rect of bitmap in the state (down, active).
    void drawSection(Bitmap& bitmap, const CustomControlData& section, const tk::Rect& rect, bool down, bool active);
    void drawMarker(tk::Canvas& canvas, Bitmap& bitmap, const tk::Rect& rect, tk::Color fontColor, bool down, bool active);
    void drawMenuMarker(Bitmap& bitmap, const tk::Rect& rect, bool flat, bool down, bool active);
    // The hidden window beside the button that the popup menu is shown for (the menu talks to
    // a window, and the button has none); it passes the menu's close message on.
    tk::WinControl& closeReceiver();

    bool m_newStyle { false };
    TrackPosition m_trackPosition { TrackPosition::Right };
    tk::Rect m_trackButtonRect;
    tk::WinControl* m_closeReceiver { nullptr };
};

} // namespace skin
