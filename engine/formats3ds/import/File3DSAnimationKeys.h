#pragma once
// The key-framer tracks of a loaded 3DS object: one class per kind of track (scale,
// rotation, position, colour, target position, spot cut-off, hot spot, roll), each holding a
// key header and a value per key, and adding its value at a frame to the object's transform
// record. Values between keys are blended linearly; before the first key a track gives its
// first value, after the last its last. Rotation keys are relative: every key passed adds its
// whole turn, and the key being approached adds its share.
//
// Stream form (no archive version): the key count, then, when above 0, 28 bytes per key
// header and the values as raw little-endian singles (12 bytes per vector, 16 per rotation,
// 4 per single).

#include "engine/core/math/Matrix.h"
#include "engine/core/objects/PersistentObject.h"
#include "engine/formats3ds/reader/Records3DS.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// The transform a 3DS object's tracks act on.
struct File3DSAnimationData {
    Matrix4f modelMatrix { Matrix4f::identity() };
    Vector4f color;
    Vector3f targetPos;
    float spotLightCutOff { 0 };
    float hotSpot { 0 };
    float roll { 0 };
};

static_assert(isPackedRecord<File3DSAnimationData> && sizeof(File3DSAnimationData) == 104);

class File3DSAnimationKeys : public PersistentObject {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int keyCount() const { return static_cast<int>(m_keys.size()); }
    const std::vector<KeyHeader3DS>& keys() const { return m_keys; }

    // The tag that names the track's class in a key list's stream (0 to 7).
    virtual std::uint8_t streamTag() const = 0;
    // Adds the track's value at the frame to `data`; nothing when the track has no key.
    virtual void apply(File3DSAnimationData& data, double frame) const = 0;

    // From a track of the same class: keys and values; from a track of another class: an
    // invalid type cast (nothing changes).
    void assign(const tk::Persistent& source) override;
    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    // Where a frame lies among the keys: the key index approached and the share of the way
    // to it from the key before.
    struct FrameLocation {
        int index { 0 };
        float factor { 1 };
    };
    FrameLocation locateFrame(double frame) const;
    // The headers of the first `count` keys.
    void setKeys(std::span<const KeyHeader3DS> keys, std::size_t count);

    virtual void copyValues(const File3DSAnimationKeys& source) = 0;
    virtual void writeValues(VirtualWriter& writer) const = 0;
    virtual void readValues(VirtualReader& reader, std::size_t count) = 0;

private:
    std::vector<KeyHeader3DS> m_keys;
};

// A track whose values are records of `Value`.
template <class Value>
class File3DSValueKeys : public File3DSAnimationKeys {
public:
    const std::vector<Value>& values() const { return m_values; }

protected:
    // The value at the frame, blended between the keys around it.
    Value interpolate(double frame) const;
    // Takes the keys that have a value, each value converted.
    template <class Source, class Convert>
    void load(std::span<const KeyHeader3DS> keys, std::span<const Source> values, Convert convert)
    {
        const std::size_t count = std::min(keys.size(), values.size());
        setKeys(keys, count);
        m_values.clear();
        m_values.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            m_values.push_back(convert(values[i]));
    }

    void copyValues(const File3DSAnimationKeys& source) override
    {
        m_values = static_cast<const File3DSValueKeys&>(source).m_values;
    }
    void writeValues(VirtualWriter& writer) const override;
    void readValues(VirtualReader& reader, std::size_t count) override;

    std::vector<Value> m_values;
};

// The vector tracks: position, scale, colour and target position.
class File3DSScaleAnimationKeys : public File3DSValueKeys<Vector3f> {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::uint8_t streamTag() const override { return 0; }
    // Scales turned to Y up keep one sign for all three components.
    void loadData(std::span<const KeyHeader3DS> keys, std::span<const Point3DS> values);
    void apply(File3DSAnimationData& data, double frame) const override;
};

class File3DSRotationAnimationKeys : public File3DSValueKeys<RotKey3DS> {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::uint8_t streamTag() const override { return 1; }
    // An axis (0, 0, 0) becomes X; an angle above pi (or not a number) becomes 2 pi minus it
    // about the negated axis.
    void loadData(std::span<const KeyHeader3DS> keys, std::span<const RotKey3DS> values);
    void apply(File3DSAnimationData& data, double frame) const override;
    // The turn of the keys passed at the frame and the share of the key approached.
    Matrix4f rotationAt(double frame) const;
};

class File3DSPositionAnimationKeys : public File3DSValueKeys<Vector3f> {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::uint8_t streamTag() const override { return 2; }
    void loadData(std::span<const KeyHeader3DS> keys, std::span<const Point3DS> values);
    void apply(File3DSAnimationData& data, double frame) const override;
};

class File3DSColorAnimationKeys : public File3DSValueKeys<Vector3f> {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::uint8_t streamTag() const override { return 3; }
    void loadData(std::span<const KeyHeader3DS> keys, std::span<const Color3DS> values);
    void apply(File3DSAnimationData& data, double frame) const override;
};

class File3DSTargetPositionAnimationKeys : public File3DSValueKeys<Vector3f> {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::uint8_t streamTag() const override { return 4; }
    void loadData(std::span<const KeyHeader3DS> keys, std::span<const Point3DS> values);
    void apply(File3DSAnimationData& data, double frame) const override;
};

// The single-valued tracks: spot cut-off (fall-off), hot spot and roll, each adding its
// value to its own field of the transform record.
class File3DSSingleValueKeys : public File3DSValueKeys<float> {
public:
    void loadData(std::span<const KeyHeader3DS> keys, std::span<const float> values);
    void apply(File3DSAnimationData& data, double frame) const override;

protected:
    virtual float& field(File3DSAnimationData& data) const = 0;
};

class File3DSSpotLightCutOffAnimationKeys : public File3DSSingleValueKeys {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::uint8_t streamTag() const override { return 5; }

protected:
    float& field(File3DSAnimationData& data) const override { return data.spotLightCutOff; }
};

class File3DSLightHotSpotAnimationKeys : public File3DSSingleValueKeys {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::uint8_t streamTag() const override { return 6; }

protected:
    float& field(File3DSAnimationData& data) const override { return data.hotSpot; }
};

class File3DSRollAnimationKeys : public File3DSSingleValueKeys {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::uint8_t streamTag() const override { return 7; }

protected:
    float& field(File3DSAnimationData& data) const override { return data.roll; }
};

// A new empty track of the class a stream tag names; null for a tag outside 0 to 7.
std::unique_ptr<File3DSAnimationKeys> createAnimationKeysOfTag(int tag);

inline Vector3f vectorOf(const Point3DS& point) { return { point.x, point.y, point.z }; }

// A point of a Z-up file turned to Y up (a quarter turn about X, in single precision as the
// file's own tools compute it).
Vector3f turnZUpToYUp(const Vector3f& point);

} // namespace engine
