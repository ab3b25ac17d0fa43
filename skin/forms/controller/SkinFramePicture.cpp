/*
 * Builds the four border strips of a skinned frame in memory and places them on a window. Painting
 * goes in a fixed order: cut and stretch the picture, let the extras draw on the top strip, paint
 * the objects, then apply the inactive effect over the result. The placing function works out
 * where each strip lies from the strips' own sizes, and composing is that walk with a draw at each
 * stop.
 */
#include "skin/forms/controller/SkinFramePicture.h"

#include "skin/data/SkinData.h"
#include "skin/forms/objects/MorphLooks.h"
#include "skin/forms/objects/SkinObject.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {

bool paintSkinFrameImages(SkinFrameImages& images, const SkinData& skin, const SkinFrameLayout& layout,
    tk::Size size, bool active, const std::vector<SkinObject*>& objects,
    const std::function<void(Bitmap& top)>& topExtras)
{
    const FormFrame& f = skin.frame;
    // An inactive form without an inactive picture of its own falls back to the active one.
    const Bitmap& picture = !active && !skin.inactivePicture().empty() ? skin.inactivePicture() : skin.picture();
    // Released before the fit check, so the early return leaves no strips from an earlier call.
    for (Bitmap* strip : { &images.top, &images.left, &images.right, &images.bottom })
        strip->release();
    const tk::Size pictureSize { picture.width(), picture.height() };
    if (!skinCutFits(f, f.clientRect, pictureSize, layout, layout.client, size))
        return true;
    const SkinCut cut { f.leftTopPoint, f.rightTopPoint, f.leftBottomPoint, f.rightBottomPoint, f.clientRect };
    const SkinCut newCut { layout.leftTop, layout.rightTop, layout.leftBottom, layout.rightBottom, layout.client };
    const SkinStretch stretch { f.leftStretch, f.topStretch, f.rightStretch, f.bottomStretch, false, StretchType::Full };
    createSkinBorderImages({ images.left, images.top, images.right, images.bottom }, picture,
        { 0, 0, picture.width(), picture.height() }, cut, newCut, size.width, size.height, stretch);
    if (topExtras)
        topExtras(images.top);
    // The bottom strip begins at the client area's foot.
    const int bottomShift = saturatedInt(-std::int64_t(layout.client.bottom));
    const int clientTop = layout.client.top;
    for (SkinObject* object : objects) {
        if (!object->isVisible())
            continue;
        // Drawing may delete the object, so the watch is tested before the loop touches the list
        // or the skin again.
        const tk::ComponentWatch<SkinObject> alive(object);
        // With the client top at 30, an object ending at 30 goes to the top strip and one ending
        // at 31 to the bottom strip. There a client bottom of 300 gives a shift of -300.
        if (object->rect().bottom > clientTop)
            object->draw(images.bottom, false, 0, bottomShift);
        else
            object->draw(images.top, false);
        if (!alive)
            return false;
    }
    // Runs last so that the extras and objects take the effect too.
    if (!active && f.autoRenderingInactiveImage) {
        for (Bitmap* strip : { &images.top, &images.left, &images.right, &images.bottom })
            applyInactiveLook(*strip, f.inactiveEffect);
    }
    return true;
}

void forEachStrip(const SkinFrameImages& images, tk::Size size,
    const std::function<void(const Bitmap& strip, tk::Point at)>& visit)
{
    visit(images.top, { 0, 0 });
    visit(images.left, { 0, images.top.height() });
    // A 400 wide window with an 8 wide right strip puts it at x 392.
    visit(images.right, { size.width - images.right.width(), images.top.height() });
    visit(images.bottom, { 0, size.height - images.bottom.height() });
}

void composeSkinFrame(Bitmap& window, const SkinFrameImages& images, tk::Size size)
{
    forEachStrip(images, size, [&](const Bitmap& strip, tk::Point at) { strip.draw(window, at.x, at.y); });
}

} // namespace skin
