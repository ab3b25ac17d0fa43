/*
 * Turns the key records of a 3DS file into tracks and evaluates them at a frame. Each loadData()
 * converts the file's values and stores them beside their key headers, one value per header.
 * locateFrame() finds the keys around a frame, interpolate() blends their values, and apply()
 * works the result into a shared transform record. Rotation goes its own way and multiplies up the
 * turns of the keys passed. Filing writes the headers first, then the values.
 */
#include "engine/formats3ds/import/File3DSAnimationKeys.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace {

// Four bytes of time, two of flags, two that no field fills (written as 0), then five singles: 4 +
// 2 + 2 + 20 = 28.
constexpr std::size_t keyHeaderBytes = 28;

std::array<std::uint8_t, keyHeaderBytes> keyHeaderImage(const KeyHeader3DS& key)
{
    std::array<std::uint8_t, keyHeaderBytes> bytes {};
    std::memcpy(&bytes[0], &key.time, 4);
    std::memcpy(&bytes[4], &key.rFlags, 2);
    const float splines[] = { key.tension, key.continuity, key.bias, key.easeTo, key.easeFrom };
    std::memcpy(&bytes[8], splines, sizeof(splines));
    return bytes;
}

KeyHeader3DS keyHeaderFromImage(const std::array<std::uint8_t, keyHeaderBytes>& bytes)
{
    KeyHeader3DS key;
    std::memcpy(&key.time, &bytes[0], 4);
    std::memcpy(&key.rFlags, &bytes[4], 2);
    float splines[5];
    std::memcpy(splines, &bytes[8], sizeof(splines));
    key.tension = splines[0];
    key.continuity = splines[1];
    key.bias = splines[2];
    key.easeTo = splines[3];
    key.easeFrom = splines[4];
    return key;
}

// The sine and cosine of pi/2 taken as a single, as the quarter turn of Z-up data is computed.
struct QuarterTurn {
    float sine;
    float cosine;
};

// The single nearest pi/2 lies slightly above it, so the cosine comes out near -4.4e-8 instead of
// 0, and turned points carry that small remainder.
QuarterTurn quarterTurn()
{
    const float halfPi = static_cast<float>(std::numbers::pi / 2);
    return { static_cast<float>(std::sin(static_cast<double>(halfPi))),
        static_cast<float>(std::cos(static_cast<double>(halfPi))) };
}

// The angle brought into -pi..pi.
float wrappedAngle(float angle)
{
    const double turn = 2 * std::numbers::pi;
    // fmod keeps the sign and leaves less than one turn, so one correction is enough: 3 pi/2
    // becomes -pi/2, and -3 pi/2 becomes pi/2.
    double wrapped = std::fmod(static_cast<double>(angle), turn);
    if (wrapped > std::numbers::pi)
        wrapped -= turn;
    else if (wrapped < -std::numbers::pi)
        wrapped += turn;
    return static_cast<float>(wrapped);
}

// A turned point when the file's Z-up data is to be turned, else the point as it is.
Vector3f loadedPoint(const Point3DS& point)
{
    const Vector3f value = vectorOf(point);
    return import3DSOptions().convertZUpToYUp ? turnZUpToYUp(value) : value;
}

template <class Keys>
const tk::ClassInfo& keysClassInfo(const char* name)
{
    static const tk::ClassInfo info(name, &File3DSAnimationKeys::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new Keys; });
    return info;
}

} // namespace

// Up moves from Z to Y: (0, 0, 1) becomes about (0, 1, 0), and (0, 1, 0) becomes about (0, 0, -1).
Vector3f turnZUpToYUp(const Vector3f& point)
{
    const QuarterTurn turn = quarterTurn();
    return { point.x, turn.cosine * point.y + turn.sine * point.z, turn.cosine * point.z - turn.sine * point.y };
}

// --- File3DSAnimationKeys ---

const tk::ClassInfo& File3DSAnimationKeys::staticClassInfo()
{
    static const tk::ClassInfo info("TGLFile3DSAnimationKeys", &PersistentObject::staticClassInfo(), {});
    return info;
}

void File3DSAnimationKeys::setKeys(std::span<const KeyHeader3DS> keys, std::size_t count)
{
    m_keys.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count));
}

