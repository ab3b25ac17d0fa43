// Random skin geometry through the skinned frame's arithmetic: the layout at a form size,
// object rectangles, the caption row, the mask strips and the point-in-mask test, the hit
// test, the size limits, and the layered border's image sizes, frame rectangle, metrics,
// opacity, window hit test, sizing steps and images. Every value a skin file can
// hold may come in, up to the ends of the int range; answers must be known hit codes and
// sizes that are never negative, and sanitizers watch the arithmetic.

#include "skin/data/ObjectData.h"
#include "skin/forms/border/LayeredBorderGeometry.h"
#include "skin/forms/border/LayeredBorderImages.h"
#include "skin/forms/controller/SkinFrame.h"

#include "FuzzInput.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Reads values off the input; past its end every value is 0.
class Input {
public:
    // Keeps the pointer without copying, so the buffer must outlive the reader.
    Input(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) { }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Mostly small values, now and then one near the ends of the int range.
    int value()
    {
        // The kind byte and the small byte are read first whichever case follows, so a value costs
        // 2, 3 or 6 bytes. Past the end the kind is 0, which leads to the four-byte case and gives
        // 0.
        const std::uint8_t kind = byte();
        // The byte is taken as signed and doubled, giving even numbers from -256 to 254: 0xFF
        // becomes -2.
        const int small = static_cast<std::int8_t>(byte()) * 2;
        switch (kind % 8) {
        case 0:
            return static_cast<int>(static_cast<std::uint32_t>(byte()) << 24 | static_cast<std::uint32_t>(byte()) << 16
                | static_cast<std::uint32_t>(byte()) << 8 | byte());
        case 1:
            // Bit 3 of the kind picks the end of the range: kind 9 with a next byte of 5 gives
            // 2147483642, kind 1 with the same byte gives five above the lowest int. The lowest
            // int is spelled as a subtraction because 2147483648 doesn't fit an int literal.
            return (kind & 8) ? 2147483647 - byte() : -2147483647 - 1 + byte();
        default:
            return small;
        }
    }
    // Braces evaluate from left to right, so x is read off the input before y.
    tk::Point point() { return { value(), value() }; }
    // The four sides are read independently, so right may lie left of left and bottom above top.
    tk::Rect rect() { return { value(), value(), value(), value() }; }
    bool more() const { return m_at < m_size; }

private:
    const std::uint8_t* m_data;
    size_t m_size;
    size_t m_at { 0 };
};

// The border codes are accepted as one run from Left to BottomRight, which relies on their being
// numbered consecutively.
bool isHitCode(int code)
{
    return code == skin::hit::Client || code == skin::hit::Caption || code == skin::hit::Object
        || (code >= skin::hit::Left && code <= skin::hit::BottomRight);
}

bool nonNegative(tk::Size size)
{
    return size.width >= 0 && size.height >= 0;
}

// Compares the sides instead of subtracting them: a right side of 2147483647 less a left side of
// -1 would overflow. An empty rectangle passes.
bool nonNegative(const tk::Rect& rect)
{
    return rect.right >= rect.left && rect.bottom >= rect.top;
}

