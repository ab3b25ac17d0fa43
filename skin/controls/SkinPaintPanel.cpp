/*
 * Runs onPanelPaint as the last step of the panel's looks: the hooks overridden here let SkinPanel
 * draw first, then hand the event the client rectangle.
 */
#include "skin/controls/SkinPaintPanel.h"

#include "skin/controls/SkinControlNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"

namespace skin {

const tk::ClassInfo& SkinPaintPanel::staticClassInfo()
{
    using C = SkinPaintPanel;
    static const tk::ClassInfo info(std::string(controlNames::paintPanelClass), &SkinPanel::staticClassInfo(),
        {
            tk::eventProperty<C>("OnPanelPaint", &C::onPanelPaint),
        },
        [](tk::Component* owner) { return new SkinPaintPanel(owner); });
    return info;
}

SkinPaintPanel::SkinPaintPanel(tk::Component* owner)
    : SkinPanel(owner)
{
    // SkinPanel's own tiling of the client part asks for the forced background, so this panel goes
    // through paintSkinned instead.
    setForceBackground(false);
}

void SkinPaintPanel::panelPaint(Bitmap& bitmap)
{
    tk::Canvas canvas(bitmap.dc());
    onPanelPaint(this, canvas, skinClientRect());
}

void SkinPaintPanel::paintDefault(Bitmap& bitmap)
{
    SkinPanel::paintDefault(bitmap);
    panelPaint(bitmap);
}

void SkinPaintPanel::paintSkinned(Bitmap& bitmap)
{
    SkinPanel::paintSkinned(bitmap);
    panelPaint(bitmap);
}

void SkinPaintPanel::lookDrawn(Bitmap& bitmap) { panelPaint(bitmap); }

void SkinPaintPanel::doPanelPaint(tk::Canvas& canvas) { onPanelPaint(this, canvas, skinClientRect()); }

void SkinPaintPanel::wmEraseBackground(tk::Message& message)
{
    // For WM_ERASEBKGND, wParam is the device context to erase.
    if (!m_fromWmPaint && message.wParam) {
        tk::Canvas canvas(reinterpret_cast<HDC>(message.wParam));
        paintSkinTo(canvas, 0, 0);
    }
    // A nonzero result tells Windows that the background needs no more erasing.
    message.result = 1;
}

} // namespace skin
