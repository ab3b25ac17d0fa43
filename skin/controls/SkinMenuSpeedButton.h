#pragma once
// The speed button with a drop-down: a press, or in track-button mode only a press on its
// 15-pixel track part, opens a skinned popup menu and/or an images menu at the button's
// screen rectangle, and the button stays down until the menu reports it closed. It draws a
// drop-down marker in its track part.

#include "skin/controls/SkinSpeedButton.h"
#include "toolkit/gui/Control.h"

#include <memory>

namespace skin {

class SkinPopupMenu;
struct CustomControlData;

enum class TrackPosition { Right, Bottom };

// Draws part of picture centred in rect of target, leaving out the pixels of the key colour:
// the drop-down marker images of the menu buttons.
void drawMarkerImage(Bitmap& target, const tk::Rect& rect, const Bitmap& picture, const tk::Rect& part, tk::Color key);

class SkinMenuSpeedButton : public SkinSpeedButton {
public:
    explicit SkinMenuSpeedButton(tk::Component* owner = nullptr);
    ~SkinMenuSpeedButton() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool trackButtonMode() const { return m_trackButtonMode; }
    void setTrackButtonMode(bool mode);
    // The button forgets a linked menu that goes.
    SkinPopupMenu* skinPopupMenu() const { return m_skinPopupMenu; }
    void setSkinPopupMenu(SkinPopupMenu* menu);
    bool newStyle() const { return m_newStyle; }
    // Switching it on takes the resizable tool-button section.
    void setNewStyle(bool newStyle);
    TrackPosition trackPosition() const { return m_trackPosition; }
    void setTrackPosition(TrackPosition position);
    bool menuTracked() const { return m_menuTracked; }

    // Opens the linked menus at the button's screen rectangle.
    void dropDown();

    // An arrow of arrowType (1 left, 2 right, 3 up, 4 down) instead of the drop-down marker.
    bool drawStandardArrow { false };
    int arrowType { 4 };

    tk::NotifyEvent onShowTrackMenu;
    tk::NotifyEvent onHideTrackMenu;

protected:
    void notification(tk::Component* component, tk::Operation operation) override;
    void getSkinData() override;
    void paint() override;
    void paintDefault(Bitmap& bitmap) override;
    void drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool active, bool down) override;
    void wndProc(tk::Message& message) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;

private:
    bool inTrackArea(int x, int y) const;
    tk::Rect trackPartRect() const;
    // The section's track rectangle at the button's size.
    tk::Rect sectionTrackRect() const;
    // The four section names that get the button's own stretch and nine-part drawings.
    bool ownDrawing() const;
    void menuClosed();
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

    bool m_trackButtonMode { false };
    SkinPopupMenu* m_skinPopupMenu { nullptr };
    bool m_newStyle { false };
    TrackPosition m_trackPosition { TrackPosition::Right };
    tk::Rect m_trackButtonRect;
    tk::WinControl* m_closeReceiver { nullptr };
};

} // namespace skin
