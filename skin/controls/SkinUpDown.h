#pragma once
// Two arrow buttons that step an integer Position between Min and Max by Increment: once when
// a button is released over it, and repeatedly while it is held (after 500 ms, then every
// 100 ms; paused while the mouse is off the held button and resumed at 50 ms when it comes
// back). Steps that would leave the range are ignored, not clamped. Without a skin the
// buttons are flat with arrows; with one they come from the "hupdown"/"vupdown" section at
// the section's size, or, without UseSkinSize, from the skin's "resizebutton" section at
// any size.

#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/UpDownGeometry.h"

#include <array>

namespace skin {

class SkinUpDown : public SkinCustomControl {
public:
    explicit SkinUpDown(tk::Component* owner = nullptr);
    ~SkinUpDown() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int position() const { return m_position; }
    // Ignored outside min..max; otherwise fires onChange, even when the position is the same.
    void setPosition(int position);
    int minValue() const { return m_min; }
    // Raises the position to the new minimum without onChange.
    void setMinValue(int value);
    int maxValue() const { return m_max; }
    // Lowers the position to the new maximum without onChange.
    void setMaxValue(int value);
    int increment() const { return m_increment; }
    void setIncrement(int increment) { m_increment = increment; }
    UpDownOrientation orientation() const { return m_orientation; }
    void setOrientation(UpDownOrientation orientation);
    bool useSkinSize() const { return m_useSkinSize; }
    void setUseSkinSize(bool use);

    tk::Rect upButtonRect() const { return m_buttons[up].rect; }
    tk::Rect downButtonRect() const { return m_buttons[down].rect; }
    // The repeat timer's interval in milliseconds, 0 while it does not run.
    int repeatInterval() const { return m_timerInterval; }

    tk::NotifyEvent onChange;
    tk::NotifyEvent onUpButtonClick;
    tk::NotifyEvent onDownButtonClick;

protected:
    void getSkinData() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void calcSize(int& width, int& height) override;
    void applySkinRegion() override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void wmSize(tk::Message& message) override;
    void wmTimer(tk::Message& message) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;

private:
    static constexpr int up = 0;
    static constexpr int down = 1;
    enum class Repeat { None, Down, Up };

    struct Button {
        tk::Rect rect;
        bool mouseIn = false;
        bool down = false;
    };

    void calcButtonRects();
    int buttonAt(int x, int y) const;
    void trackActiveButton(int x, int y);
    void buttonDown(int index);
    void buttonUp(int index);
    void buttonEnter(int index);
    void buttonLeave(int index);
    void step(int delta);
    void startTimer(int interval);
    void stopTimer();
    void drawDefaultButton(tk::Canvas& canvas, int index);
    void drawArrow(tk::Canvas& canvas, int index, tk::Color color);
    void drawResizeButton(Bitmap& bitmap, int index);

    int m_position { 0 };
    int m_min { 0 };
    int m_max { 100 };
    int m_increment { 1 };
    UpDownOrientation m_orientation { UpDownOrientation::Horizontal };
    bool m_useSkinSize { true };
    std::array<Button, 2> m_buttons;
    int m_activeButton { -1 };
    int m_captureButton { -1 };
    Repeat m_repeat { Repeat::None };
    bool m_waiting { false };
    int m_timerInterval { 0 };

    // From the skin section: each button's normal, hot and pressed rectangles.
    std::array<tk::Rect, 2> m_skinRects {};
    std::array<tk::Rect, 2> m_activeSkinRects {};
    std::array<tk::Rect, 2> m_pressedSkinRects {};
};

} // namespace skin