// Finds the first key later than the frame, which needs key times in rising order. With keys at 0,
// 10 and 30, frame 15 gives index 2 and factor 5 / 20 = 0.25; frame -5 gives index 0, and frame 40
// is brought back to index 2, both with factor 1. Fewer than two keys give index 0 and factor 1.
File3DSAnimationKeys::FrameLocation File3DSAnimationKeys::locateFrame(double frame) const
{
    FrameLocation location;
    const int count = keyCount();
    if (count < 2)
        return location;
    const auto time = [&](int i) { return m_keys[static_cast<std::size_t>(i)].time; };
    // A frame that is not a number passes every key.
    while (location.index < count && !(frame < time(location.index)))
        ++location.index;
    if (location.index < count && location.index >= 1) {
        // The key before is not later than the frame and this one is, so the span is above 0 even
        // when keys share a time. Taken in 64 bits, the difference of far-apart times cannot
        // overflow.
        const std::int64_t span = std::int64_t { time(location.index) } - time(location.index - 1);
        location.factor = static_cast<float>((frame - time(location.index - 1)) / static_cast<double>(span));
    }
    if (location.index == count)
        location.index = count - 1;
    return location;
}

void File3DSAnimationKeys::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const File3DSAnimationKeys*>(&source);
    if (!other) {
        PersistentObject::assign(source);
        return;
    }
    // The exact class must match: scale and position tracks both hold vectors, yet neither takes
    // the other's. copyValues() casts without a check and relies on this.
    if (typeid(*other) != typeid(*this))
        throw tk::InvalidCast();
    m_keys = other->m_keys;
    copyValues(*other);
}

void File3DSAnimationKeys::writeToFiler(VirtualWriter& writer) const
{
    writer.writeInteger(keyCount());
    if (m_keys.empty())
        return;
    for (const KeyHeader3DS& key : m_keys) {
        const auto bytes = keyHeaderImage(key);
        writer.write(bytes.data(), bytes.size());
    }
    writeValues(writer);
}

void File3DSAnimationKeys::readFromFiler(VirtualReader& reader)
{
    const int stored = reader.readInteger();
    const std::size_t count = stored > 0 ? reader.checkedCount(stored, keyHeaderBytes) : 0;
    std::vector<KeyHeader3DS> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::array<std::uint8_t, keyHeaderBytes> bytes;
        reader.read(bytes.data(), bytes.size());
        keys.push_back(keyHeaderFromImage(bytes));
    }
    // The headers are stored only after the values were read, so an exception on the way leaves
    // the old track whole. A count of 0 or less still comes here, so that the old values go as
    // well.
    readValues(reader, count);
    m_keys = std::move(keys);
}

// --- File3DSValueKeys ---

template <class Value>
Value File3DSValueKeys<Value>::interpolate(double frame) const
{
    if constexpr (std::is_same_v<Value, RotKey3DS>) {
        // Rotations are composed, never blended as values (see rotationAt()).
        return {};
    } else {
        // Before the first key, and with a single key, index 0 and factor 1 give the first value,
        // and the empty value standing in for the key before drops out. Between keys at 0 and 10
        // with values 2 and 6, frame 5 gives 2 + (6 - 2) * 0.5 = 4.
        const FrameLocation location = locateFrame(frame);
        const auto count = static_cast<int>(m_values.size());
        const Value before = location.index >= 1 && location.index - 1 < count
            ? m_values[static_cast<std::size_t>(location.index - 1)]
            : Value {};
        const Value after = location.index < count ? m_values[static_cast<std::size_t>(location.index)] : Value {};
        return before + (after - before) * location.factor;
    }
}

template <class Value>
void File3DSValueKeys<Value>::writeValues(VirtualWriter& writer) const
{
    writer.write(m_values.data(), m_values.size() * sizeof(Value));
}

template <class Value>
void File3DSValueKeys<Value>::readValues(VirtualReader& reader, std::size_t count)
{
    std::vector<Value> values(reader.checkedCount(static_cast<std::int64_t>(count), sizeof(Value)));
    reader.read(values.data(), values.size() * sizeof(Value));
    m_values = std::move(values);
}

template class File3DSValueKeys<Vector3f>;
template class File3DSValueKeys<float>;
template class File3DSValueKeys<RotKey3DS>;

