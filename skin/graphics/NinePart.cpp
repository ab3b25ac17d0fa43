/*
 * Resizes skin pictures by cutting them into corners, sides and a centre. Corners are copied,
 * while sides and centre are stretched or repeated to fill the new size. One group of functions
 * composes a whole image, the other makes the four border strips separately, for pictures or for
 * masks. A SkinCut gives the four cut points and the client rectangle; the old cut selects source
 * areas relative to the part, and the new cut places them in the target. Everything ends in
 * copyPart, and tiling is a series of copies of equal size.
 */
#include "skin/graphics/NinePart.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/PixelView.h"

namespace skin {

namespace {

// Copies source part `from` of `picture` onto `to` of `image`, stretching when the sizes
// differ; an empty part on either side draws nothing.
void copyPart(Bitmap& image, const tk::Rect& to, const Bitmap& picture, const tk::Rect& from)
{
    if (to.isEmpty() || from.isEmpty() || image.empty() || picture.empty())
        return;
    const PixelView target = viewOf(image);
    stretchPixels(target, to, target.bounds(), viewOf(picture), from, DrawMode::Copy, Sampling::Truncate);
}

// Repeats source part `from` over `to` from its top-left, pieces cut at its right and bottom.
void tilePart(Bitmap& image, const tk::Rect& to, const Bitmap& picture, const tk::Rect& from)
{
    // Each piece has the same size in source and target, so tiling never scales. A source 10 wide
    // over a target 25 wide gives pieces of 10, 10 and 5, the last one taking the source's first 5
    // columns.
    forEachTilePiece(to.left, to.right, from.width(), [&](int dx, int width) {
        forEachTilePiece(to.top, to.bottom, from.height(), [&](int dy, int height) {
            copyPart(image, tk::Rect::sized(to.left + dx, to.top + dy, width, height), picture,
                     tk::Rect::sized(from.left, from.top, width, height));
        });
    });
}

void stretchOrTile(Bitmap& image, const tk::Rect& to, const Bitmap& picture, const tk::Rect& from, bool stretch)
{
    if (stretch)
        copyPart(image, to, picture, from);
    else
        tilePart(image, to, picture, from);
}

tk::Rect span(int left, int top, int right, int bottom)
{
    return { left, top, right, bottom };
}

// The stretched centre: stretched to the new height and repeated across (Horizontal), or to
// the new width and repeated downwards (Vertical). With one side kept 1:1 each cut piece is
// the same stretch of the beginning of the source.
void stretchCentre(Bitmap& image, const tk::Rect& to, const Bitmap& picture, const tk::Rect& from, StretchType type)
{
    if (to.isEmpty())
        return;
    switch (type) {
    case StretchType::Full:
        copyPart(image, to, picture, from);
        break;
    case StretchType::Horz:
        // A 10 x 20 source over a 25 x 40 target gives pieces 10, 10 and 5 wide, each stretched
        // from 20 to 40 rows. Cutting the source to the same width as the piece keeps the columns
        // 1:1.
        forEachTilePiece(to.left, to.right, from.width(), [&](int dx, int width) {
            copyPart(image, span(to.left + dx, to.top, to.left + dx + width, to.bottom), picture,
                     span(from.left, from.top, from.left + width, from.bottom));
        });
        break;
    case StretchType::Vert:
        // The same with the axes exchanged: rows stay 1:1 and the width is stretched.
        forEachTilePiece(to.top, to.bottom, from.height(), [&](int dy, int height) {
            copyPart(image, span(to.left, to.top + dy, to.right, to.top + dy + height), picture,
                     span(from.left, from.top, from.right, from.top + height));
        });
        break;
    }
}

void sizeMaskStrip(Bitmap& strip, int width, int height)
{
    strip.setSize(width, height);
    // Pixels no piece reaches lie outside the window, as white mask pixels do.
    strip.clear(0xFFFFFFFF);
}

} // namespace

// Changes the width only: the height is that of the part, and both ends keep their size. A part 30
// wide with ends of 5 drawn at width 100 fills columns 5..95 from its 20 middle columns; tiled,
// that is four whole pieces and one of 10.
void createHorizontalSkinImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, int leftWidth,
                               int rightWidth, int width, bool stretch)
{
    const int height = part.height();
    image.setSize(width, height);
    if (leftWidth != 0)
        copyPart(image, span(0, 0, leftWidth, height), picture, tk::Rect::sized(part.left, part.top, leftWidth, height));
    if (rightWidth != 0)
        copyPart(image, span(width - rightWidth, 0, width, height), picture,
                 span(part.right - rightWidth, part.top, part.right, part.bottom));
    // The middle lies between the ends in source and target alike, so it does not paint over them.
    const tk::Rect middle = span(part.left + leftWidth, part.top, part.right - rightWidth, part.bottom);
    stretchOrTile(image, span(leftWidth, 0, width - rightWidth, height), picture, middle, stretch);
}

