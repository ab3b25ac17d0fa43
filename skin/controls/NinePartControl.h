#pragma once
// What the windowed and the windowless skinned controls with nine-part sections share, laid
// over their skinned base: the copy of the section's corner points, client rectangle, stretch
// flags and pictures, the resize mode they give, the geometry at the control's size, the
// control image drawn from it, and the default size and font used without a section.
// Instantiated for SkinControl and GraphicSkinControl only.

#include "skin/controls/SkinGeometry.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/gui/ControlFont.h"

#include <memory>
#include <vector>

namespace skin {

class SkinData;

template <typename Base>
class NinePartControl : public Base {
public:
    int defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(int width);
    int defaultHeight() const { return m_defaultHeight; }
    void setDefaultHeight(int height);
    tk::ControlFont& defaultFont() const { return *m_defaultFont; }
    void setDefaultFont(const tk::Font& font);
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }

    ResizeMode resizeMode() const { return m_resizeMode; }
    // The section's client rectangle at the control's size.
    tk::Rect realClientRect() const { return m_sized.clientRect; }

    void setBounds(int left, int top, int width, int height) override;
    void changeSkinData() override;

protected:
    explicit NinePartControl(tk::Component* owner);
    ~NinePartControl() override;

    // The published properties above, for the class description of each base.
    template <typename C>
    static std::vector<std::shared_ptr<const tk::PropertyInfo>> ninePartProperties();

    // Picture index of the store, null when there is none or it is empty.
    static const Bitmap* pictureAt(const SkinData& store, int index);

    void getSkinData() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    virtual void defaultFontChanged() {}
    // The geometry for a proposed size, and the size the section allows.
    virtual void calcSize(int& width, int& height);
    // As this class's calcSize, except that without the skin's size (skinSize false) a section
    // that does not stretch both ways leaves the size free and only its client rectangle grows
    // with the control.
    void calcFreeSize(int& width, int& height, bool skinSize);
    // Shapes the control after its section's mask; a windowless control has no shape of its own.
    virtual void applySkinRegion() {}
    // Whether a section that stretches both ways is painted straight onto the control, so that
    // no image of it is drawn.
    virtual bool paintsStretchDirect() const { return false; }
    // Draws part `rect` of the picture into the bitmap at the control's size.
    void createControlImage(Bitmap& bitmap, const Bitmap* picture, const tk::Rect& rect);
    // The section's corner points and client rectangle, as they are and at the control's size.
    SkinCut cut() const;
    SkinCut sizedCut() const;

    SectionGeometry m_section;
    SizedGeometry m_sized;
    SkinStretch m_stretch;
    ResizeMode m_resizeMode { ResizeMode::None };
    const Bitmap* m_picture { nullptr };
    const Bitmap* m_maskPicture { nullptr };

private:
    int m_defaultWidth { 0 };
    int m_defaultHeight { 0 };
    bool m_useSkinFont { true };
    std::unique_ptr<tk::ControlFont> m_defaultFont;
};

} // namespace skin
