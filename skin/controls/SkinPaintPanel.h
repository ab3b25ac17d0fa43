#pragma once
// A panel whose content an event draws: after every look of the panel onPanelPaint gets the
// canvas of the picture and the client rectangle. Erased from outside its own painting (as
// transparent children do to show it through), it paints itself into the given context.

#include "skin/controls/SkinPanel.h"

namespace skin {

using PaintPanelEvent = tk::Event<tk::Persistent*, tk::Canvas&, const tk::Rect&>;

class SkinPaintPanel : public SkinPanel {
public:
    explicit SkinPaintPanel(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    PaintPanelEvent onPanelPaint;

protected:
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void lookDrawn(Bitmap& bitmap) override;
    void doPanelPaint(tk::Canvas& canvas) override;
    void wmEraseBackground(tk::Message& message) override;

private:
    void panelPaint(Bitmap& bitmap);
};

} // namespace skin
