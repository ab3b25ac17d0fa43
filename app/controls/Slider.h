#pragma once
// A horizontal slider over the integers MinValue..MaxValue with a plain look: a sunken
// groove and a raised thumb. The mouse (press or drag), the arrow keys (one step), Page Up
// and Page Down (a tenth of the range) and Home and End move it; every change of Value, by
// mouse, keys or code, fires onChange.
//
// Stored as TbsSkinSlider.

#include "toolkit/gui/CustomControl.h"

namespace app {

class Slider : public tk::CustomControl {
public:
    explicit Slider(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int value() const { return m_value; }
    // Limits the value to the range; fires onChange when the value changes.
    void setValue(int value);
    int minValue() const { return m_minValue; }
    void setMinValue(int value);
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value);

    // The thumb's rectangle in client coordinates, and the value at a client x.
    RECT thumbRect() const;
    int valueAt(int x) const;

    tk::NotifyEvent onChange;

protected:
    void paint() override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void keyDown(WORD& key, tk::ShiftState shift) override;
    void wmGetDlgCode(tk::Message& message) override;

private:
    int trackLength() const;

    int m_value { 0 };
    int m_minValue { 0 };
    int m_maxValue { 100 };
    bool m_dragging { false };
};

} // namespace app
