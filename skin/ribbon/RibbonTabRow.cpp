// The ribbon's tab row placed: the tabs', quick buttons' and MDI buttons' rectangles from the
// row's layout, with the captions measured in the fonts they are drawn with.

#include "skin/controls/ButtonContent.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonLookParts.h"
#include "skin/ribbon/RibbonPage.h"
#include "skin/ribbon/RibbonTabLayout.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"

namespace skin {

namespace {

// A quick button's caption is measured in the font it is drawn with: the canvas's (the
// ribbon's) in the default look, the skin's button section's when skinned (0 without one).
int quickButtonCaptionWidth(tk::Canvas& canvas, const RibbonSkin* skin, const std::wstring& caption)
{
    if (caption.empty())
        return 0;
    if (!skin)
        return ribbonCaptionWidth(canvas, caption);
    if (!skin->quickButton)
        return 0;
    tk::Font tabFont;
    tabFont.assign(canvas.font());
    selectSectionFont(canvas, skin->quickButton->font);
    const int width = ribbonCaptionWidth(canvas, caption);
    canvas.font().assign(tabFont);
    return width;
}

} // namespace

void Ribbon::calcTabRects(tk::Canvas& canvas, const RibbonSkin* skin)
{
    const RibbonRowHeights heights = ribbonRowHeights(skin ? &skin->section.tabRect : nullptr);
    RibbonRowInput input;
    input.width = width();
    input.tabsHeight = heights.tabsHeight;
    input.tabHeight = heights.tabHeight;
    input.leftOffset = m_appButtonWidth + 3;
    if (m_buttonsImageList) {
        input.hasImageList = true;
        input.imageWidth = m_buttonsImageList->width();
    }
    for (const RibbonButton* button : m_buttons)
        input.quickButtons.push_back({ .visible = button->visible(), .hasPopup = button->popupMenu() != nullptr,
            .captionWidth = quickButtonCaptionWidth(canvas, skin, button->caption()),
            .hasCaption = !button->caption().empty() });
    input.mdiButtonCount = mdiButtonCount();
    if (skin)
        input.mdiButtonSize = { skin->section.mdiCloseRect.width(), skin->section.mdiCloseRect.height() };
    for (const RibbonTab* tab : m_tabs)
        input.tabs.push_back({ .visible = tab->visible, .hasPage = bool(tab->page),
            .captionWidth = tab->page ? ribbonCaptionWidth(canvas, tab->page->caption()) : 0 });

    const RibbonRowLayout layout = layoutRibbonRow(input);
    for (int i = 0; i < tabCount(); ++i)
        tab(i).itemRect = layout.tabs[std::size_t(i)];
    for (int i = 0; i < buttonCount(); ++i)
        button(i).itemRect = layout.quickButtons[std::size_t(i)];
    for (int i = 0; i < mdiButtonCount(); ++i)
        mdiButton(i).itemRect = layout.mdiButtons[std::size_t(i)];
    m_showDivider = layout.showDivider;
}

} // namespace skin
