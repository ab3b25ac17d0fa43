#pragma once
// A skinned control whose section has nine-part geometry: the section's picture, corner
// points and client rectangle follow the control's size by the section's resize mode, the
// window region comes from the section's mask, and a fixed section keeps its size. Without
// a section the control takes DefaultWidth and DefaultHeight (when above 0) and paints its
// default look with DefaultFont.

#include "skin/controls/NinePartControl.h"
#include "skin/controls/SkinControl.h"

namespace skin {

extern template class NinePartControl<SkinControl>;

class SkinCustomControl : public NinePartControl<SkinControl> {
public:
    explicit SkinCustomControl(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Paint a stretching section straight onto the control (border strips, the client area
    // tiled under a clip) instead of through a full-size image; used by containers.
    bool forceBackground() const { return m_forceBackground; }
    void setForceBackground(bool force) { m_forceBackground = force; }
    bool drawBackground() const { return m_drawBackground; }
    void setDrawBackground(bool draw) { m_drawBackground = draw; }

    void setBounds(int left, int top, int width, int height) override;

    // A rectangle in section coordinates, at the control's current size.
    tk::Rect mapSkinRect(const tk::Rect& rect) const;

protected:
    void paint() override;
    void applySkinRegion() override;
    bool paintsStretchDirect() const override { return m_forceBackground; }

private:
    void paintDirect();

    bool m_forceBackground { false };
    bool m_drawBackground { true };
    // Whether the window has a region from the mask; the region itself is the system's, which
    // frees it when it is replaced or the window goes.
    bool m_hasRegion { false };
};

} // namespace skin