// The layered border of a layer frame made of the input's values, around the form.
void checkLayeredBorder(Input& in, const tk::Size& form)
{
    // The order of these reads decides which input bytes land in which field; moving one changes
    // what an already stored input means.
    skin::LayerFrameData frame;
    frame.leftTopPoint = in.point();
    frame.rightTopPoint = in.point();
    frame.leftBottomPoint = in.point();
    frame.rightBottomPoint = in.point();
    frame.clientRect = in.rect();
    frame.borderRect = in.rect();
    frame.hitTestRect = in.rect();
    frame.captionRect = in.rect();
    frame.hitTestLeftTopPoint = in.point();
    frame.hitTestRightTopPoint = in.point();
    frame.hitTestLeftBottomPoint = in.point();
    frame.hitTestRightBottomPoint = in.point();
    frame.hitTestSize = in.value();
    frame.alphaBlendValue = in.value();
    frame.inactiveAlphaBlendValue = in.value();
    frame.rollUpFormHeight = in.value();
    frame.leftOffset = in.value();
    frame.topOffset = in.value();
    frame.widthOffset = in.value();
    frame.heightOffset = in.value();
    // Bit 0 is the full stretch, bit 1 goes to the frame rectangle below and bit 2 allows sizing
    // in the hit test.
    const std::uint8_t flags = in.byte();
    frame.fullStretch = flags & 1;
    const tk::Size source { in.value(), in.value() };
    // Only the position is read here. Width and height are the caller's form size, which has no
    // bounds and may be negative.
    const tk::Rect formRect = tk::Rect::sized(in.value(), in.value(), form.width, form.height);
    const tk::Rect frameRect = skin::layeredFrameRect(frame, source, formRect, flags & 2);
    check(nonNegative(frameRect));
    const skin::LayeredBorderAlpha alpha = skin::layeredBorderAlpha(frame, in.value());
    check(alpha.active >= 0 && alpha.active <= 255 && alpha.inactive >= 0 && alpha.inactive <= 255);
    // Worked out once from the frame; the hit tests and the sizing steps below both use it.
    const skin::LayeredBorderMetrics metrics = skin::layeredBorderMetrics(frame);

    skin::LayeredHitInput hit;
    hit.form = formRect;
    hit.window = in.rect();
    hit.canSize = flags & 4;
    // At most eight rounds, ending early once the input is used up, since further rounds would
    // only repeat zeros.
    for (int i = 0; i < 8 && in.more(); ++i) {
        hit.side = static_cast<skin::LayeredBorderSide>(in.byte() % 4);
        hit.cursor = in.point();
        const skin::LayeredBorderHit answer = skin::layeredBorderHitTest(frame, metrics, hit);
        check(answer >= skin::LayeredBorderHit::None && answer <= skin::LayeredBorderHit::BottomRight);
    }
    skin::LayeredSizingInput sizing;
    sizing.form = formRect;
    // Minimum and maximum are read independently, so the minimum may exceed the maximum.
    sizing.minimum = { in.value(), in.value() };
    sizing.maximum = { in.value(), in.value() };
    sizing.stripSize = frame.hitTestSize;
    for (int i = 0; i < 8 && in.more(); ++i) {
        // The remainder keeps the cast within 0 to 10; it has to follow the enumeration if hit
        // values are added or removed.
        sizing.hit = static_cast<skin::LayeredBorderHit>(in.byte() % 11);
        sizing.delta = in.point();
        sizing.cursor = in.point();
        const skin::LayeredSizingStep step = skin::layeredSizingStep(metrics, sizing);
        // The bounds are held to the rule only when the step reports that it was taken.
        if (step.taken)
            check(nonNegative(step.bounds));
    }

    // A small picture cut at the same points, at a small frame size.
    skin::Bitmap picture;
    // One to 24 pixels each way, so the picture is never empty and stays cheap to fill. The cut
    // points were read without regard to it and may lie far outside.
    const int pictureWidth = 1 + in.byte() % 24;
    const int pictureHeight = 1 + in.byte() % 24;
    picture.setSize(pictureWidth, pictureHeight);
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x)
            picture.setPixel(x, y, static_cast<skin::Color>(in.byte()) * 0x01010101u);
    // Even sizes from -16 to 494: a byte of 0 gives -16, 8 gives 0 and 255 gives 494, so empty and
    // negative frames are tried too.
    const int width = in.byte() * 2 - 16;
    const int height = in.byte() * 2 - 16;
    skin::LayeredBorderImages images;
    images.build(frame, picture, width, height);
    // The same cut and size as given to the build, worked out separately so that the images can be
    // compared with it.
    const skin::LayeredBorderSizes sizes = skin::layeredBorderSizes({ pictureWidth, pictureHeight }, frame.leftTopPoint,
        frame.rightTopPoint, frame.leftBottomPoint, frame.rightBottomPoint, frame.clientRect, width, height);
    for (const auto side : { skin::LayeredBorderSide::Left, skin::LayeredBorderSide::Top, skin::LayeredBorderSide::Right,
             skin::LayeredBorderSide::Bottom }) {
        const tk::Size made = images.partSize(side);
        // Bands as wide as the frame, sides never wider than the picture.
        check(nonNegative(made) && made.width <= std::max(width, pictureWidth));
    }
    // Either the left image has the computed height or there is no left image at all.
    check(images.partSize(skin::LayeredBorderSide::Left).height == sizes.left.height
        || images.part(skin::LayeredBorderSide::Left) == nullptr);
    // The same size again makes nothing afresh.
    images.build(frame, picture, width, height);
    check(images.partsMade() == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Input in(data, size);
    skin::FormFrame frame;
    frame.leftTopPoint = in.point();
    frame.rightTopPoint = in.point();
    frame.leftBottomPoint = in.point();
    frame.rightBottomPoint = in.point();
    frame.clientRect = in.rect();
    frame.maskRectArea = in.rect();
    frame.captionRect = in.rect();
    frame.buttonsRect = in.rect();
    frame.buttonsOffset = in.value();
    frame.buttonsInLeft = in.byte() & 1;
    frame.hitTestLeftTopPoint = in.point();
    frame.hitTestRightTopPoint = in.point();
    frame.hitTestLeftBottomPoint = in.point();
    frame.hitTestRightBottomPoint = in.point();
    frame.borderWidth = in.value();
    frame.formMinWidth = in.value();
    frame.formMinHeight = in.value();
    const tk::Size picture { in.value(), in.value() };
    const tk::Size form { in.value(), in.value() };
    // One layout serves the object, mask, strip and hit test checks below, so they agree on where
    // the cut points moved.
    const skin::SkinFrameLayout layout = skin::skinFrameLayout(frame, picture, form);

    // Objects of every kind, some in the frame picture, some with a look of their own.
    std::vector<skin::SkinFrameObject> objects(in.byte() % 12);
    for (skin::SkinFrameObject& object : objects) {
        // One byte sets four things, and the kind depends on the whole of it: 101 gives kind 2,
        // command 4 (25 % 7), visible and in the picture.
        const std::uint8_t bits = in.byte();
        object.kind = static_cast<skin::SkinObjectKind>(bits % 3);
        object.frame.command = static_cast<skin::StdCommand>((bits >> 2) % 7);
        object.frame.visible = bits & 32;
        object.frame.inPicture = bits & 64;
        object.skinRect = in.rect();
        // The result is not checked; the call is made for its arithmetic alone, with sides that
        // may be reversed.
        const tk::Rect placed = skin::skinObjectRect(object.skinRect, frame, picture, layout);
        (void)placed;
    }
    const tk::Size icon { in.byte(), in.byte() };
    skin::arrangeSkinObjects(objects, frame, picture, layout, (in.byte() & 1) ? &icon : nullptr);
    for (const skin::SkinFrameObject& object : objects) {
        // A button in the row is as large as its look, never turned over.
        if (object.kind == skin::SkinObjectKind::Button && object.frame.visible && object.frame.inPicture)
            check(object.frame.rect.right >= object.frame.rect.left && object.frame.rect.bottom >= object.frame.rect.top);
    }

    // A small mask cut at the same points, and the strips of the form's size when it is small.
    skin::Bitmap mask;
    const int maskWidth = 1 + in.byte() % 24;
    const int maskHeight = 1 + in.byte() % 24;
    mask.setSize(maskWidth, maskHeight);
    for (int y = 0; y < maskHeight; ++y)
        for (int x = 0; x < maskWidth; ++x)
            mask.setPixel(x, y, (in.byte() & 1) ? 0xFF000000 : 0xFFFFFFFF);
    // These stay empty when the cut does not fit, and the point-in-mask test below then runs on
    // empty strips.
    skin::Bitmap top, left, right, bottom;
    const tk::Size formShown { form.width, form.height };
    // The 512 limit keeps the bitmaps small and is tested from above only; negative sizes go on to
    // skinCutFits. The strips are made only after it accepts the cut, because the points may lie
    // outside the small mask.
    if (form.width <= 512 && form.height <= 512
        && skin::skinCutFits(frame, frame.maskRectArea, { maskWidth, maskHeight }, layout, layout.maskRectArea,
            formShown)) {
        const skin::SkinCut cut { frame.leftTopPoint, frame.rightTopPoint, frame.leftBottomPoint, frame.rightBottomPoint,
            frame.maskRectArea };
        const skin::SkinCut newCut { layout.leftTop, layout.rightTop, layout.leftBottom, layout.rightBottom,
            layout.maskRectArea };
        skin::createMaskBorderImages({ left, top, right, bottom }, mask, cut, newCut, form.width);
    }
    // The order here is top, left, right, bottom, while the image makers above and below take
    // left, top, right, bottom. Only pointers are held, so the bitmaps must outlive the strips.
    const skin::MaskStrips strips { &top, &left, &right, &bottom };

    // The frame picture's strips at the form's size, cut at the same points as the mask.
    if (form.width <= 512 && form.height <= 512
        && skin::skinCutFits(frame, frame.clientRect, { maskWidth, maskHeight }, layout, layout.client, formShown)) {
        const skin::SkinCut cut { frame.leftTopPoint, frame.rightTopPoint, frame.leftBottomPoint, frame.rightBottomPoint,
            frame.clientRect };
        const skin::SkinCut newCut { layout.leftTop, layout.rightTop, layout.leftBottom, layout.rightBottom,
            layout.client };
        // Read only when the cut fits, so the meaning of the bytes after it depends on that
        // branch.
        const std::uint8_t stretchBits = in.byte();
        const skin::SkinStretch stretch { bool(stretchBits & 1), bool(stretchBits & 2), bool(stretchBits & 4),
            bool(stretchBits & 8), false, skin::StretchType::Full };
        skin::Bitmap pictureTop, pictureLeft, pictureRight, pictureBottom;
        // The mask bitmap stands in as the frame picture, and the resulting strips are dropped
        // unchecked.
        skin::createSkinBorderImages({ pictureLeft, pictureTop, pictureRight, pictureBottom }, mask,
            { 0, 0, maskWidth, maskHeight }, cut, newCut, form.width, form.height, stretch);
    }

    skin::SkinHitTestInput input;
    input.width = form.width;
    input.height = form.height;
    const std::uint8_t flags = in.byte();
    input.folded = flags & 1;
    input.maximized = flags & 2;
    input.canSize = flags & 4;
    input.activeObject = flags & 8;
    input.borderWidth = frame.borderWidth;
    input.inCaptionArea = [&](tk::Point p) { return frame.captionRect.contains(p); };
    // Without this bit the mask function stays unset, so the hit test is also tried without a
    // mask.
    if (flags & 16)
        input.inMask = [&](tk::Point p) { return skin::pointInSkinMask(p, layout, strips); };
    for (int i = 0; i < 16 && in.more(); ++i) {
        const tk::Point point = in.point();
        check(isHitCode(skin::skinHitTest(point, layout, input)));
        // A point in the layout's mask rectangle must count as inside even when the strips are
        // empty.
        const bool inMask = skin::pointInSkinMask(point, layout, strips);
        if (layout.maskRectArea.contains(point))
            check(inMask);
    }

    skin::SizeLimits limits { in.value(), in.value(), in.value(), in.value(), in.value(), in.value(), in.value(),
        in.value() };
    skin::FrameState state;
    // The flags byte from the hit test is used again, so some settings go together: 130 gives
    // style 4, a rolled-up state, a maximized hit test and a skinnable form, yet leaves
    // state.maximized false.
    state.style = static_cast<skin::FrameStyle>(flags % 6);
    state.minimized = flags & 32;
    state.maximized = flags & 64;
    state.rolledUp = flags & 128;
    const skin::SkinSizeInput sizes { picture, frame.clientRect, frame.formMinWidth, frame.formMinHeight,
        bool(flags & 2) };
    check(nonNegative(skin::skinMinimumSize(limits, state, sizes)));
    check(nonNegative(skin::skinMaximumSize(limits, state, sizes, { in.value(), in.value() })));

    // Unlike the strips above, these are sizes only and no bitmap is made, so the form size needs
    // no limit.
    const skin::LayeredBorderSizes border = skin::layeredBorderSizes(picture, frame.leftTopPoint, frame.rightTopPoint,
        frame.leftBottomPoint, frame.rightBottomPoint, frame.clientRect, form.width, form.height);
    check(nonNegative(border.top) && nonNegative(border.bottom) && nonNegative(border.left)
        && nonNegative(border.right) && border.bottomCut >= 0);
    // A form lower than its top band can't hold even that, so the sum is checked only from that
    // height up. With bands of 25 rows each and a height of 200 the sides get 150, and the three
    // add up to 200. The sum is 64-bit because three large ints could overflow.
    if (form.height >= border.top.height)
        check(std::int64_t(border.top.height) + border.bottom.height + border.left.height <= form.height);
    // Comes last and takes whatever input remains; if none does, its values are 0 and its loops do
    // not run.
    checkLayeredBorder(in, form);
    return 0;
}
