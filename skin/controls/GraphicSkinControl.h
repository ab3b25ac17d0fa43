#pragma once
// The windowless skinned controls: they look up their skin section and paint through one
// off-screen buffer as the windowed ones do, but on their parent's canvas, so they have no
// window region and no background message of their own. GraphicSkinCustomControl adds the
// nine-part geometry of the section (resize modes, a fixed section keeping its size) and the
// default size and font used without a section.

#include "skin/controls/NinePartControl.h"
#include "skin/controls/SkinLinkedControl.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/gui/GraphicControl.h"

namespace skin {

extern template class SkinLinkedControl<tk::GraphicControl>;

class GraphicSkinControl : public SkinLinkedControl<tk::GraphicControl> {
public:
    explicit GraphicSkinControl(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

protected:
    // Renders into a buffer of the control's size and draws it at the control's origin.
    void paintBuffered(const std::function<void(Bitmap&)>& render) override;
};

extern template class NinePartControl<GraphicSkinControl>;

class GraphicSkinCustomControl : public NinePartControl<GraphicSkinControl> {
public:
    explicit GraphicSkinCustomControl(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace skin
