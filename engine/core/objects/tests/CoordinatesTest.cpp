/*
 * Checks how the coordinate classes treat their four floats under each CoordinatesStyle, and what
 * their owner hears about it. The style decides which setters are allowed and what happens to z
 * and w, so many tests switch it on one object and compare the whole vector. SceneObjectStandIn
 * counts the two ways an owner is told: coordinateChanged() and notifyChange(). The last tests
 * cover the text form, the binary property and the component's own stream form.
 */
#include "PropertyStreams.h"

#include "engine/core/objects/Coordinates.h"
#include "engine/core/objects/CoordinatesUpdatableComponent.h"
#include "toolkit/base/Conversions.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The two counters differ inside an update bracket, where coordinateChanged() still arrives for
// each change while notifyChange() is held back until the end.
class SceneObjectStandIn : public CoordinatesUpdatableComponent {
public:
    void coordinateChanged(CustomCoordinates*) override { ++changed; }
    void notifyChange(tk::Persistent* sender) override
    {
        ++notified;
        CoordinatesUpdatableComponent::notifyChange(sender);
    }
    int changed { 0 };
    int notified { 0 };
};

// A setter that does not match the style asserts before it stores or reports anything: after the
// refused setPoint() the vector is still zero and the owner has heard nothing. Changing the style
// on the same object then makes the call legal.
TEST(CoordinatesTest, StyleChecksGuardTheSetters)
{
    SceneObjectStandIn owner;
    Coordinates3 position(&owner, { 0, 0, 0, 0 }, CoordinatesStyle::Vector);
    try {
        position.setPoint(1, 2, 3);
        FAIL();
    } catch (const tk::AssertionFailed& e) {
        // rfind() with position 0 can match only at the start, so this tests the beginning of the
        // message and leaves the rest open.
        EXPECT_EQ(e.message().rfind("If you are getting assertions here, consider using the setVector method", 0), 0u);
    }
    EXPECT_EQ(position.asVector(), (Vector4f { 0, 0, 0, 0 }));
    EXPECT_EQ(owner.changed, 0);
    position.setStyle(CoordinatesStyle::Point);
    position.setPoint(1, 2, 3);
    EXPECT_EQ(position.asVector(), (Vector4f { 1, 2, 3, 1 }));
    EXPECT_EQ(owner.changed, 1);
    EXPECT_EQ(owner.notified, 1);
    EXPECT_THROW(position.setVector(1, 2, 3), tk::AssertionFailed);
    EXPECT_THROW(position.setPoint2D(1, 2), tk::AssertionFailed);
    // Unknown gives no rule for z and w, so both the general setter and the text form refuse to
    // work.
    position.setStyle(CoordinatesStyle::Unknown);
    EXPECT_THROW(position.setAsVector({ 1, 2, 3, 4 }), tk::AssertionFailed);
    EXPECT_THROW(position.asString(), tk::AssertionFailed);
}

TEST(CoordinatesTest, AsVectorFollowsTheStyle)
{
    struct Case {
        CoordinatesStyle style;
        Vector4f expected;
    };
    // The same input 1, 2, 3, 4 goes in each time. A point forces w to 1, a vector forces it to 0,
    // and a 2D point clears z as well.
    const Case cases[] = {
        { CoordinatesStyle::Point, { 1, 2, 3, 1 } },
        { CoordinatesStyle::Vector, { 1, 2, 3, 0 } },
        { CoordinatesStyle::Point2D, { 1, 2, 0, 0 } },
    };
    for (const Case& c : cases) {
        Coordinates4 coordinates(nullptr, {}, c.style);
        coordinates.setAsVector({ 1, 2, 3, 4 });
        EXPECT_EQ(coordinates.asVector(), c.expected);
    }
}

TEST(CoordinatesTest, ArithmeticOnPoints)
{
    Coordinates3 point(nullptr, { 1, 2, 3, 1 }, CoordinatesStyle::Point);
    point.invert();
    // invert() negates all four components, so w goes from 1 to -1 even for a point.
    EXPECT_EQ(point.asVector(), (Vector4f { -1, -2, -3, -1 }));
    point.setDirectVector({ 3, 0, 4, 1 });
    // The length covers x, y and z only: sqrt(9 + 0 + 16) = 5, with the w of 1 left out.
    // normalize() divides by it and sets w to 0.
    EXPECT_EQ(point.vectorLength(), 5);
    point.normalize();
    EXPECT_EQ(point.asVector(), (Vector4f { 0.6f, 0, 0.8f, 0 }));
    point.setDirectVector({ 1, 1, 1, 1 });
    // A three-component translation and scale() leave w alone: (1, 1, 1) becomes (2, 3, 4), then
    // (4, 6, 8), with w still 1.
    point.translate(Vector3f { 1, 2, 3 });
    point.scale(2);
    EXPECT_EQ(point.asVector(), (Vector4f { 4, 6, 8, 1 }));
    // A four-component vector reaches w too: 1 + 0.5 * 2 = 2.
    point.addScaledVector(0.5f, Vector4f { 2, 2, 2, 2 });
    EXPECT_EQ(point.asVector(), (Vector4f { 5, 7, 9, 2 }));
    point.setStyle(CoordinatesStyle::Vector);
    // The style decides the w of a zeroed value: 0 for a vector, 1 for a point.
    point.setToZero();
    EXPECT_EQ(point.asVector(), (Vector4f { 0, 0, 0, 0 }));
    point.setStyle(CoordinatesStyle::Point);
    point.setToZero();
    EXPECT_EQ(point.asVector(), (Vector4f { 0, 0, 0, 1 }));
}

