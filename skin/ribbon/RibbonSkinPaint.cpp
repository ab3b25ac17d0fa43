// The ribbon's skinned look: the frame around the page area, the tab row composed on the
// frame's strip in the tab font (the skin's, or the ribbon's own without UseSkinFont), the
// tabs, quick buttons and MDI buttons from the skin, and the page area's background while no
// tab is visible. A skin that gives the ribbon no look leaves the default one.

#include "skin/controls/ButtonContent.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonPage.h"
#include "skin/ribbon/RibbonTabRules.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/ImageListComponent.h"


namespace skin {

void Ribbon::paintSkinned(Bitmap& bitmap)
{
    const std::optional<RibbonSkin> skin = ribbonSkin();
    if (!skin) {
        paintDefault(bitmap);
        return;
    }
    const tk::Rect page = pageRect();
    RibbonSkinFrame frame(*skin, width(), page, tabsHeight());
    Bitmap& strip = frame.strip();
    if (!strip.empty()) {
        tk::Canvas& canvas = strip.canvas();
        if (m_useSkinFont)
            selectSectionFont(canvas, skin->section.font);
        else
            canvas.font().assign(font());
        calcTabRects(canvas, &*skin);
        for (int i = 0; i < tabCount(); ++i) {
            const RibbonTab& item = tab(i);
            if (!item.visible)
                continue;
            drawRibbonSkinTab(strip, *skin, { .rect = item.itemRect,
                .caption = item.page ? std::wstring_view(item.page->caption()) : std::wstring_view(),
                .selected = i == m_tabIndex, .hot = item.active, .focused = focused(), .appMenuShown = appMenuShown(),
                .showDivider = m_showDivider, .bold = m_tabBoldStyle });
        }
        if (quickButtonsShown())
            for (int i = 0; i < buttonCount(); ++i)
                if (button(i).visible())
                    drawRibbonSkinQuickButton(strip, *skin, quickButtonLook(i));
        for (const RibbonButton* item : m_mdiButtons)
            drawRibbonSkinMdiButton(strip, *skin, static_cast<int>(item->code()), item->itemRect, item->active, item->down);
    }
    frame.drawOnto(bitmap);
    if (ribbonTabs::firstVisible(visibleTabs()) < 0)
        paintRibbonEmptyPage(bitmap, *skin, page);
}

} // namespace skin