// The upright counterpart of createHorizontalSkinImage: the width is that of the part, and the
// ends at top and bottom keep their height.
void createVerticalSkinImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, int topHeight,
                             int bottomHeight, int height, bool stretch)
{
    const int width = part.width();
    image.setSize(width, height);
    if (topHeight != 0)
        copyPart(image, span(0, 0, width, topHeight), picture, tk::Rect::sized(part.left, part.top, width, topHeight));
    if (bottomHeight != 0)
        copyPart(image, span(0, height - bottomHeight, width, height), picture,
                 span(part.left, part.bottom - bottomHeight, part.right, part.bottom));
    const tk::Rect middle = span(part.left, part.top + topHeight, part.right, part.bottom - bottomHeight);
    stretchOrTile(image, span(0, topHeight, width, height - bottomHeight), picture, middle, stretch);
}

// Composes the whole picture at the new size: sides first, then the corners, then the centre if
// wanted. The source rectangles are built relative to the part and moved to its place in the
// picture just before copying.
void createSkinImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, const SkinCut& cut,
                     const SkinCut& newCut, int width, int height, bool drawClient, const SkinStretch& stretch)
{
    // Sized before the checks, so the caller gets an image of the requested size even when nothing
    // is drawn.
    image.setSize(width, height);
    if (cut.rightBottom.x == cut.leftTop.x || cut.rightBottom.y == cut.leftTop.y || picture.empty())
        return;
    const int partWidth = part.width();
    const int partHeight = part.height();
    const tk::Rect& cl = cut.client;
    const tk::Rect& ncl = newCut.client;
    // Draws one side. An empty source is dropped here, so that tilePart does not receive a piece
    // size of 0.
    const auto side = [&](const tk::Rect& from, const tk::Rect& to, bool stretched) {
        if (from.isEmpty())
            return;
        stretchOrTile(image, to, picture, from.translated(part.left, part.top), stretched);
    };
    // The top and bottom sides run between the cut points horizontally and from the picture's edge
    // to the client rectangle vertically; the left and right sides do the reverse.
    side(span(cut.leftTop.x, 0, cut.rightTop.x, cl.top), span(newCut.leftTop.x, 0, newCut.rightTop.x, ncl.top),
         stretch.top);
    side(span(cut.leftBottom.x, cl.bottom, cut.rightBottom.x, partHeight),
         span(newCut.leftBottom.x, ncl.bottom, newCut.rightBottom.x, height), stretch.bottom);
    side(span(0, cut.leftTop.y, cl.left, cut.leftBottom.y), span(0, newCut.leftTop.y, ncl.left, newCut.leftBottom.y),
         stretch.left);
    side(span(cl.right, cut.rightTop.y, partWidth, cut.rightBottom.y),
         span(ncl.right, newCut.rightTop.y, width, newCut.rightBottom.y), stretch.right);

    // Each corner takes two rectangles, because a cut point may lie further along the edge than
    // the client's corner, which makes the corner L-shaped. With the client starting at (5, 20)
    // and leftTop at (12, 30), the first covers 0..12 by 0..20 and the second 0..5 by 20..30. If
    // the point sits on the client's corner, the second is empty and copyPart skips it.
    const struct {
        tk::Rect from;
        tk::Rect to;
    } corners[] = {
        { span(0, 0, cut.leftTop.x, cl.top), span(0, 0, newCut.leftTop.x, ncl.top) },
        { span(0, cl.top, cl.left, cut.leftTop.y), span(0, ncl.top, ncl.left, newCut.leftTop.y) },
        { span(cut.rightTop.x, 0, partWidth, cl.top), span(newCut.rightTop.x, 0, width, ncl.top) },
        { span(cl.right, cl.top, partWidth, cut.rightTop.y), span(ncl.right, ncl.top, width, newCut.rightTop.y) },
        { span(0, cut.leftBottom.y, cl.left, partHeight), span(0, newCut.leftBottom.y, ncl.left, height) },
        { span(cl.left, cl.bottom, cut.leftBottom.x, partHeight), span(ncl.left, ncl.bottom, newCut.leftBottom.x, height) },
        { span(cut.rightBottom.x, cl.bottom, partWidth, partHeight), span(newCut.rightBottom.x, ncl.bottom, width, height) },
        { span(cl.right, cut.rightBottom.y, partWidth, cl.bottom), span(ncl.right, newCut.rightBottom.y, width, ncl.bottom) },
    };
    for (const auto& corner : corners)
        copyPart(image, corner.to, picture, corner.from.translated(part.left, part.top));

    // Without drawClient the centre of the image stays as setSize left it.
    if (!drawClient || cl.isEmpty())
        return;
    if (stretch.centre)
        stretchCentre(image, ncl, picture, cl.translated(part.left, part.top), stretch.type);
    else
        tilePart(image, ncl, picture, cl.translated(part.left, part.top));
}

