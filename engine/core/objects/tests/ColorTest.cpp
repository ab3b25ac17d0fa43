/*
 * Checks conversions between packed Windows colours, float vectors and hue-saturation-value, and
 * the behaviour of Color as an owned, streamed object. CountingOwner counts the notifications that
 * reach an owner, which is how the tests tell a setter that reports from a change that stays
 * silent. Streaming goes through tk::Writer and tk::Reader, with the whole colour as one binary
 * property.
 */
#include "PropertyStreams.h"

#include "engine/core/objects/Color.h"
#include "engine/core/objects/UpdatableComponent.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace engine {
namespace {

// The inherited notifyChange() still runs after the count goes up, so the owner keeps its normal
// place in the update chain.
class CountingOwner : public UpdatableObject {
public:
    void notifyChange(tk::Persistent* sender) override
    {
        ++received;
        UpdatableObject::notifyChange(sender);
    }
    int received { 0 };
};

TEST(ColorTest, WindowsColoursToVectorsAndBack)
{
    EXPECT_EQ(colorToVector(0x0000FF, 0.5f), (Vector4f { 1, 0, 0, 0.5f }));
    EXPECT_EQ(colorToVector(0x00FF00, 1).y, 1);
    struct Case {
        Vector4f color;
        std::int32_t win;
    };
    // Red is in the lowest byte, so pure red is 0x0000FF and pure blue 0xFF0000. A component of
    // 0.5 has to give 0x80: 0.5 * 255 is 127.5, and cutting off the fraction would give 0x7F.
    const Case cases[] = {
        { { 0.5f, 0.5f, 0.5f, 1 }, 0x808080 },
        { { 1, 0, 0, 1 }, 0x0000FF },
        { { 0, 0, 1, 1 }, 0xFF0000 },
        // Out-of-range components clamp to the nearest colour instead of wrapping.
        { { 1.2f, 0, 0, 1 }, 0x0000FF },
        { { -0.5f, 2, 0, 1 }, 0x00FF00 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(vectorToColor(c.color), c.win) << c.color.x << " " << c.color.y;
    EXPECT_EQ(tk::redOf(0x123456), 0x56);
    EXPECT_EQ(tk::greenOf(0x123456), 0x34);
    EXPECT_EQ(tk::blueOf(0x123456), 0x12);
#ifdef _WIN32
    // A negative colour names a system colour through the current scheme.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // The high bit makes the value negative, and the low part is then the index of the system
    // colour.
    EXPECT_EQ(vectorToColor(colorToVector(static_cast<std::int32_t>(0x80000000 | COLOR_WINDOW), 1)),
        static_cast<std::int32_t>(window));
#endif
}

TEST(ColorTest, SystemColourVectorsHoldTheSchemeOnceRead)
{
    // Fills the table that systemColorVector() reads, so it has to come before the loop.
    initSystemColorVectors();
    for (int index = 0; index < systemColorVectorCount; ++index) {
        const Vector4f& vector = systemColorVector(index);
        EXPECT_EQ(vector, colorToVector(tk::systemColor(index), 1)) << index;
#ifdef _WIN32
        EXPECT_EQ(vectorToColor(vector), static_cast<std::int32_t>(GetSysColor(index))) << index;
#endif
    }
    // Indexes without a vector read as opaque black rather than outside the table.
    EXPECT_EQ(systemColorVector(-1), opaqueBlack);
    // The count itself is the first index past the table.
    EXPECT_EQ(systemColorVector(systemColorVectorCount), opaqueBlack);
    EXPECT_EQ(systemColorVector(243), opaqueBlack);
}

TEST(ColorTest, ComponentSettersNotifyOnlyRealChanges)
{
    CountingOwner owner;
    Color color(&owner);
    EXPECT_EQ(color.color(), opaqueBlack);
    color.setRed(0.25f);
    // The owner hears once from the colour itself and once through the updatable chain.
    EXPECT_EQ(owner.received, 2);
    // Setting the value the component already has must not reach the owner, so the count stays at
    // 2.
    color.setRed(0.25f);
    EXPECT_EQ(owner.received, 2);
    // The direct setter stores the colour without telling the owner.
    color.setDirectColor({ 1, 1, 1, 1 });
    EXPECT_EQ(owner.received, 2);
    color.setAsWinColor(0x0000FF);
    // A packed colour has no alpha of its own; the result is opaque.
    EXPECT_EQ(color.color(), (Vector4f { 1, 0, 0, 1 }));
    EXPECT_EQ(owner.received, 4);

    int events = 0;
    // Without an owner the setter still stores its value, but the change callback is not called.
    Color loose(nullptr, { 0, 0, 0, 1 }, [&events](tk::Persistent*) { ++events; });
    loose.setGreen(1);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(loose.green(), 1);
}

TEST(ColorTest, HueSaturationValue)
{
    Color color;
    // Black has no hue or saturation of its own; both are reported as 0.
    EXPECT_EQ(color.hsva(), (Vector4f { 0, 0, 0, 1 }));
    color.setColor(0, 0, 1, 1);
    EXPECT_EQ(color.hsva(), (Vector4f { 240, 1, 1, 1 }));
    color.setColor(1, 0, 1, 1);
    EXPECT_EQ(color.hsva().x, 300);

    struct Case {
        Vector4f hsva;
        Vector4f rgba;
    };
    // Hue is in degrees and wraps at 360, while saturation and value run from 0 to 1 and alpha
    // passes through. 630 - 360 = 270 lies halfway between blue (240) and magenta (300), hence red
    // 0.5 with full blue.
    const Case cases[] = {
        { { 360, 1, 1, 1 }, { 1, 0, 0, 1 } },
        { { 120, 1, 1, 1 }, { 0, 1, 0, 1 } },
        { { 0, 0, 0.5f, 0.25f }, { 0.5f, 0.5f, 0.5f, 0.25f } },
        // Negative hues wrap around: -90 degrees is 270 degrees.
        { { -90, 1, 1, 0.5f }, { 0.5f, 0, 1, 0.5f } },
        { { 630, 1, 1, 1 }, { 0.5f, 0, 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hsva.x);
        color.setHsva(c.hsva);
        EXPECT_EQ(color.color(), c.rgba);
    }

    color.setColor(0.2f, 0.2f, 0.2f, 0.7f);
    color.randomColor();
    // Only red, green and blue are drawn anew.
    EXPECT_EQ(color.alpha(), 0.7f);
    for (const float c : { color.red(), color.green(), color.blue() }) {
        EXPECT_GE(c, 0);
        EXPECT_LT(c, 1);
    }
}

TEST(ColorTest, ColorPropertyIsSixteenBytes)
{
    Color color;
    tk::MemoryStream stream;
    tk::Writer writer(stream);
    writer.writeProperties(color);
    writer.writeListEnd();
    const std::string bytes = stream.dataString();
    // The tail is three zero floats, 1.0f as 00 00 80 3F, and the zero that ends the list. The
    // explicit length 17 is needed because the text would otherwise stop at its first zero byte.
    const std::string expectedTail("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x3F\x00", 17);
    ASSERT_GE(bytes.size(), expectedTail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - expectedTail.size()), expectedTail);
    EXPECT_NE(bytes.find("Color"), std::string::npos);
    // The components must not be stored a second time as separate properties.
    EXPECT_EQ(bytes.find("Red"), std::string::npos);

    CountingOwner owner;
    Color loaded(&owner, { 1, 1, 1, 0 });
    stream.setPosition(0);
    tk::Reader reader(stream);
    reader.readProperty(loaded);
    EXPECT_EQ(loaded.color(), opaqueBlack);
    // Loading replaces the value without notifying the owner.
    EXPECT_EQ(owner.received, 0);

    // A short property is an error, never a half-copied colour.
    tk::MemoryStream shortStream;
    // Four bytes arrive where sixteen are needed; the target has to keep the colour it had before.
    test::writeBinaryProperty(shortStream, "Color", std::string_view("\x00\x00\x80\x3F", 4));
    tk::Reader shortReader(shortStream);
    EXPECT_THROW(shortReader.readProperty(loaded), tk::ReadError);
    EXPECT_EQ(loaded.color(), opaqueBlack);
}

TEST(ColorTest, AssignCopiesAndNotifies)
{
    CountingOwner owner;
    Color target(&owner);
    Color source(nullptr, { 0.1f, 0.2f, 0.3f, 0.4f });
    target.assign(source);
    EXPECT_EQ(target.color(), source.color());
    // assign() reports like a setter, with two calls. A source that is not a colour is refused
    // with ConvertError.
    EXPECT_EQ(owner.received, 2);
    EXPECT_THROW(target.assign(owner), tk::ConvertError);
}

} // namespace
} // namespace engine
