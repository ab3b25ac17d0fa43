// Random object descriptions (rectangles, picture indexes, glow values, commands) from an
// untrusted skin, then random mouse input, painting, hit tests and morph steps on the object
// made from them: nothing may read or write outside a picture, the morph factor stays within
// 0..1, and an object without a mask is hit everywhere.

#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/objects/AnimateObject.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/objects/FrameObjects.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/graphics/Bitmap.h"

#include "TestSkin.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace skin;

// Aborts instead of using assert, so the condition is still tested in builds with NDEBUG, and
// libFuzzer reports the input as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A cursor over the run's bytes, which it neither owns nor copies. Once they run out, reads give 0
// and the position stays at the end, so a description or step that is cut short is completed with
// zeros.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) { }
    bool empty() const { return m_at >= m_size; }
    int byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Takes up to four bytes; value starts at 0, so the bytes that are missing near the end count
    // as zero. A value with bit 30 set is kept whole, which lets through huge numbers and also
    // small negative ones such as -1. The others are reduced and keep their sign: 100 becomes 4,
    // the lowest int becomes -8.
    int int32()
    {
        std::int32_t value = 0;
        const std::size_t count = std::min<std::size_t>(4, m_size - std::min(m_at, m_size));
        std::memcpy(&value, m_data + m_at, count);
        m_at += count;
        // Small values most of the time, so that looks land within the 16 x 16 pictures.
        return (value & 0x40000000) ? value : value % 24;
    }
    // The braces fix the order of the four reads from left to right, which the arguments of a
    // plain call would not. The sides are not sorted, so a rectangle may be empty or have its
    // right side left of its left one.
    tk::Rect rect() { return { int32(), int32(), int32(), int32() }; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Loaded once and never freed: the store must outlive every run, and the bitmaps' own
// registry would go before a static store at exit.
const SkinData& testSkin()
{
    // The lambda runs on the first call; later runs in the same process get the skin already
    // loaded.
    static SkinData* const store = [] {
        auto* loaded = new SkinData;
        skin::test::loadTestSkin(*loaded);
        return loaded;
    }();
    return *store;
}

// The form's side of the objects, reduced to plain fields. The steps of a run change them, and so
// does an object through setWindowState and setRolledUp, so a command run by a click alters what
// the next paint sees. Redraw requests and the timer do nothing, as the run paints and morphs in
// its own steps.
class Host : public ObjectHost {
public:
    const SkinData* objectSkinData() const override { return &testSkin(); }
    bool formActive() const override { return active; }
    bool showsFullLayeredBorder() const override { return layered; }
    void drawSkinObject(SkinObject&) override { }
    void startMorphTimer() override { }
    void showObjectLayer(bool, tk::Point, const Bitmap& picture, const Bitmap& mask, int opacity) override
    {
        // The description's glow opacity may be any int, so this demands that the object has
        // brought it into 0..255, and has both pictures, before it shows a layer.
        check(!picture.empty() && !mask.empty() && opacity >= 0 && opacity <= 255);
    }
    bool menuHasItems(const tk::MenuItem&) const override { return true; }
    QuickButtonItems* quickButtons() override { return &items; }
    tk::Size quickImageSize() const override { return quickImage; }
    QuickButtonItems items;
    tk::Size quickImage;
    FormWindowState windowState() const override { return state; }
    void setWindowState(FormWindowState value) override { state = value; }
    bool rolledUp() const override { return rolled; }
    void setRolledUp(bool value) override { rolled = value; }
    bool showIcon() const override { return icon; }
    void drawSmallIcon(Bitmap& target, int x, int y) override { target.fillRect(tk::Rect::sized(x, y, 16, 16), 0xFF112233); }
    bool canDrawAppMenuCaption() const override { return appMenu; }
    int appMenuCaptionOffset() const override { return 20; }
    bool officeCaption() const override { return office; }

    bool active = true;
    bool layered = false;
    bool icon = false;
    bool appMenu = false;
    bool office = false;
    bool rolled = false;
    FormWindowState state = FormWindowState::Normal;
};

// Fills the fields that the kinds of description share. The order of the reads is part of the
// input format: moving a line changes what the inputs collected so far mean.
void fillObject(ObjectData& data, Input& in)
{
    data.activePictureIndex = in.int32();
    data.activeMaskPictureIndex = in.int32();
    data.skinRectInAPicture = in.byte() & 1;
    data.skinRect = in.rect();
    data.activeSkinRect = in.rect();
    data.inactiveSkinRect = in.rect();
    data.morphing = in.byte() & 1;
    // The remainder keeps the cast value within 0..6 for whatever byte comes.
    data.morphKind = static_cast<MorphKind>(in.byte() % 7);
    data.glowLayerPictureIndex = in.int32();
    data.glowLayerMaskPictureIndex = in.int32();
    data.glowLayerOffsetX = in.int32();
    data.glowLayerOffsetY = in.int32();
    data.glowLayerAlphaBlendValue = in.int32();
}

// A caption: its text, frame image, animation strip (any frame count) and divider anywhere.
std::unique_ptr<ObjectData> captionDescription(Input& in)
{
    auto data = std::make_unique<CaptionObjectData>("caption");
    fillObject(*data, in);
    for (tk::Rect* rect : { &data->textRect, &data->frameRect, &data->activeFrameRect, &data->frameTextRect,
             &data->animateSkinRect, &data->dividerRect, &data->inactiveDividerRect, &data->officeBgRect })
        *rect = in.rect();
    data->frameLeftOffset = in.int32();
    data->frameRightOffset = in.int32();
    data->frameCount = in.int32();
    data->animateInterval = in.int32();
    // One byte holds the four switches in its low bits and the alignment in its high ones. With 82
    // the bit of value 2 sets inactiveAnimation, and 82 / 16 % 3 gives alignment 2.
    const int flags = in.byte();
    data->stretchEffect = flags & 1;
    data->inactiveAnimation = flags & 2;
    data->fullFrame = flags & 4;
    data->dividerTransparent = flags & 8;
    data->alignment = static_cast<tk::Alignment>(flags / 16 % 3);
    return data;
}

// An animation: its strip of any number of frames, its pressed and restore looks anywhere.
std::unique_ptr<ObjectData> animationDescription(Input& in)
{
    auto data = std::make_unique<AnimateObjectData>("animation");
    fillObject(*data, in);
    for (tk::Rect* rect : { &data->downSkinRect, &data->restoreRect, &data->restoreActiveRect,
             &data->restoreDownRect, &data->restoreInactiveRect })
        *rect = in.rect();
    data->countFrames = in.int32();
    data->timerInterval = in.int32();
    // Two switches in the low bits, the command above them: 23 sets both, and 23 / 4 % 7 gives
    // command 5.
    const int flags = in.byte();
    data->cycle = flags & 1;
    data->buttonStyle = flags & 2;
    data->command = static_cast<StdCommand>(flags / 4 % 7);
    return data;
}

// The first byte of the input picks the kind by its remainder: 0 user object, 1 button, 2 standard
// button, 3 caption, 4 animation. A byte of 7 thus gives a standard button, and an empty input a
// user object.
std::unique_ptr<ObjectData> description(Input& in)
{
    const int kind = in.byte() % 5;
    if (kind == 3)
        return captionDescription(in);
    if (kind == 4)
        return animationDescription(in);
    if (kind == 0) {
        auto data = std::make_unique<UserObjectData>("user");
        fillObject(*data, in);
        return data;
    }
    // Both branches convert to a pointer to ButtonObjectData, the common base, so the standard
    // button's own fields need the cast below.
    auto data = kind == 1 ? std::make_unique<ButtonObjectData>("button") : std::make_unique<StdButtonObjectData>("std");
    fillObject(*data, in);
    data->downRect = in.rect();
    data->disableSkinRect = in.rect();
    if (auto* std = dynamic_cast<StdButtonObjectData*>(data.get())) {
        std->command = static_cast<StdCommand>(in.byte() % 7);
        for (tk::Rect* rect : { &std->restoreRect, &std->restoreActiveRect, &std->restoreDownRect,
                 &std->restoreInactiveRect, &std->officeRect, &std->officeActiveRect, &std->officeDownRect,
                 &std->officeInactiveRect, &std->officeRestoreRect, &std->officeRestoreActiveRect,
                 &std->officeRestoreDownRect, &std->officeRestoreInactiveRect })
            *rect = in.rect();
        LayerFrameData layer;
        // The low bit chooses between picture 0 and -1 for no picture, so that standard buttons
        // come both with and without a layered frame's picture.
        layer.pictureIndex = in.byte() & 1 ? 0 : -1;
        layer.fullBorder = true;
        std->initAlphaImages(testSkin().picturePointers(), layer);
    }
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Input in(bytes, size);
    Host host;
    // The object gets a plain pointer to the description and a reference to the host. Declared in
    // this order they are destroyed in reverse, the object first, so neither goes while it is
    // alive.
    const std::unique_ptr<ObjectData> data = description(in);
    std::unique_ptr<SkinObject> object = createSkinObject(host, data.get());
    // Each kind that description() can return has to yield an object.
    check(object != nullptr);
    const bool hasMask = object->activeMaskPicture() != nullptr;
    Bitmap frame;
    frame.setSize(48, 32);
    // A full step takes nine bytes, one for op and four each for x and y. The limit of 64 steps
    // keeps long inputs from making slow runs.
    for (int steps = 0; !in.empty() && steps < 64; ++steps) {
        const int op = in.byte();
        const int x = in.int32();
        const int y = in.int32();
        // The remainder selects the action and other parts of op serve as its arguments: 14 is a
        // press (14 % 12 is 2) with mouse button 1 (14 / 12 % 3).
        switch (op % 12) {
        case 0: object->mouseEnter(); break;
        case 1: object->mouseLeave(); break;
        case 2: object->mouseDown(x, y, static_cast<MouseButton>(op / 12 % 3)); break;
        case 3: object->mouseUp(x, y, static_cast<MouseButton>(op / 12 % 3)); break;
        case 4: object->mouseMove(x, y); break;
        // The offsets keep their sign and span -63..63, so the object may lie partly or wholly
        // outside the 48 x 32 frame.
        case 5: object->draw(frame, op & 0x80, x % 64, y % 64); break;
        case 6: object->drawAlpha(frame, x % 64, y % 64); break;
        case 7: check(object->ptInMask(x, y) || hasMask); break;
        case 8:
            object->doMorphing();
            if (auto* animation = dynamic_cast<AnimateObject*>(object.get()); animation && animation->steps())
                animation->changeFrame();
            if (auto* caption = dynamic_cast<CaptionObject*>(object.get())) {
                // An op of 20 starts the animation with false and one of 56 with true; 8 only
                // steps it, whether or not it was started.
                if (op & 16)
                    caption->startAnimation(op & 32);
                caption->stepAnimation();
            }
            break;
        // Factors beyond both ends are given on purpose: x of 3 gives about 0.43, but 14 gives 2.0
        // and -7 gives -1.0. The check after the switch demands that the object limits them.
        case 9: object->setMorphFactor(x / 7.0); break;
        case 10:
            // The four high bits are the switches: 58 (32 + 16 + 8 + 2) makes the form active and
            // layered, without icon or Office caption.
            host.active = op & 16;
            host.layered = op & 32;
            host.icon = op & 64;
            host.office = op & 128;
            break;
        case 11:
            host.appMenu = op & 16;
            host.rolled = op & 32;
            host.state = static_cast<FormWindowState>(op / 64 % 3);
            object->setEnabled(op & 128);
            // The op is odd here, since its remainder by 12 is 11, so neither size can be 0: 119
            // gives 39 by 29. The corner may be negative.
            object->setRect({ x % 64, y % 64, x % 64 + op % 40, y % 64 + op % 30 });
            // Quick buttons on a caption: none, or a few of any place and image.
            host.quickImage = { x % 20, y % 20 };
            while (host.items.count() < op % 4) {
                QuickButtonItem& item = *host.items.addItem();
                item.setGroupIndex(op % 3);
                item.setImageIndex(op % 2 - 1 + x % 3);
                item.setPosition(op & 1 ? QuickButtonPosition::Right : QuickButtonPosition::Left);
                item.setCaption(op & 2 ? "ab" : "");
            }
            break;
        }
        check(object->morphFactor() >= 0 && object->morphFactor() <= 1);
        check(frame.width() == 48 && frame.height() == 32);
    }
    return 0;
}
