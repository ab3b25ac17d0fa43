/*
 * Turns a skin section's description into images at other sizes. buildPartImage makes a new image
 * of one state rectangle, either stretched around the client rectangle or through
 * drawSectionImage, which pairs the section's own points from cutOf with the moved ones from
 * grownCut. fillFromPicture stands apart and covers an area with a part of a picture.
 */
#include "skin/controls/SectionImage.h"

#include "skin/data/ControlData.h"
#include "skin/graphics/Bitmap.h"

namespace skin {

SectionGeometry geometryOf(const CustomControlData& section)
{
    return { section.leftTopPoint, section.rightTopPoint, section.leftBottomPoint, section.rightBottomPoint,
        section.skinRect, section.clientRect };
}

SkinStretch stretchOf(const CustomControlData& section)
{
    return { section.leftStretch, section.topStretch, section.rightStretch, section.bottomStretch,
        section.stretchEffect, section.stretchType };
}

SkinCut cutOf(const SectionGeometry& section)
{
    return { section.leftTop, section.rightTop, section.leftBottom, section.rightBottom, section.clientRect };
}

SkinCut grownCut(const SectionGeometry& section, int width, int height)
{
    // The growth is negative when the image is smaller than the section, and the points then move
    // inwards. A section 100 wide drawn at 140 gives dx 40, so a right point at x 90 lands at 130.
    const int dx = width - section.skinRect.width();
    const int dy = height - section.skinRect.height();
    tk::Rect client = section.clientRect;
    client.right += dx;
    client.bottom += dy;
    return { section.leftTop, { section.rightTop.x + dx, section.rightTop.y },
        { section.leftBottom.x, section.leftBottom.y + dy }, { section.rightBottom.x + dx, section.rightBottom.y + dy },
        client };
}

void drawSectionImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, const SectionGeometry& section,
    const SkinStretch& stretch, int width, int height)
{
    createSkinImage(image, picture, part, cutOf(section), grownCut(section, width, height), width, height, true, stretch);
}

std::unique_ptr<Bitmap> buildPartImage(const Bitmap& picture, const tk::Rect& part, const SectionGeometry& section,
    const SkinStretch& stretchFlags, bool stretch, int width, int height)
{
    auto image = std::make_unique<Bitmap>();
    image->setSize(width, height);
    if (stretch)
        createStretchImage(*image, picture, part, section.clientRect, true);
    else
        drawSectionImage(*image, picture, part, section, stretchFlags, width, height);
    return image;
}

void fillFromPicture(Bitmap& target, const Bitmap& picture, tk::Rect source, const tk::Rect& destination, bool stretch,
    StretchType type)
{
    // The cut comes before the size is taken, so w and h count pixels the picture really has. The
    // test below also keeps the loops finite, since they advance by w or h.
    source = source.intersected({ 0, 0, picture.width(), picture.height() });
    const int w = source.width();
    const int h = source.height();
    if (w <= 0 || h <= 0 || destination.isEmpty())
        return;
    if (!stretch) {
        picture.tile(target, destination, source);
    } else if (type == StretchType::Full) {
        picture.draw(target, destination, source);
    } else if (type == StretchType::Horz) {
        // A destination from 0 to 25 with w 10 gets pieces at 0, 10 and 20, the last ending at 30.
        for (int x = destination.left; x < destination.right; x += w)
            picture.draw(target, { x, destination.top, x + w, destination.bottom }, source);
    } else {
        for (int y = destination.top; y < destination.bottom; y += h)
            picture.draw(target, { destination.left, y, destination.right, y + h }, source);
    }
}

} // namespace skin
