#include "skin/controls/PanelGeometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skin {

namespace {

using Wide = std::int64_t;

int clampToInt(Wide value)
{
    return static_cast<int>(std::clamp<Wide>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

tk::Rect panelClientRect(const PanelFrame& frame, const std::optional<PanelSkinClient>& skin)
{
    const int width = std::max(frame.width, 0);
    const int height = std::max(frame.height, 0);
    tk::Rect r { 0, 0, width, height };
    if (frame.emptyDrawing)
        return r;
    const Wide caption = frame.captionHeight;
    if (!skin) {
        if (frame.border != PanelBorder::None)
            r = { 1, 1, std::max(width - 1, 1), std::max(height - 1, 1) };
        if (frame.captionMode) {
            if (frame.ribbonStyle)
                r.bottom = clampToInt(r.bottom - caption);
            else
                r.top = clampToInt(r.top + caption);
        }
    } else {
        const bool clientTiledOverAll = frame.border == PanelBorder::None && !frame.captionMode && skin->resizeBoth;
        if (!skin->bgPicture && !clientTiledOverAll)
            r = skin->sizedClientRect;
        if (!skin->useSkinSize && frame.captionMode) {
            if (frame.ribbonStyle)
                r.bottom = clampToInt(height - caption);
            else
                r.top = clampToInt(caption);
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
        return tk::Rect { clampToInt(left), clampToInt(top), clampToInt(right), clampToInt(bottom) };
    };
    if (frame.border == PanelBorder::Frame)
        return frame.ribbonStyle ? rect(0, h - ch, w, h) : rect(0, 0, w, ch);
    return frame.ribbonStyle ? rect(1, h - ch - 1, w - 1, h - 1) : rect(1, 1, w - 1, ch);
}

tk::Rect defaultCaptionTextArea(const PanelFrame& frame, bool checkedMode, bool rollUpMode)
{
    tk::Rect r = defaultCaptionBand(frame);
    if (checkedMode)
        r.left = clampToInt(Wide(r.left) + 20);
    if (rollUpMode)
        r.right = clampToInt(Wide(r.right) - 10);
    return r;
}

tk::Rect defaultCaptionHitRect(const PanelFrame& frame)
{
    // A ribbon-style caption lies at the bottom, and so does the place that toggles it.
    if (frame.ribbonStyle)
        return { 1, clampToInt(Wide(frame.height) - frame.captionHeight), clampToInt(Wide(frame.width) - 1),
            clampToInt(Wide(frame.height) - 1) };
    return { 1, 1, clampToInt(Wide(frame.width) - 1), frame.captionHeight };
}

tk::Rect defaultCheckBoxRect(const tk::Rect& band)
{
    const int top = clampToInt(Wide(band.top) + band.wideHeight() / 2 - 13 / 2);
    return { 5, top, 18, clampToInt(Wide(top) + 13) };
}

int captionTextLeft(tk::Alignment alignment, const tk::Rect& caption, int textWidth, int image, int indent)
{
    const Wide content = Wide(textWidth) + image;
    switch (alignment) {
    case tk::Alignment::Left:
        return clampToInt(Wide(caption.left) + indent);
    case tk::Alignment::Right:
        return clampToInt(caption.right - content);
    case tk::Alignment::Center:
        break;
    }
    return clampToInt(Wide(caption.left) + indent + caption.wideWidth() / 2 - content / 2);
}

int captionTextTop(const tk::Rect& caption, int textHeight, int lift)
{
    return clampToInt(Wide(caption.top) + caption.wideHeight() / 2 - textHeight / 2 - lift);
}

int foldedPanelHeight(int height, int captionHeight, const std::optional<tk::Rect>& skinClient)
{
    if (!skinClient)
        return clampToInt(std::max<Wide>(captionHeight, 0) + 1);
    return clampToInt(std::clamp<Wide>(Wide(height) - std::max<Wide>((*skinClient).wideHeight(), 0), 0, std::max(height, 0)));
}

GroupCaption groupCaption(int width, int textWidth, int textHeight, int checkWidth, int imageWidth, bool rollUpMode)
{
    GroupCaption g;
    const Wide height = Wide(textHeight) + 5;
    g.caption = { 5, 0, width, clampToInt(height) };
    g.textLeft = checkWidth > 0 ? clampToInt(Wide(checkWidth) + 10) : 5;
    g.imageLeft = g.textLeft;
    if (imageWidth > 0)
        g.textLeft = clampToInt(Wide(g.textLeft) + imageWidth + 2);
    g.lineY = clampToInt(height / 2);
    g.gapLeft = 4;
    // The gap runs past everything the caption shows, not only past the text's width.
    const Wide textEnd = Wide(g.textLeft) + std::max(textWidth, 0);
    g.gapRight = clampToInt(textEnd + (rollUpMode ? 12 : 3));
    if (rollUpMode)
        g.arrow = { clampToInt(textEnd + 3), 0, clampToInt(textEnd + 10), clampToInt(height) };
    return g;
}

tk::Rect statusBarClientRect(const tk::Rect& client, const tk::Rect& gripperRect)
{
    const Wide grip = gripperRect.isEmpty() ? client.wideHeight() : gripperRect.wideWidth();
    tk::Rect r = client;
    r.right = clampToInt(std::max<Wide>(Wide(r.right) - grip, r.left));
    return r;
}

tk::Rect statusBarGripRect(const tk::Rect& client, const tk::Rect& gripperRect)
{
    if (!gripperRect.isEmpty())
        return { client.right, clampToInt(client.bottom - gripperRect.wideHeight()),
            clampToInt(client.right + gripperRect.wideWidth()), client.bottom };
    return { clampToInt(Wide(client.right) + 2), client.top, clampToInt(Wide(client.right) + client.wideHeight()),
        clampToInt(Wide(client.bottom) - 2) };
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
    for (Wide k = 0, pairs = 0; k <= (right - left) / 4; ++k) {
        const Wide b = 4 + 3 * pairs;
        if (left + b + 2 > right)
            break;
        lines.push_back({ { clampToInt(left + b), clampToInt(bottom) }, { clampToInt(right), clampToInt(top + b) }, false });
        lines.push_back(
            { { clampToInt(left + b + 1), clampToInt(bottom) }, { clampToInt(right), clampToInt(top + b + 1) }, true });
        ++pairs;
    }
    return lines;
}

} // namespace skin
