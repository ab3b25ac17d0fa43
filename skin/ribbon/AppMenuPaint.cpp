// The application menu's two looks. The default look: a clBtnShadow column with the captions
// in clBtnHighlight (cl3DDkShadow when disabled), the hovered, selected or page-showing item
// a clBtnFace block with clBtnText, a command's block framed in cl3DDkShadow and the item
// whose page is shown joined to the page by a clWindow triangle. The skinned look: composed
// from the skin's "appmenu" section (AppMenuSkinLook); a section that gives no skin leaves
// the default look. Also the skinned background of the menu's pages.

#include "skin/controls/SectionImage.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuItemLook.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/AppMenuSkin.h"
#include "skin/ribbon/AppMenuSkinLook.h"
#include "skin/ribbon/PictureBounds.h"
#include "skin/ribbon/RibbonLookParts.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/ImageListComponent.h"

#include <optional>

namespace skin {
namespace {

const tk::ImageList* listOf(const tk::ImageListComponent* images) { return images ? &images->list() : nullptr; }

AppMenuItemState stateOf(const AppMenu& menu, int index)
{
    const AppMenuItem& item = menu.item(index);
    return { .rect = item.itemRect, .hasPage = item.page() != nullptr,
        .pageShown = item.page() && item.page() == menu.activePage(), .hovered = item.active,
        .selected = index == menu.itemIndex(), .enabled = item.enabled() };
}

// The images of an item of its kind: page items take the page-item list.
const tk::ImageList* imagesOf(const AppMenu& menu, const AppMenuItemState& state)
{
    return listOf(state.hasPage ? menu.itemPageImageList() : menu.itemImageList());
}

void drawDefaultItem(const AppMenu& menu, Bitmap& bitmap, int index)
{
    AppMenuItemState state = stateOf(menu, index);
    // The designer shows no selection.
    state.selected = state.selected && !menu.hasState(tk::ComponentState::Designing);
    const AppMenuItem& item = menu.item(index);
    const tk::ImageList* images = imagesOf(menu, state);
    const int inset = appMenuDefaultTextInset(state.hasPage);
    const tk::Rect& r = state.rect;
    tk::Canvas& canvas = bitmap.canvas();
    if (!appMenuDefaultHighlighted(state)) {
        canvas.font().setColor(state.enabled ? tk::colors::BtnHighlight : tk::colors::DarkShadow3D);
        drawAppMenuItemCaption(canvas, appMenuTextRect(r, inset), item.caption(), images, item.imageIndex(),
            state.enabled, 5);
        return;
    }
    // A block two pixels taller than the item.
    if (!bitmapFits(r.wideWidth(), r.wideHeight() + 2))
        return;
    Bitmap block;
    block.setSize(r.width(), r.height() + 2);
    const tk::Rect face { 0, 0, block.width(), block.height() };
    tk::Canvas& blockCanvas = block.canvas();
    fillSolid(blockCanvas, face, tk::colors::BtnFace);
    blockCanvas.font().assign(canvas.font());
    blockCanvas.font().setColor(tk::colors::BtnText);
    if (!state.hasPage)
        drawRectFrame3D(blockCanvas, face, tk::colors::DarkShadow3D, tk::colors::DarkShadow3D);
    drawAppMenuItemCaption(blockCanvas, { inset, 0, face.right, face.bottom }, item.caption(), images,
        item.imageIndex(), state.enabled, 5);
    if (state.pageShown)
        drawLargeArrowImage(blockCanvas, { face.right - 5, 0, face.right, face.bottom }, tk::colors::Window,
            ArrowKind::Left);
    block.draw(bitmap, r.left, r.top);
}

} // namespace

void AppMenu::paintDefaultLook(Bitmap& bitmap)
{
    tk::Canvas& canvas = bitmap.canvas();
    canvas.font().assign(font());
    fillSolid(canvas, { 0, 0, bitmap.width(), bitmap.height() }, tk::colors::BtnShadow);
    for (int i = 0; i < itemCount(); ++i)
        if (item(i).visible())
            drawDefaultItem(*this, bitmap, i);
}

void AppMenu::paintSkinnedLook(Bitmap& bitmap)
{
    const std::optional<AppMenuSkin> skin = appMenuSkinOf(skinData(), appMenuSection());
    if (!skin) {
        paintDefaultLook(bitmap);
        return;
    }
    // What no background covers shows the skin's shadow colour, not an earlier paint.
    fillSolid(bitmap.canvas(), { 0, 0, bitmap.width(), bitmap.height() }, skinData()->skinColors.btnShadow);
    paintAppMenuBackgrounds(bitmap, *skin, itemWidth());
    const tk::Rect page = activePageRect();
    paintAppMenuPageFrame(bitmap, *skin, page);
    const tk::Rect& backButton = backButtonRect();
    {
        std::optional<KeptBand> band;
        if (!backButton.isEmpty()) {
            paintAppMenuBackButton(bitmap, *skin,
                { .rect = backButton, .hot = backButtonActive(), .images = listOf(backButtonImageList()),
                    .imageIndex = backButtonImageIndex(), .hotImageIndex = backButtonHotImageIndex() });
            band.emplace(bitmap, appMenuBackButtonBand(itemWidth(), backButton));
        }
        for (int i = 0; i < itemCount(); ++i) {
            if (!item(i).visible())
                continue;
            drawAppMenuSkinItem(bitmap, *skin,
                { .state = stateOf(*this, i), .caption = item(i).caption(), .imageIndex = item(i).imageIndex(),
                    .itemImages = listOf(itemImageList()), .pageItemImages = listOf(itemPageImageList()),
                    .font = &font(), .useSkinFont = useSkinFont() },
                page);
        }
    }
    paintAppMenuTopLine(bitmap, *skin);
    if (canShowGripper())
        paintAppMenuGripper(bitmap, *skin);
}

bool AppMenu::paintPageBackground(AppMenuPage& page, HDC dc)
{
    const std::optional<AppMenuSkin> skin = appMenuSkinOf(skinData(), appMenuSection());
    if (!skin)
        return false;
    const RECT client = page.clientRect();
    if (!bitmapFits(client.right, client.bottom))
        return true;
    const AppMenuControlData& s = skin->section;
    Bitmap background;
    background.setSize(client.right, client.bottom);
    fillFromPicture(background, *skin->picture, s.clientRect.translated(s.skinRect.left, s.skinRect.top),
        boundsOf(background), s.stretchEffect, s.stretchType);
    background.draw(dc, 0, 0);
    return true;
}

} // namespace skin