// --- The tracks ---

const tk::ClassInfo& File3DSScaleAnimationKeys::staticClassInfo()
{
    return keysClassInfo<File3DSScaleAnimationKeys>("TGLFile3DSScaleAnimationKeys");
}

void File3DSScaleAnimationKeys::loadData(std::span<const KeyHeader3DS> keys, std::span<const Point3DS> values)
{
    load(keys, values, [](const Point3DS& point) {
        if (!import3DSOptions().convertZUpToYUp)
            return vectorOf(point);
        // The turn would flip the sign of one axis, so only sizes are taken from it: (1, 2, 3)
        // becomes (1, 3, 2). One negative component makes all three negative: (1, -2, 3) becomes
        // (-1, -3, -2).
        const float sign = point.x >= 0 && point.y >= 0 && point.z >= 0 ? 1.0f : -1.0f;
        const Vector3f turned = turnZUpToYUp(vectorOf(point));
        return Vector3f { sign * std::fabs(turned.x), sign * std::fabs(turned.y), sign * std::fabs(turned.z) };
    });
}

void File3DSScaleAnimationKeys::apply(File3DSAnimationData& data, double frame) const
{
    // Without a key, interpolate() would give an empty value, not a scale of 1, and flatten the
    // matrix.
    if (keyCount() == 0)
        return;
    data.modelMatrix = multiplyMatrices(data.modelMatrix, createScaleMatrix(interpolate(frame)));
}

const tk::ClassInfo& File3DSRotationAnimationKeys::staticClassInfo()
{
    return keysClassInfo<File3DSRotationAnimationKeys>("TGLFile3DSRotationAnimationKeys");
}

void File3DSRotationAnimationKeys::loadData(std::span<const KeyHeader3DS> keys, std::span<const RotKey3DS> values)
{
    load(keys, values, [](RotKey3DS key) {
        if (key.x == 0 && key.y == 0 && key.z == 0)
            key.x = 1;
        // The negated test also catches an angle that is not a number. A turn of 3 pi/2 about Z
        // becomes pi/2 about -Z, the same orientation by the shorter way.
        if (!(key.angle <= std::numbers::pi_v<float>)) {
            key.angle = 2 * std::numbers::pi_v<float> - key.angle;
            key = { key.angle, -key.x, -key.y, -key.z };
        }
        if (import3DSOptions().convertZUpToYUp) {
            const Vector3f axis = turnZUpToYUp({ key.x, key.y, key.z });
            key = { key.angle, axis.x, axis.y, axis.z };
        }
        return key;
    });
}

// With keys at 0, 10 and 20 that turn 0, 90 and 90 degrees about one axis, frame 15 gives 0 + 90
// from the keys passed and half of the last 90, so 135 degrees.
Matrix4f File3DSRotationAnimationKeys::rotationAt(double frame) const
{
    Matrix4f rotation = Matrix4f::identity();
    const int count = keyCount();
    const auto time = [&](int i) { return keys()[static_cast<std::size_t>(i)].time; };
    const auto turnOf = [&](int i, float share) {
        const RotKey3DS& key = m_values[static_cast<std::size_t>(i)];
        return createAxisAngleRotationMatrix({ key.x, key.y, key.z }, share);
    };
    for (int k = 0; k < count && !(frame < time(k)); ++k)
        rotation = multiplyMatrices(rotation, turnOf(k, m_values[static_cast<std::size_t>(k)].angle));
    const FrameLocation location = locateFrame(frame);
    const int i = location.index;
    // At or after the last key, locateFrame() still returns that key, whose whole turn the loop
    // has added, so the test against its time keeps it from being counted twice. The share is
    // wrapped because loadData() leaves angles below -pi: -3 pi/2 is approached as pi/2 and ends
    // in the same orientation.
    if (i < count && frame < time(i) && i >= 1 && !(frame <= time(i - 1)))
        rotation = multiplyMatrices(rotation,
            turnOf(i, location.factor * wrappedAngle(m_values[static_cast<std::size_t>(i)].angle)));
    return rotation;
}

void File3DSRotationAnimationKeys::apply(File3DSAnimationData& data, double frame) const
{
    if (keyCount() == 0)
        return;
    data.modelMatrix = multiplyMatrices(data.modelMatrix, rotationAt(frame));
}

