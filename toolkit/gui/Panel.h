/*
 * Declares the panel's two bevels, their shared width and the caption alignment. The bevels matter
 * twice: paint() draws them and adjustClientRect() keeps the children inside them, so a change to
 * either goes through a setter that lays out and repaints.
 */
#pragma once
// A container with an optional bevel and a caption drawn in its middle.

#include "toolkit/gui/CustomControl.h"

namespace tk {

// None takes no room, while Space takes the bevel width without drawing. None must stay 0, the
// default registered for BevelInner.
enum class Bevel { None, Lowered, Raised, Space };

class Panel : public CustomControl {
public:
    explicit Panel(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevelInner(Bevel bevel);
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment);

protected:
    void paint() override;
    void adjustClientRect(RECT& rect) const override;
    void cmTextChanged(Message& message) override;

private:
    // Pixels both bevels take from each side.
    int bevelExtent() const;

    Bevel m_bevelOuter { Bevel::Raised };
    Bevel m_bevelInner { Bevel::None };
    int m_bevelWidth { 1 };
    Alignment m_alignment { Alignment::Center };
};

} // namespace tk
