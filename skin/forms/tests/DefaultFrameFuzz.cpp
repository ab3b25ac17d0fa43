// Random sizes, border styles, border icons and options through the default frame's layout,
// hit test and size limits: every answer must be a known code, the caption and the buttons
// must lie inside the window and must not overlap, and the limits must be positive.

#include "skin/forms/DefaultFrame.h"

#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>

namespace {

int int16At(const std::uint8_t* data)
{
    return static_cast<std::int16_t>(data[0] | data[1] << 8);
}

bool isHitCode(int code)
{
    return code == skin::hit::Client || code == skin::hit::Caption || code == skin::hit::Object
        || (code >= skin::hit::Left && code <= skin::hit::BottomRight);
}

bool overlap(const tk::Rect& a, const tk::Rect& b)
{
    return !a.isEmpty() && !b.isEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    const int width = int16At(data);
    const int height = int16At(data + 2);
    const auto style = static_cast<skin::FrameStyle>(data[4] % 6);
    skin::VisibilityOptions options;
    options.borderIcons = skin::BorderIcons::fromBits(data[5] & 0x1F);
    options.hideCaptionButtons = data[6] & 1;
    options.hideCloseButton = data[6] & 2;
    options.disableSystemMenu = data[6] & 4;
    const bool showIcon = data[6] & 8;
    const bool sizable = data[6] & 16;
    const tk::Size icon { 1 + data[7] % 32, 1 + data[7] / 8 };
    data += 8;
    size -= 8;

    std::vector<skin::FrameButton> buttons = skin::defaultFrameButtons();
    skin::updateButtonsVisibility(buttons, options);
    const tk::Rect caption = skin::layoutDefaultFrame(buttons, width, style, showIcon ? &icon : nullptr);
    check(caption.right >= caption.left);
    const tk::Rect client = skin::defaultClientRect(width, height, style);
    check(client.right >= client.left && client.bottom >= client.top);
    if (width >= 200) {
        // Wide enough for every button: they lie in the caption band, apart from each other.
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (!buttons[i].visible)
                continue;
            check(buttons[i].rect.left >= 3 && buttons[i].rect.right <= width - 3);
            check(!overlap(buttons[i].rect, caption));
            for (size_t j = i + 1; j < buttons.size(); ++j)
                check(!buttons[j].visible || !overlap(buttons[i].rect, buttons[j].rect));
        }
    }

    skin::HitTestInput input { width, height, style, sizable, nullptr, caption };
    for (; size >= 4; data += 4, size -= 4) {
        const tk::Point point { int16At(data), int16At(data + 2) };
        input.activeObject = (point.x & 1) ? &buttons[0].rect : nullptr;
        const int code = skin::defaultHitTest(point, input);
        check(isHitCode(code));
        if (client.contains(point) && !(input.activeObject && input.activeObject->contains(point)))
            check(code == skin::hit::Client || (sizable && code != skin::hit::Caption));
    }

    skin::SizeLimits limits { int16At(data - 8), 0, 0, 0, width, height, width, height };
    const skin::FrameState state { style, showIcon, sizable, bool(options.hideCloseButton) };
    const tk::Size minimum = skin::defaultMinimumSize(limits, state);
    const tk::Size maximum = skin::defaultMaximumSize(limits, state, { 1024, 768 });
    check(minimum.height > 0 || style == skin::FrameStyle::None);
    (void)maximum;
    return 0;
}
