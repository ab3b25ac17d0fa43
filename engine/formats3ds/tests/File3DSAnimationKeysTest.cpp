/*
 * Checks the animation tracks that hold 3DS keys: blending between keys, the clean-up of rotation
 * keys on loading, copying, and the stream form of a whole key list. A track is filled by loadData
 * from key headers and values of equal number, then apply writes its result for one frame into a
 * File3DSAnimationData. Position and rotation tracks act on its modelMatrix, while others set
 * plain fields such as roll or hotSpot. The key list owns its tracks, and writes a tag for each so
 * that the right class can be created on reading.
 */
#include "engine/formats3ds/import/File3DSAnimationKeyList.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/BinaryWriter.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include "MathExpectations.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Only the time is set; the flags and ease values keep their defaults, which the stream test then
// overrides for one key.
std::vector<KeyHeader3DS> keysAt(std::initializer_list<int> frames)
{
    std::vector<KeyHeader3DS> keys;
    for (int frame : frames)
        keys.push_back({ .time = frame });
    return keys;
}

// Starts from fresh data on each call, so the matrix holds this track's effect alone; the moved
// position is in the row w.
Vector3f positionAt(const File3DSAnimationKeys& keys, double frame)
{
    File3DSAnimationData data;
    keys.apply(data, frame);
    return data.modelMatrix.w.xyz();
}

// The point (1, 0, 0) turned by the track at the frame.
Vector3f turnedXAt(const File3DSRotationAnimationKeys& keys, double frame)
{
    File3DSAnimationData data;
    keys.apply(data, frame);
    return transformPoint(Vector3f { 1, 0, 0 }, data.modelMatrix);
}

// The point (1, 0, 0) turned by `degrees` about the axis, the way every rotation key turns.
Vector3f expectedTurn(const Vector3f& axis, float degrees)
{
    return transformPoint(Vector3f { 1, 0, 0 }, createAxisAngleRotationMatrix(axis, degrees * pi / 180));
}

TEST(File3DSAnimationKeys, PositionsBlendLinearlyAndHoldOutsideTheKeys)
{
    File3DSPositionAnimationKeys single;
    const std::vector<Point3DS> value { { 4, 5, 6 } };
    single.loadData(keysAt({ 10 }), value);
    // One key holds at all times: before, on and after its frame.
    for (double frame : { 0.0, 10.0, 100.0 })
        EXPECT_TRUE(isNear(positionAt(single, frame), Vector3f { 4, 5, 6 })) << frame;

    File3DSPositionAnimationKeys two;
    const std::vector<Point3DS> values { { 0, 0, 0 }, { 10, 0, 0 } };
    two.loadData(keysAt({ 0, 10 }), values);
    // Frame 7.5 is three quarters of the way from 0 to 10, so x is 7.5. Frames -5 and 20 take the
    // nearest key's value without extending the line.
    const struct {
        double frame;
        Vector3f position;
    } cases[] = { { -5, { 0, 0, 0 } }, { 5, { 5, 0, 0 } }, { 7.5, { 7.5f, 0, 0 } }, { 20, { 10, 0, 0 } } };
    for (const auto& c : cases)
        EXPECT_TRUE(isNear(positionAt(two, c.frame), c.position)) << c.frame;
}

TEST(File3DSAnimationKeys, RotationKeysAddTheirWholeTurnOncePassed)
{
    File3DSRotationAnimationKeys keys;
    // The angle comes first, then the axis. Turns add up: frame 0 already has the first 90
    // degrees, frame 5 adds half of the second for 90 + 45 = 135, and from frame 10 on the sum
    // stays at 180.
    const std::vector<RotKey3DS> quarter { { pi / 2, 0, 0, 1 }, { pi / 2, 0, 0, 1 } };
    keys.loadData(keysAt({ 0, 10 }), quarter);
    const struct {
        double frame;
        float degrees;
    } cases[] = { { 0, 90 }, { 5, 135 }, { 10, 180 }, { 40, 180 } };
    for (const auto& c : cases)
        EXPECT_TRUE(isNear(turnedXAt(keys, c.frame), expectedTurn({ 0, 0, 1 }, c.degrees), 1e-5f)) << c.frame;
}

TEST(File3DSAnimationKeys, RotationKeysLoadWithATurnableAxisAndAHalfTurnAtMost)
{
    File3DSRotationAnimationKeys keys;
    // The first key has no axis and the second turns by more than 180 degrees; loadData changes
    // both before storing them.
    const std::vector<RotKey3DS> values { { pi / 2, 0, 0, 0 }, { 3 * pi / 2, 0, 0, 1 } };
    keys.loadData(keysAt({ 0, 10 }), values);
    ASSERT_EQ(keys.values().size(), 2u);
    // No axis turns about X.
    EXPECT_EQ(keys.values()[0].x, 1);
    // 270 degrees about +Z is 90 degrees about -Z.
    EXPECT_NEAR(keys.values()[1].angle, pi / 2, 1e-6f);
    // Only the sign of the axis changes, so an exact comparison holds. The angle is the result of
    // a subtraction and needs a tolerance.
    EXPECT_EQ(keys.values()[1].z, -1);
    EXPECT_TRUE(isNear(turnedXAt(keys, 0), expectedTurn({ 1, 0, 0 }, 90), 1e-5f));
}

