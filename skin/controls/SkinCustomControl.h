#pragma once
// A skinned control whose section has nine-part geometry: the section's picture, corner
// points and client rectangle follow the control's size by the section's resize mode, the
// window region comes from the section's mask, and a fixed section keeps its size. Without
// a section the control takes DefaultWidth and DefaultHeight (when above 0) and paints its
// default look with DefaultFont.

#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinGeometry.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/gui/ControlFont.h"

#include <memory>

namespace skin {

class SkinCustomControl : public SkinControl {
public:
    explicit SkinCustomControl(tk::Component* owner = nullptr);
    ~SkinCustomControl() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(int width);
    int defaultHeight() const { return m_defaultHeight; }
    void setDefaultHeight(int height);
    tk::ControlFont& defaultFont() const { return *m_defaultFont; }
    void setDefaultFont(const tk::Font& font);
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }
    // Paint a stretching section straight onto the control (border strips, the client area
    // tiled under a clip) instead of through a full-size image; used by containers.
    bool forceBackground() const { return m_forceBackground; }
    void setForceBackground(bool force) { m_forceBackground = force; }
    bool drawBackground() const { return m_drawBackground; }
    void setDrawBackground(bool draw) { m_drawBackground = draw; }

    ResizeMode resizeMode() const { return m_resizeMode; }
    // The section's client rectangle at the control's size.
    tk::Rect realClientRect() const { return m_sized.clientRect; }

    void setBounds(int left, int top, int width, int height) override;
    void changeSkinData() override;

    // A rectangle in section coordinates, at the control's current size.
    tk::Rect mapSkinRect(const tk::Rect& rect) const;

protected:
    void getSkinData() override;
    void paint() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    virtual void defaultFontChanged() {}
    // The geometry for a proposed size, and the size the section allows.
    virtual void calcSize(int& width, int& height);
    virtual void applySkinRegion();
    // Draws part `rect` of the picture into the bitmap at the control's size.
    void createControlImage(Bitmap& bitmap, const Bitmap* picture, const tk::Rect& rect);

    SectionGeometry m_section;
    SizedGeometry m_sized;
    SkinStretch m_stretch;
    ResizeMode m_resizeMode { ResizeMode::None };
    const Bitmap* m_picture { nullptr };
    const Bitmap* m_maskPicture { nullptr };

private:
    void paintDirect();
    SkinCut cut() const;
    SkinCut sizedCut() const;

    bool m_forceBackground { false };
    bool m_drawBackground { true };
    int m_defaultWidth { 0 };
    int m_defaultHeight { 0 };
    bool m_useSkinFont { true };
    std::unique_ptr<tk::ControlFont> m_defaultFont;
    HRGN m_region { nullptr };
};

} // namespace skin
