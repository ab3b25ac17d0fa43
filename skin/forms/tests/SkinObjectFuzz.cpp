// Random object descriptions (rectangles, picture indexes, glow values, commands) from an
// untrusted skin, then random mouse input, painting, hit tests and morph steps on the object
// made from them: nothing may read or write outside a picture, the morph factor stays within
// 0..1, and an object without a mask is hit everywhere.

#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/CaptionButton.h"
#include "skin/forms/FrameObjects.h"
#include "skin/graphics/Bitmap.h"

#include "TestSkin.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace skin;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) { }
    bool empty() const { return m_at >= m_size; }
    int byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int int32()
    {
        std::int32_t value = 0;
        const std::size_t count = std::min<std::size_t>(4, m_size - std::min(m_at, m_size));
        std::memcpy(&value, m_data + m_at, count);
        m_at += count;
        // Small values most of the time, so that looks land within the 16 x 16 pictures.
        return (value & 0x40000000) ? value : value % 24;
    }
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
    static SkinData* const store = [] {
        auto* loaded = new SkinData;
        tk::MemIniFile ini;
        skintest::MemorySkinFiles files;
        skintest::makeTestSkin(ini, files);
        loaded->setMessageSink([](unsigned) {});
        check(loaded->loadFromIni(ini, "", files));
        return loaded;
    }();
    return *store;
}

class Host : public ObjectHost {
public:
    const SkinData* objectSkinData() const override { return &testSkin(); }
    bool formActive() const override { return active; }
    bool showsFullLayeredBorder() const override { return layered; }
    void drawSkinObject(SkinObject&) override { }
    void startMorphTimer() override { }
    void showObjectLayer(bool, tk::Point, const Bitmap& picture, const Bitmap& mask, int opacity) override
    {
        check(!picture.empty() && !mask.empty() && opacity >= 0 && opacity <= 255);
    }
    bool menuHasItems(const tk::MenuItem&) const override { return true; }
    FormWindowState windowState() const override { return state; }
    void setWindowState(FormWindowState value) override { state = value; }
    bool rolledUp() const override { return rolled; }
    void setRolledUp(bool value) override { rolled = value; }
    bool showIcon() const override { return icon; }
    void drawSmallIcon(Bitmap& target, int x, int y) override { target.fillRect({ x, y, x + 16, y + 16 }, 0xFF112233); }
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

void fillObject(ObjectData& data, Input& in)
{
    data.activePictureIndex = in.int32();
    data.activeMaskPictureIndex = in.int32();
    data.skinRectInAPicture = in.byte() & 1;
    data.skinRect = in.rect();
    data.activeSkinRect = in.rect();
    data.inactiveSkinRect = in.rect();
    data.morphing = in.byte() & 1;
    data.morphKind = static_cast<MorphKind>(in.byte() % 7);
    data.glowLayerPictureIndex = in.int32();
    data.glowLayerMaskPictureIndex = in.int32();
    data.glowLayerOffsetX = in.int32();
    data.glowLayerOffsetY = in.int32();
    data.glowLayerAlphaBlendValue = in.int32();
}

std::unique_ptr<ObjectData> description(Input& in)
{
    const int kind = in.byte() % 3;
    if (kind == 0) {
        auto data = std::make_unique<UserObjectData>("user");
        fillObject(*data, in);
        return data;
    }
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
    const std::unique_ptr<ObjectData> data = description(in);
    std::unique_ptr<SkinObject> object = createSkinObject(host, data.get());
    check(object != nullptr);
    const bool hasMask = object->activeMaskPicture() != nullptr;
    Bitmap frame;
    frame.setSize(48, 32);
    for (int steps = 0; !in.empty() && steps < 64; ++steps) {
        const int op = in.byte();
        const int x = in.int32();
        const int y = in.int32();
        switch (op % 12) {
        case 0: object->mouseEnter(); break;
        case 1: object->mouseLeave(); break;
        case 2: object->mouseDown(x, y, static_cast<MouseButton>(op / 12 % 3)); break;
        case 3: object->mouseUp(x, y, static_cast<MouseButton>(op / 12 % 3)); break;
        case 4: object->mouseMove(x, y); break;
        case 5: object->draw(frame, op & 0x80, x % 64, y % 64); break;
        case 6: object->drawAlpha(frame, x % 64, y % 64); break;
        case 7: check(object->ptInMask(x, y) || hasMask); break;
        case 8: object->doMorphing(); break;
        case 9: object->setMorphFactor(x / 7.0); break;
        case 10:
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
            object->setRect({ x % 64, y % 64, x % 64 + op % 40, y % 64 + op % 30 });
            break;
        }
        check(object->morphFactor() >= 0 && object->morphFactor() <= 1);
        check(frame.width() == 48 && frame.height() == 32);
    }
    return 0;
}
