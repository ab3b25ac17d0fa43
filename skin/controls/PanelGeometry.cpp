/*
 * Computes the rectangles and offsets of a panel, its caption and a status bar from plain numbers,
 * keeping no state between calls. Sums that could leave the int range are made in 64 bits and then
 * narrowed by saturatedInt. Some results feed later steps: the caption band is the base of the
 * text area, and the status bar's client rectangle has to exist before its grip, and the grip
 * before its lines.
 */
#include "skin/controls/PanelGeometry.h"

#include "skin/graphics/SaturatedInt.h"

#include <algorithm>
#include <cstdint>

namespace skin {

namespace {

using Wide = std::int64_t;

} // namespace

// Starts from the whole panel and takes parts off. Negative sizes count as 0, and emptyDrawing
// wins over border, caption and skin.
tk::Rect panelClientRect(const PanelFrame& frame, const std::optional<PanelSkinClient>& skin)
{
    const int width = std::max(frame.width, 0);
    const int height = std::max(frame.height, 0);
    tk::Rect r { 0, 0, width, height };
    if (frame.emptyDrawing)
        return r;
    const Wide caption = frame.captionHeight;
    if (!skin) {
        // The lower bound of 1 keeps right and bottom from falling before left and top: a width of
        // 1 gives 1..1, not 1..0.
        if (frame.border != PanelBorder::None)
            r = { 1, 1, std::max(width - 1, 1), std::max(height - 1, 1) };
        if (frame.captionMode) {
            if (frame.ribbonStyle)
                r.bottom = saturatedInt(r.bottom - caption);
            else
                r.top = saturatedInt(r.top + caption);
        }
    } else {
        const bool clientTiledOverAll = frame.border == PanelBorder::None && !frame.captionMode && skin->resizeBoth;
        if (!skin->bgPicture && !clientTiledOverAll)
            r = skin->sizedClientRect;
        // The caption height replaces one edge here, measured from the panel's own edge; the other
        // three stay as the skin or the whole panel set them.
        if (!skin->useSkinSize && frame.captionMode) {
            if (frame.ribbonStyle)
                r.bottom = saturatedInt(height - caption);
            else
                r.top = saturatedInt(caption);
        }
    }
    return r.clampedTo({ 0, 0, width, height });
}

tk::Rect defaultCaptionBand(const PanelFrame& frame)
{
    const Wide w = frame.width;
    const Wide h = frame.height;
    const Wide ch = frame.captionHeight;
    const auto rect = [](Wide left, Wide top, Wide right, Wide bottom) {
        return tk::Rect { saturatedInt(left), saturatedInt(top), saturatedInt(right), saturatedInt(bottom) };
    };
    // A Frame band reaches the panel's edges, the other borders leave 1 pixel. For a 100 x 50
    // ribbon panel with a caption of 20 that is 0, 30, 100, 50 against 1, 29, 99, 49.
    if (frame.border == PanelBorder::Frame)
        return frame.ribbonStyle ? rect(0, h - ch, w, h) : rect(0, 0, w, ch);
    return frame.ribbonStyle ? rect(1, h - ch - 1, w - 1, h - 1) : rect(1, 1, w - 1, ch);
}

tk::Rect defaultCaptionTextArea(const PanelFrame& frame, bool checkedMode, bool rollUpMode)
{
    tk::Rect r = defaultCaptionBand(frame);
    // The check box ends at x = 18, so 20 pixels off a band that starts at 0 or 1 clear it.
    if (checkedMode)
        r.left = saturatedInt(Wide(r.left) + 20);
    if (rollUpMode)
        r.right = saturatedInt(Wide(r.right) - 10);
    return r;
}

tk::Rect defaultCaptionHitRect(const PanelFrame& frame)
{
    // A ribbon-style caption lies at the bottom, and so does the place that toggles it.
    if (frame.ribbonStyle)
        return { 1, saturatedInt(Wide(frame.height) - frame.captionHeight), saturatedInt(Wide(frame.width) - 1),
            saturatedInt(Wide(frame.height) - 1) };
    return { 1, 1, saturatedInt(Wide(frame.width) - 1), frame.captionHeight };
}

tk::Rect defaultCheckBoxRect(const tk::Rect& band)
{
    // Each half is cut to a whole number: a band from 0 to 20 gives 0 + 10 - 6 = 4, so the box
    // spans 4 to 17.
    const int top = saturatedInt(Wide(band.top) + band.wideHeight() / 2 - 13 / 2);
    return { 5, top, 18, saturatedInt(Wide(top) + 13) };
}

int captionTextLeft(tk::Alignment alignment, const tk::Rect& caption, int textWidth, int image, int indent)
{
    const Wide content = Wide(textWidth) + image;
    // For a caption 0..100, text 40, image 10 and indent 4, left gives 4, right 100 - 50 = 50
    // without the indent, and centred 0 + 4 + 50 - 25 = 29.
    switch (alignment) {
    case tk::Alignment::Left:
        return saturatedInt(Wide(caption.left) + indent);
    case tk::Alignment::Right:
        return saturatedInt(caption.right - content);
    case tk::Alignment::Center:
        break;
    }
    return saturatedInt(Wide(caption.left) + indent + caption.wideWidth() / 2 - content / 2);
}

int captionTextTop(const tk::Rect& caption, int textHeight, int lift)
{
    return saturatedInt(Wide(caption.top) + caption.wideHeight() / 2 - textHeight / 2 - lift);
}

int foldedPanelHeight(int height, int captionHeight, const std::optional<tk::Rect>& skinClient)
{
    if (!skinClient)
        return saturatedInt(std::max<Wide>(captionHeight, 0) + 1);
    // A panel of 100 with a client part of 70 folds to 30. The upper bound is kept at 0 or more
    // because std::clamp needs its bounds in order.
    return saturatedInt(std::clamp<Wide>(Wide(height) - std::max<Wide>((*skinClient).wideHeight(), 0), 0, std::max(height, 0)));
}

GroupCaption groupCaption(int width, int textWidth, int textHeight, int checkWidth, int imageWidth, bool rollUpMode)
{
    // For text 50 x 13, check width 13 and image width 16, the image starts at 23 and the text at
    // 23 + 16 + 2 = 41. The text ends at 91, so the gap ends at 94, or at 103 with the arrow at
    // 94..101.
    GroupCaption g;
    const Wide height = Wide(textHeight) + 5;
    g.caption = { 5, 0, width, saturatedInt(height) };
    g.textLeft = checkWidth > 0 ? saturatedInt(Wide(checkWidth) + 10) : 5;
    g.imageLeft = g.textLeft;
    if (imageWidth > 0)
        g.textLeft = saturatedInt(Wide(g.textLeft) + imageWidth + 2);
    g.lineY = saturatedInt(height / 2);
    g.gapLeft = 4;
    // The gap runs past everything the caption shows, not only past the text's width.
    const Wide textEnd = Wide(g.textLeft) + std::max(textWidth, 0);
    g.gapRight = saturatedInt(textEnd + (rollUpMode ? 12 : 3));
    if (rollUpMode)
        g.arrow = { saturatedInt(textEnd + 3), 0, saturatedInt(textEnd + 10), saturatedInt(height) };
    return g;
}

tk::Rect statusBarClientRect(const tk::Rect& client, const tk::Rect& gripperRect)
{
    const Wide grip = gripperRect.isEmpty() ? client.wideHeight() : gripperRect.wideWidth();
    tk::Rect r = client;
    r.right = saturatedInt(std::max<Wide>(Wide(r.right) - grip, r.left));
    return r;
}

tk::Rect statusBarGripRect(const tk::Rect& client, const tk::Rect& gripperRect)
{
    // The client passed in is the one statusBarClientRect has shortened: a 200 x 20 bar without a
    // gripper image has right = 180, and its grip spans 182 to 200.
    if (!gripperRect.isEmpty())
        return { client.right, saturatedInt(client.bottom - gripperRect.wideHeight()),
            saturatedInt(client.right + gripperRect.wideWidth()), client.bottom };
    return { saturatedInt(Wide(client.right) + 2), client.top, saturatedInt(Wide(client.right) + client.wideHeight()),
        saturatedInt(Wide(client.bottom) - 2) };
}

std::vector<GripLine> gripLines(const tk::Rect& grip)
{
    std::vector<GripLine> lines;
    const Wide left = Wide(grip.left) + 2;
    const Wide top = Wide(grip.top) + 2;
    const Wide right = Wide(grip.right) - 2;
    const Wide bottom = Wide(grip.bottom) - 2;
    if (right <= left || bottom <= top)
        return lines;
    // Pairs start 3 pixels apart, two lines and a gap. A grip from 182 to 200 has 184..198 inside:
    // b = 4, 7 and 10 give three pairs, and b = 13 stops because 184 + 13 + 2 passes 198.
    for (Wide k = 0, pairs = 0; k <= (right - left) / 4; ++k) {
        const Wide b = 4 + 3 * pairs;
        if (left + b + 2 > right)
            break;
        lines.push_back({ { saturatedInt(left + b), saturatedInt(bottom) }, { saturatedInt(right), saturatedInt(top + b) }, false });
        lines.push_back(
            { { saturatedInt(left + b + 1), saturatedInt(bottom) }, { saturatedInt(right), saturatedInt(top + b + 1) }, true });
        ++pairs;
    }
    return lines;
}

} // namespace skin