const tk::ClassInfo& File3DSPositionAnimationKeys::staticClassInfo()
{
    return keysClassInfo<File3DSPositionAnimationKeys>("TGLFile3DSPositionAnimationKeys");
}

void File3DSPositionAnimationKeys::loadData(std::span<const KeyHeader3DS> keys, std::span<const Point3DS> values)
{
    load(keys, values, loadedPoint);
}

void File3DSPositionAnimationKeys::apply(File3DSAnimationData& data, double frame) const
{
    if (keyCount() == 0)
        return;
    const Vector3f position = interpolate(frame);
    // Only the translation changes; the 0 leaves the fourth component as it is.
    data.modelMatrix.w = data.modelMatrix.w + Vector4f { position.x, position.y, position.z, 0 };
}

const tk::ClassInfo& File3DSColorAnimationKeys::staticClassInfo()
{
    return keysClassInfo<File3DSColorAnimationKeys>("TGLFile3DSColorAnimationKeys");
}

void File3DSColorAnimationKeys::loadData(std::span<const KeyHeader3DS> keys, std::span<const Color3DS> values)
{
    load(keys, values, [](const Color3DS& color) { return Vector3f { color.r, color.g, color.b }; });
}

void File3DSColorAnimationKeys::apply(File3DSAnimationData& data, double frame) const
{
    if (keyCount() == 0)
        return;
    const Vector3f color = interpolate(frame);
    data.color = data.color + Vector4f { color.x, color.y, color.z, 0 };
}

const tk::ClassInfo& File3DSTargetPositionAnimationKeys::staticClassInfo()
{
    return keysClassInfo<File3DSTargetPositionAnimationKeys>("TTGLFile3DSPositionAnimationKeys");
}

void File3DSTargetPositionAnimationKeys::loadData(std::span<const KeyHeader3DS> keys, std::span<const Point3DS> values)
{
    load(keys, values, loadedPoint);
}

void File3DSTargetPositionAnimationKeys::apply(File3DSAnimationData& data, double frame) const
{
    if (keyCount() == 0)
        return;
    data.targetPos = data.targetPos + interpolate(frame);
}

void File3DSSingleValueKeys::loadData(std::span<const KeyHeader3DS> keys, std::span<const float> values)
{
    load(keys, values, [](float value) { return value; });
}

void File3DSSingleValueKeys::apply(File3DSAnimationData& data, double frame) const
{
    // The derived class picks the field. The value is added to what the field holds, so the record
    // must start fresh for each frame.
    if (keyCount() > 0)
        field(data) += interpolate(frame);
}

const tk::ClassInfo& File3DSSpotLightCutOffAnimationKeys::staticClassInfo()
{
    return keysClassInfo<File3DSSpotLightCutOffAnimationKeys>("TGLFile3DSSpotLightCutOffAnimationKeys");
}

const tk::ClassInfo& File3DSLightHotSpotAnimationKeys::staticClassInfo()
{
    return keysClassInfo<File3DSLightHotSpotAnimationKeys>("TGLFile3DSLightHotSpotAnimationKeys");
}

const tk::ClassInfo& File3DSRollAnimationKeys::staticClassInfo()
{
    return keysClassInfo<File3DSRollAnimationKeys>("TGLFile3DSRollAnimationKeys");
}

// Each number equals the streamTag() of the class it makes. The tags lie in stored streams, so a
// class keeps its number, and a new class needs a case here as well.
std::unique_ptr<File3DSAnimationKeys> createAnimationKeysOfTag(int tag)
{
    switch (tag) {
    case 0: return std::make_unique<File3DSScaleAnimationKeys>();
    case 1: return std::make_unique<File3DSRotationAnimationKeys>();
    case 2: return std::make_unique<File3DSPositionAnimationKeys>();
    case 3: return std::make_unique<File3DSColorAnimationKeys>();
    case 4: return std::make_unique<File3DSTargetPositionAnimationKeys>();
    case 5: return std::make_unique<File3DSSpotLightCutOffAnimationKeys>();
    case 6: return std::make_unique<File3DSLightHotSpotAnimationKeys>();
    case 7: return std::make_unique<File3DSRollAnimationKeys>();
    default: return nullptr;
    }
}

} // namespace engine