TEST(File3DSAnimationKeys, TracksWithoutKeysAndFramesThatAreNoNumberChangeNothingOrHoldTheLastKey)
{
    File3DSScaleAnimationKeys empty;
    File3DSAnimationData data;
    data.color = { 1, 2, 3, 4 };
    empty.apply(data, 5);
    // A track without keys leaves the matrix as it was, so it can be applied along with others.
    EXPECT_EQ(data.modelMatrix, Matrix4f::identity());

    File3DSRollAnimationKeys roll;
    const std::vector<float> rolls { 1, 3 };
    roll.loadData(keysAt({ 0, 10 }), rolls);
    // NaN compares false with every key time, so it lies neither before, between nor after keys.
    // The result must be the last value, 3, and not a NaN blend.
    roll.apply(data, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(data.roll, 3);
}

TEST(File3DSAnimationKeys, AssignCopiesTracksOfItsOwnClassOnly)
{
    File3DSColorAnimationKeys color;
    const std::vector<Color3DS> colors { { 1, 0, 0 } };
    color.loadData(keysAt({ 3 }), colors);
    File3DSColorAnimationKeys copy;
    copy.assign(color);
    ASSERT_EQ(copy.keyCount(), 1);
    EXPECT_EQ(copy.keys()[0].time, 3);
    EXPECT_EQ(copy.values(), color.values());

    File3DSPositionAnimationKeys position;
    EXPECT_THROW(position.assign(color), tk::InvalidCast);
    // The refused assign left the target as it was, without the other track's keys.
    EXPECT_EQ(position.keyCount(), 0);
}

TEST(File3DSAnimationKeys, KeyListStreamKeepsEveryTrackAndRejectsUnknownTags)
{
    File3DSAnimationKeyList list;
    auto position = std::make_unique<File3DSPositionAnimationKeys>();
    const std::vector<Point3DS> points { { 1, 2, 3 }, { 4, 5, 6 } };
    std::vector<KeyHeader3DS> keys = keysAt({ 0, 8 });
    // These values differ from the defaults, so that a stream which dropped the ease value would
    // be noticed on reading.
    keys[1].rFlags = 0x18;
    keys[1].easeTo = 0.5f;
    position->loadData(keys, points);
    list.addKeys(std::move(position));
    auto hot = std::make_unique<File3DSLightHotSpotAnimationKeys>();
    const std::vector<float> spots { 30 };
    hot->loadData(keysAt({ 2 }), spots);
    list.addKeys(std::move(hot));
    list.addKeys(std::make_unique<File3DSRotationAnimationKeys>());
    // A null track is not added, while the empty rotation track before it is. Four calls therefore
    // give a count of 3.
    list.addKeys(nullptr);

    tk::MemoryStream stream;
    BinaryWriter writer(stream);
    list.writeToFiler(writer);
    // Writing left the position at the end, so it has to go back to the start before reading.
    stream.setPosition(0);
    BinaryReader reader(stream);
    File3DSAnimationKeyList read;
    read.readFromFiler(reader);
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read.keys(0).streamTag(), 2);
    EXPECT_EQ(read.keys(1).streamTag(), 6);
    EXPECT_EQ(read.keys(2).keyCount(), 0);
    EXPECT_EQ(read.keys(0).keys()[1].easeTo, 0.5f);
    File3DSAnimationData data;
    // Frame 4 is halfway between keys 0 and 8, so x is (1 + 4) / 2 = 2.5. The easeTo of 0.5 does
    // not bend this blend.
    read.applyKeys(data, 4);
    EXPECT_TRUE(isNear(data.modelMatrix.w.xyz(), Vector3f { 2.5f, 3.5f, 4.5f }));
    EXPECT_EQ(data.hotSpot, 30);

    // The tag of the first track, right after the count, replaced by one no class has.
    tk::MemoryStream countOnly;
    // Writes a count alone to measure how many bytes it takes, so the tag's offset does not rest
    // on a number written into the test.
    BinaryWriter(countOnly).writeInteger(3);
    std::string bytes = stream.dataString();
    const std::size_t tagOffset = countOnly.dataString().size();
    // Makes sure that the byte is the position track's tag before it is replaced; if the layout
    // changed, the test would otherwise damage something else.
    ASSERT_EQ(bytes[tagOffset], 2);
    bytes[tagOffset] = 9;
    tk::MemoryStream damaged(bytes);
    BinaryReader damagedReader(damaged);
    try {
        read.readFromFiler(damagedReader);
        FAIL() << "an unknown tag was read";
    } catch (const tk::ReadError& error) {
        // Searches for the text within the message, because what() may hold more than this.
        EXPECT_NE(std::string(error.what()).find("Error: Unknown type!"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace engine
