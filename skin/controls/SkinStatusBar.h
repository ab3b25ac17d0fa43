#pragma once
// A panel at the bottom of its form with a size grip at its right end: drawn as diagonal
// lines or the skin's gripper image, and answering the bottom-right sizing hit test over it.
// A store given to the bar goes to its skinned children too.

#include "skin/controls/SkinPanel.h"

namespace skin {

class SkinStatusBar : public SkinPanel {
public:
    explicit SkinStatusBar(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool sizeGrip() const { return m_sizeGrip; }
    void setSizeGrip(bool sizeGrip);
    // Lets code hide a grip the layout asks for (while the form is maximised, say).
    bool showGrip() const { return m_showGrip; }
    void setShowGrip(bool showGrip);
    void setSkinData(SkinData* skinData) override;

    // Where the grip lies, empty while it is not shown.
    tk::Rect gripRect() const;

protected:
    void adjustClientRect(RECT& rect) const override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void lookDrawn(Bitmap& bitmap) override;
    void wmNcHitTest(tk::Message& message) override;
    void wmNcMouse(tk::Message& message) override;

private:
    bool gripShown() const { return m_sizeGrip && m_showGrip; }
    tk::Rect skinGripper() const;
    void drawGrip(Bitmap& bitmap, bool skinned);

    bool m_sizeGrip { false };
    bool m_showGrip { true };
};

} // namespace skin
