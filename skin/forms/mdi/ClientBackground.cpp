/*
 * Paints window backgrounds into a caller's DC from a system colour, a skin picture and the logo.
 * The form and MDI client painters look up the store in use; with one, paintSkinBackground picks a
 * picture painter, and without one paintDefaultBackground fills the area. The picture painters end
 * in paintPicture, which lets backgroundTile choose the tile and then repeats or stretches it. The
 * logo is drawn last, so that the picture does not cover it. The public picture painters look the
 * store up again themselves and paint nothing when none is in use.
 */
#include "skin/forms/mdi/ClientBackground.h"

#include "skin/data/SkinData.h"
#include "skin/forms/mdi/ClientBackgroundTiles.h"
#include "skin/forms/controller/FormController.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

namespace skin {

namespace {

// The store of a controller whose skin is in use, or null.
const SkinData* skinInUse(const FormController& controller)
{
    // Skin support switched off gives null even when a store is set, so callers need to test only
    // the pointer.
    return controller.skinSupport() ? controller.skinData() : nullptr;
}

// The logo is centred by halving the space left over: 200 wide in an area of 800 starts at 300. A
// logo wider than the area starts at a negative offset, so that its middle shows.
void drawLogo(FormController& controller, HDC dc, tk::Size area)
{
    tk::Bitmap& logo = controller.logoBitmap();
    if (logo.empty())
        return;
    if (logo.transparent() != controller.logoBitmapTransparent())
        logo.setTransparent(controller.logoBitmapTransparent());
    tk::Canvas canvas(dc);
    canvas.draw((area.width - logo.width()) / 2, (area.height - logo.height()) / 2, logo);
    // The DC belongs to the caller, so the canvas lets go of it before it is destroyed.
    canvas.setHandle(nullptr);
}

void fillArea(HDC dc, tk::Size area, int systemColor)
{
    const RECT rect { 0, 0, area.width, area.height };
    // GetSysColorBrush returns a brush the system owns, which must not be deleted.
    FillRect(dc, &rect, GetSysColorBrush(systemColor));
}

// The source part of the picture over the area, tiled at its size or first stretched. A part
// reaching out of the picture is cut to it, and a stretched strip to the area.
void paintPicture(HDC dc, const Bitmap& picture, const tk::Rect& part, tk::Size area, bool stretch, StretchType type)
{
    // A part from 10 to 210 in a picture 150 wide becomes 10 to 150.
    const tk::Rect whole = part.intersected({ 0, 0, picture.width(), picture.height() });
    const BackgroundTile tile = backgroundTile({ whole.width(), whole.height() }, area, stretch, type);
    // A part wholly outside the picture, or an empty area, ends here with a 0 x 0 tile.
    if (tile.size.width <= 0 || tile.size.height <= 0)
        return;
    // The tile counts its source from the part's corner, not from the picture's, so the corner is
    // added here.
    const tk::Rect source = tk::Rect::sized(whole.left, whole.top, tile.source.width, tile.source.height);
    const tk::Rect target { 0, 0, area.width, area.height };
    // Nothing is scaled, so the picture itself can be repeated without a copy.
    if (tile.size == tile.source) {
        picture.tile(dc, target, source);
    } else if (tile.size == area) {
        picture.draw(dc, target, source);
    } else {
        // A strip is stretched once into a bitmap and then repeated from it. A 100 x 50 picture
        // stretched to the height of a 400 x 300 area becomes a 100 x 300 strip, drawn four times
        // across.
        Bitmap stretched;
        stretched.setSize(tile.size.width, tile.size.height);
        picture.draw(stretched, { 0, 0, tile.size.width, tile.size.height }, source);
        stretched.tile(dc, target, { 0, 0, tile.size.width, tile.size.height });
    }
}

// The skin's picture of that number by the stretching given, then the logo.
void paintNumberedPicture(FormController& controller, HDC dc, tk::Size area, int index, bool stretch, StretchType type)
{
    if (!dc)
        return;
    // Callers have found a store in use, so skinData() is not null here. An index without a
    // picture still leaves the logo to draw.
    if (const Bitmap* picture = controller.skinData()->pictureAt(index))
        paintPicture(dc, *picture, { 0, 0, picture->width(), picture->height() }, area, stretch, type);
    drawLogo(controller, dc, area);
}

// An index counts as set only when the store finds a picture for it, so a choice without one falls
// through to the next.
void paintSkinBackground(FormController& controller, HDC dc, tk::Size area, const SkinData& store, bool mdiPictureFirst)
{
    if (mdiPictureFirst && store.pictureAt(store.frame.mdiBgPictureIndex))
        paintMdiPictureBackground(controller, dc, area);
    else if (!store.pictureAt(store.frame.bgPictureIndex))
        paintFrameClientBackground(controller, dc, area);
    else
        paintPictureBackground(controller, dc, area);
}

} // namespace

bool mdiBackgroundFollowsSize(const FormController& controller)
{
    if (!controller.logoBitmap().empty())
        return true;
    const SkinData* store = skinInUse(controller);
    if (!store)
        return false;
    const FormFrame& frame = store->frame;
    // The background picture and the frame's client part share stretchEffect, so it answers for
    // both when there is no MDI picture.
    return store->pictureAt(frame.mdiBgPictureIndex) ? frame.mdiBgStretchEffect : frame.stretchEffect;
}

void paintDefaultBackground(FormController& controller, HDC dc, tk::Size area, int systemColor)
{
    if (!dc)
        return;
    fillArea(dc, area, systemColor);
    drawLogo(controller, dc, area);
}

void paintFrameClientBackground(FormController& controller, HDC dc, tk::Size area)
{
    const SkinData* store = skinInUse(controller);
    if (!dc || !store)
        return;
    const FormFrame& frame = store->frame;
    if (frame.clientRect.isEmpty()) {
        fillArea(dc, area, COLOR_BTNFACE);
        return;
    }
    paintPicture(dc, store->picture(), frame.clientRect, area, frame.stretchEffect, frame.stretchType);
    drawLogo(controller, dc, area);
}

void paintPictureBackground(FormController& controller, HDC dc, tk::Size area)
{
    if (const SkinData* store = skinInUse(controller))
        paintNumberedPicture(controller, dc, area, store->frame.bgPictureIndex, store->frame.stretchEffect,
            store->frame.stretchType);
}

void paintMdiPictureBackground(FormController& controller, HDC dc, tk::Size area)
{
    if (const SkinData* store = skinInUse(controller))
        paintNumberedPicture(controller, dc, area, store->frame.mdiBgPictureIndex, store->frame.mdiBgStretchEffect,
            store->frame.mdiBgStretchType);
}

void paintFormBackground(FormController& controller, HDC dc, tk::Size area)
{
    if (const SkinData* store = skinInUse(controller)) {
        paintSkinBackground(controller, dc, area, *store, controller.useRibbon());
        return;
    }
    // A controller without a form takes the face colour.
    const bool mdiForm = controller.form() && controller.form()->formStyle() == tk::FormStyle::MdiForm;
    paintDefaultBackground(controller, dc, area, mdiForm ? COLOR_APPWORKSPACE : COLOR_BTNFACE);
}

void paintMdiClientBackground(FormController& controller, HDC dc, tk::Size area)
{
    if (const SkinData* store = skinInUse(controller))
        paintSkinBackground(controller, dc, area, *store, true);
    else
        paintDefaultBackground(controller, dc, area, COLOR_APPWORKSPACE);
}

} // namespace skin
