// Random panel sizes, caption heights, skin client and gripper rectangles and text sizes
// through the panel's and status bar's layout: the client rectangle stays inside the panel,
// the folded height within the panel's, the status bar's client part within its own, and the
// grip lines inside the grip.

#include "FuzzInput.h"
#include "skin/controls/PanelGeometry.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using skin::test::check;

tk::Rect rect(skin::test::FuzzInput& in) { return { in.int32(), in.int32(), in.int32(), in.int32() }; }

bool within(const tk::Rect& inner, const tk::Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom && inner.left <= inner.right && inner.top <= inner.bottom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    skin::test::FuzzInput in(data, size);
    skin::PanelFrame frame;
    const int flags = in.byte();
    frame.width = in.int32();
    frame.height = in.int32();
    frame.border = static_cast<skin::PanelBorder>(flags & 3);
    frame.captionMode = flags & 4;
    frame.ribbonStyle = flags & 8;
    frame.emptyDrawing = flags & 16;
    frame.captionHeight = in.int32();
    std::optional<skin::PanelSkinClient> skin;
    if (flags & 32)
        skin = skin::PanelSkinClient { rect(in), bool(flags & 64), bool(flags & 128), bool(in.byte() & 1) };

    const tk::Rect panel { 0, 0, std::max(frame.width, 0), std::max(frame.height, 0) };
    const tk::Rect client = skin::panelClientRect(frame, skin);
    check(within(client, panel));

    const std::optional<tk::Rect> skinClient = skin ? std::optional<tk::Rect>(skin->sizedClientRect) : std::nullopt;
    const int folded = skin::foldedPanelHeight(frame.height, frame.captionHeight, skinClient);
    check(folded >= 0);
    if (skinClient)
        check(folded <= std::max(frame.height, 0));

    const bool checkedMode = flags & 1;
    const bool rollUpMode = flags & 2;
    const tk::Rect band = skin::defaultCaptionBand(frame);
    const tk::Rect area = skin::defaultCaptionTextArea(frame, checkedMode, rollUpMode);
    (void)skin::defaultCaptionHitRect(frame);
    (void)skin::defaultCheckBoxRect(band);
    const int textWidth = in.int32();
    const int textHeight = in.int32();
    const int image = in.int32();
    for (const tk::Alignment alignment : { tk::Alignment::Left, tk::Alignment::Right, tk::Alignment::Center })
        (void)skin::captionTextLeft(alignment, area, textWidth, image, in.byte());
    (void)skin::captionTextTop(area, textHeight, in.byte() & 1);

    const skin::GroupCaption group = skin::groupCaption(frame.width, textWidth, textHeight, in.int32(), image, rollUpMode);
    check(group.gapRight >= group.textLeft);

    const tk::Rect gripper = rect(in);
    const tk::Rect barClient = skin::statusBarClientRect(client, gripper);
    check(within(barClient, client));
    const tk::Rect grip = skin::statusBarGripRect(barClient, gripper);
    // The lines of the drawn grip (without a gripper image), as large as a status bar can be.
    if (gripper.isEmpty() && grip.right - static_cast<std::int64_t>(grip.left) <= 4096 && grip.bottom - static_cast<std::int64_t>(grip.top) <= 4096)
        for (const skin::GripLine& line : skin::gripLines(grip))
            check(within({ line.from.x, line.to.y, line.to.x, line.from.y }, grip));
    return 0;
}