// A plain nine-part stretch with the client rectangle as the only cut: sides and centre are
// stretched in full.
void createStretchImage(Bitmap& image, const Bitmap& picture, const tk::Rect& part, const tk::Rect& client,
                        bool drawClient)
{
    // With the cut points on the client's own corners, the second rectangle of each corner in
    // createSkinImage comes out empty.
    const auto cornersOf = [](const tk::Rect& rect) {
        return SkinCut { { rect.left, rect.top }, { rect.right, rect.top }, { rect.left, rect.bottom },
                         { rect.right, rect.bottom }, rect };
    };
    // The image's present size is the target size, so the caller has to set it before the call.
    const int width = image.width();
    const int height = image.height();
    // The right and bottom margins keep their size. A part 30 wide with client.right at 25 has a
    // margin of 5, so in an image 100 wide the new client ends at 95.
    const tk::Rect newClient { client.left, client.top, width - (part.width() - client.right),
                               height - (part.height() - client.bottom) };
    createSkinImage(image, picture, part, cornersOf(client), cornersOf(newClient), width, height, drawClient,
                    { true, true, true, true, true, StretchType::Full });
}

// Draws the frame as four separate strips. Top and bottom span the full width; left and right fill
// the height between them, which is why the horizontal strips are decided first. A strip whose
// condition fails is not touched, so it keeps whatever it held.
void createSkinBorderImages(const BorderImages& borders, const Bitmap& picture, const tk::Rect& part,
                            const SkinCut& cut, const SkinCut& newCut, int width, int height,
                            const SkinStretch& stretch)
{
    const int partWidth = part.width();
    const int partHeight = part.height();
    const tk::Rect& cl = cut.client;
    const tk::Rect& ncl = newCut.client;
    // These stay 0 when the strip concerned is not made, and the side strips then extend over its
    // rows.
    int topHeight = 0;
    int bottomHeight = 0;

    // A horizontal strip: the middle stretched between the new points or tiled over the
    // whole strip, then both ends copied.
    const auto horizontal = [&](Bitmap& strip, int sourceTop, int stripHeight, tk::Point left, tk::Point right,
                                tk::Point newLeft, tk::Point newRight, bool stretched) {
        strip.setSize(width, stripHeight);
        // The source is as high as the strip, so rows are copied 1:1 and only the columns are
        // stretched or repeated.
        const tk::Rect middle = span(left.x, sourceTop, right.x, sourceTop + stripHeight).translated(part.left, part.top);
        if (stretched)
            copyPart(strip, span(newLeft.x, 0, newRight.x, stripHeight), picture, middle);
        else
            tilePart(strip, span(0, 0, width, stripHeight), picture, middle);
        // The ends must follow the middle: a tiled middle covers the strip from column 0 and lies
        // under both of them until they are drawn.
        copyPart(strip, span(0, 0, newLeft.x, stripHeight), picture,
                 span(0, sourceTop, left.x, sourceTop + stripHeight).translated(part.left, part.top));
        copyPart(strip, span(newRight.x, 0, width, stripHeight), picture,
                 span(right.x, sourceTop, partWidth, sourceTop + stripHeight).translated(part.left, part.top));
    };
    if (width > 0 && ncl.top > 0 && cut.rightTop.x > cut.leftTop.x) {
        horizontal(borders.top, 0, ncl.top, cut.leftTop, cut.rightTop, newCut.leftTop, newCut.rightTop, stretch.top);
        topHeight = ncl.top;
    }
    // The bottom strip takes its height from the new cut and is read from the last rows of the
    // part, counted up from partHeight.
    const int bottom = height - ncl.bottom;
    if (width > 0 && bottom > 0 && cut.rightBottom.x > cut.leftBottom.x) {
        horizontal(borders.bottom, partHeight - bottom, bottom, cut.leftBottom, cut.rightBottom, newCut.leftBottom,
                   newCut.rightBottom, stretch.bottom);
        bottomHeight = bottom;
    }

    // A vertical strip between the top and bottom strips: the middle stretched or tiled from
    // the top, then the ends above and below it copied.
    const int middleHeight = height - bottomHeight - topHeight;
    const auto vertical = [&](Bitmap& strip, int sourceLeft, int stripWidth, tk::Point top, tk::Point bottomPoint,
                              bool stretched) {
        strip.setSize(stripWidth, middleHeight);
        const tk::Rect middle = span(sourceLeft, top.y, sourceLeft + stripWidth, bottomPoint.y).translated(part.left, part.top);
        // The target leaves room for the ends at their source height. With the client at 20..60,
        // cut points at 25 and 50 and a middleHeight of 100, the middle fills rows 5..90, the
        // upper end 0..5 and the lower end 90..100.
        if (stretched)
            copyPart(strip, span(0, top.y - cl.top, stripWidth, middleHeight + bottomPoint.y - cl.bottom), picture,
                     middle);
        else
            tilePart(strip, span(0, 0, stripWidth, middleHeight), picture, middle);
        // The distance from the client's top down to the cut point, measured in the old cut. It is
        // 0 when the point sits on the client's corner, and then there is no end to copy.
        const int above = top.y - cl.top;
        if (above > 0)
            copyPart(strip, span(0, 0, stripWidth, above), picture,
                     span(sourceLeft, cl.top, sourceLeft + stripWidth, top.y).translated(part.left, part.top));
        const int below = cl.bottom - bottomPoint.y;
        if (below > 0)
            copyPart(strip, span(0, middleHeight - below, stripWidth, middleHeight), picture,
                     span(sourceLeft, bottomPoint.y, sourceLeft + stripWidth, cl.bottom).translated(part.left, part.top));
    };
    if (ncl.left > 0 && middleHeight > 0 && cut.leftBottom.y > cut.leftTop.y)
        vertical(borders.left, 0, ncl.left, cut.leftTop, cut.leftBottom, stretch.left);
    // The right strip is as wide as the new cut leaves beside the client, and its source starts at
    // the old client's right edge.
    const int right = width - ncl.right;
    if (right >= 1 && middleHeight >= 1 && cut.rightBottom.y > cut.rightTop.y)
        vertical(borders.right, cl.right, right, cut.rightTop, cut.rightBottom, stretch.right);
}