TEST(CoordinatesTest, NotificationRules)
{
    SceneObjectStandIn owner;
    Coordinates3 coordinates(&owner, { 1, 2, 3, 1 }, CoordinatesStyle::Point);
    // x is 1 already, yet the setter reports; there is no comparison with the old value.
    coordinates.setX(1);
    EXPECT_EQ(owner.changed, 1);
    // The direct setter stores x without telling the owner.
    coordinates.setDirectCoordinate(0, 5);
    EXPECT_EQ(owner.changed, 1);
    // Inside a bracket the owner still follows each change, but hears one report at the end.
    coordinates.beginUpdate();
    coordinates.setY(4);
    coordinates.setZ(4);
    EXPECT_EQ(owner.changed, 3);
    EXPECT_EQ(owner.notified, 1);
    coordinates.endUpdate();
    EXPECT_EQ(owner.notified, 2);

    Coordinates3 other(nullptr, { 9, 9, 9, 9 }, CoordinatesStyle::Vector);
    // assign() copies all four components as they are, so w becomes 9 although the style is Point,
    // and the target keeps its own style.
    coordinates.assign(other);
    EXPECT_EQ(coordinates.asVector(), (Vector4f { 9, 9, 9, 9 }));
    EXPECT_EQ(coordinates.style(), CoordinatesStyle::Point);
    EXPECT_EQ(owner.changed, 4);
}

TEST(CoordinatesTest, TextForm)
{
    Coordinates3 point(nullptr, { 1, 0.5f, -2, 1 }, CoordinatesStyle::Point);
    // The expected text is built with floatToStr(), so it follows whatever decimal separator that
    // function uses. A point leaves out w, a 2D point z and w, and a vector shows all four.
    EXPECT_EQ(point.asString(), "(1; " + tk::floatToStr(0.5L) + "; -2)");
    point.setStyle(CoordinatesStyle::Point2D);
    EXPECT_EQ(point.asString(), "(1; " + tk::floatToStr(0.5L) + ")");
    point.setStyle(CoordinatesStyle::Vector);
    EXPECT_EQ(point.asString(), "(1; " + tk::floatToStr(0.5L) + "; -2; 1)");
}

TEST(CoordinatesTest, CoordinatesPropertyRoundTripsAndRejectsShortData)
{
    Coordinates3 point(nullptr, { 0, 0, 0, 1 }, CoordinatesStyle::Point);
    tk::MemoryStream stream;
    tk::Writer writer(stream);
    writer.writeProperties(point);
    writer.writeListEnd();
    const std::string bytes = stream.dataString();
    EXPECT_NE(bytes.find("Coordinates"), std::string::npos);
    // The last 17 bytes are sixteen of data and the zero that ends the list. The 14 zeros are x, y
    // and z (12 bytes) and the two low bytes of 1.0f, whose high bytes are 0x80, 0x3F.
    EXPECT_EQ(bytes.substr(bytes.size() - 17), std::string(14, '\0') + "\x80\x3F" + std::string(1, '\0'));

    Coordinates3 loaded(nullptr, { 5, 5, 5, 5 }, CoordinatesStyle::Point);
    stream.setPosition(0);
    tk::Reader reader(stream);
    reader.readProperty(loaded);
    EXPECT_EQ(loaded.asVector(), (Vector4f { 0, 0, 0, 1 }));

    tk::MemoryStream damaged;
    // Three bytes instead of sixteen: the read has to fail and leave the earlier value in place.
    test::writeBinaryProperty(damaged, "Coordinates", "\x01\x02\x03");
    tk::Reader damagedReader(damaged);
    EXPECT_THROW(damagedReader.readProperty(loaded), tk::ReadError);
    EXPECT_EQ(loaded.asVector(), (Vector4f { 0, 0, 0, 1 }));
}

TEST(CoordinatesTest, ComponentStreamForm)
{
    Coordinates4 source(nullptr, { 1, 2, 3, 4 }, CoordinatesStyle::Vector);
    tk::MemoryStream stream;
    tk::Writer writer(stream);
    source.writeToStream(writer);
    // An integer with its tag takes two bytes, the boolean one, and the four floats sixteen.
    EXPECT_EQ(stream.size(), 2 + 1 + 16);
    stream.setPosition(0);
    Coordinates4 target;
    tk::Reader reader(stream);
    target.readFromStream(reader);
    EXPECT_EQ(target.asVector(), source.asVector());

    // The integer and the boolean are intact here, but only two of the sixteen coordinate bytes
    // follow.
    tk::MemoryStream cut(std::string("\x02\x00\x09\x01\x02", 5));
    tk::Reader cutReader(cut);
    EXPECT_THROW(target.readFromStream(cutReader), tk::ReadError);
}

} // namespace
} // namespace engine
