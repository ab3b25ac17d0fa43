// The slider's stored images as a form gives them: the "UserImages" byte read from its own
// stream (possibly empty), then for every flagged image the bytes of a stored bitmap (any
// size, none, or not a bitmap at all), an unflagged or unreadable image keeping its default.
// Whatever arrives, the layout, the ruler's pieces, the ticks and the value conversions stay
// within the control and never divide by zero.
//
// Input: the length of the flag stream (0 or more), the flag bytes, then per flagged image a
// 16-bit length and that many bytes, then the slider's width and height (a byte each).

#include "FuzzInput.h"
#include "skin/controls/SliderGeometry.h"
#include "skin/controls/SliderImages.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

namespace {

using skin::test::check;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using skin::SliderImage;
    skin::test::FuzzInput input(data, size);
    skin::SliderImageFlags flags = 0;
    tk::MemoryStream flagStream(input.take(static_cast<size_t>(input.byte() % 3)));
    flagStream.setName("UserImages");
    try {
        flags = skin::readUserImages(flagStream);
    } catch (const std::exception&) {
        // A property without its byte is a read error of the form, not a crash.
    }
    check(flags < (1u << skin::sliderImageCount));

    std::array<tk::Bitmap, skin::sliderImageCount> images;
    for (int i = 0; i < skin::sliderImageCount; ++i) {
        const auto which = static_cast<SliderImage>(i);
        images[static_cast<size_t>(i)].setPixels(skin::defaultSliderPixels(which));
        if (!(flags & skin::sliderImageBit(which)))
            continue;
        const size_t length = static_cast<size_t>(input.byte()) | static_cast<size_t>(input.byte()) << 8;
        const std::string_view bytes = input.take(length);
        try {
            tk::Bitmap loaded;
            loaded.loadFromBytes({ reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() }, "ImageData");
            images[static_cast<size_t>(i)].setPixels(loaded.toPixels());
        } catch (const std::exception&) {
        }
    }
    const int width = input.byte();
    const int height = input.byte();
    const tk::Bitmap& hThumb = images[0];
    const tk::Bitmap& hRuler = images[1];
    const tk::Bitmap& vThumb = images[2];
    const tk::Bitmap& vRuler = images[3];

    for (const auto orientation : { skin::SliderOrientation::Horizontal, skin::SliderOrientation::Vertical }) {
        const bool horizontal = orientation == skin::SliderOrientation::Horizontal;
        const tk::Bitmap& rulerImage = horizontal ? hRuler : vRuler;
        const int rulerLength = skin::defaultRulerLength(orientation, width, height);
        check(rulerLength >= 0);
        const int imageLength = horizontal ? rulerImage.width() : rulerImage.height();
        for (int edge : { 0, 2, imageLength / 2, imageLength }) {
            for (const skin::RulerPiece& piece : skin::defaultRulerPieces(rulerLength, imageLength, edge)) {
                check(piece.length > 0 && piece.destination >= 0 && piece.source >= 0);
                check(piece.destination + piece.length <= rulerLength && piece.source + piece.length <= imageLength);
            }
        }
        skin::SliderLayoutInput layout;
        layout.orientation = orientation;
        layout.width = width;
        layout.height = height;
        layout.ruler = horizontal ? tk::Size { rulerLength, rulerImage.height() } : tk::Size { rulerImage.width(), rulerLength };
        layout.horizontalThumb = { hThumb.width(), hThumb.height() };
        layout.verticalThumb = { vThumb.width(), vThumb.height() };
        layout.states = 2;
        layout.numThumbStates = 2;
        const skin::SliderLayout placed = skin::layoutSlider(layout);
        const tk::Bitmap& thumb = horizontal ? hThumb : vThumb;
        const skin::SliderTrack track { orientation, height,
            horizontal ? rulerLength - thumb.width() / 2 : rulerLength - thumb.height(), thumb.height() };
        const skin::SliderRange range { 0, 255, 10, (width & 1) != 0 };
        for (int value : { 0, 128, 255 }) {
            const int offset = skin::valueToOffset(range, track, value);
            check(offset >= skin::sliderMargin);
            const int back = skin::offsetToValue(range, track, offset);
            check(back >= range.minValue && back <= range.maxValue);
            check(skin::snapThumbOffset(range, track, offset + placed.thumb.left) >= skin::sliderMargin);
        }
        for (const skin::SliderTick& tick : skin::sliderTicks(range, track, 10))
            check(tick.value >= range.minValue && tick.value <= range.maxValue);
    }
    return 0;
}