// The mask counterpart of createSkinBorderImages. The middles are always tiled, and the strips
// keep the border thickness of the old cut, so of the new size only the width and the new cut are
// needed. Strips without any extent are not touched.
void createMaskBorderImages(const BorderImages& borders, const Bitmap& mask, const SkinCut& cut,
                            const SkinCut& newCut, int width)
{
    const int maskWidth = mask.width();
    const int maskHeight = mask.height();
    const tk::Rect& cl = cut.client;
    const tk::Rect& ncl = newCut.client;

    // The side strips cover exactly the height of the new client rectangle, matching their
    // placement at its top in skinRegionParts.
    const int sideHeight = ncl.height();
    const auto vertical = [&](Bitmap& strip, int sourceLeft, int stripWidth, tk::Point top, tk::Point bottom) {
        if (stripWidth <= 0 || sideHeight <= 0)
            return;
        sizeMaskStrip(strip, stripWidth, sideHeight);
        // Repeats the middle over the whole strip from the top; the two ends are then copied over
        // it, so they have to come after it.
        tilePart(strip, span(0, 0, stripWidth, sideHeight), mask,
                 span(sourceLeft, top.y, sourceLeft + stripWidth, bottom.y));
        const int above = top.y - cl.top;
        if (above > 0)
            copyPart(strip, span(0, 0, stripWidth, above), mask, span(sourceLeft, cl.top, sourceLeft + stripWidth, top.y));
        const int below = cl.bottom - bottom.y;
        if (below > 0)
            copyPart(strip, span(0, sideHeight - below, stripWidth, sideHeight), mask,
                     span(sourceLeft, bottom.y, sourceLeft + stripWidth, cl.bottom));
    };
    // Widths come from the mask itself: cl.left columns on the left and everything beyond cl.right
    // on the right.
    vertical(borders.left, 0, cl.left, cut.leftTop, cut.leftBottom);
    vertical(borders.right, cl.right, maskWidth - cl.right, cut.rightTop, cut.rightBottom);

    const auto horizontal = [&](Bitmap& strip, int sourceTop, int stripHeight, tk::Point left, tk::Point right,
                                tk::Point newLeft, tk::Point newRight) {
        if (width <= 0 || stripHeight <= 0)
            return;
        sizeMaskStrip(strip, width, stripHeight);
        // Unlike the side strips, the tiles here start at the new left point and stop at the new
        // right point, so the ends on either side are not tiled over.
        tilePart(strip, span(newLeft.x, 0, newRight.x, stripHeight), mask,
                 span(left.x, sourceTop, right.x, sourceTop + stripHeight));
        // The left end keeps its source width. The right end fills whatever lies between the new
        // right point and the strip's edge, and is stretched if that differs from its source
        // width.
        copyPart(strip, span(0, 0, left.x, stripHeight), mask, span(0, sourceTop, left.x, sourceTop + stripHeight));
        copyPart(strip, span(newRight.x, 0, width, stripHeight), mask,
                 span(right.x, sourceTop, maskWidth, sourceTop + stripHeight));
    };
    // The strip heights are the mask's own margins above and below the old client rectangle, so
    // the rows are copied 1:1.
    horizontal(borders.top, 0, cl.top, cut.leftTop, cut.rightTop, newCut.leftTop, newCut.rightTop);
    horizontal(borders.bottom, cl.bottom, maskHeight - cl.bottom, cut.leftBottom, cut.rightBottom, newCut.leftBottom,
               newCut.rightBottom);
}

} // namespace skin
