#pragma once
// The change-notified coordinate object behind every position, direction, up vector, scale
// and rotation of the scene. Its style says what it holds, which w the setters write (1 for
// points, 0 otherwise) and which setters apply. Form resources store its four numbers as
// the 16-byte binary property "Coordinates".

#include "engine/core/math/Vector.h"
#include "engine/core/objects/UpdatableObject.h"

#include <optional>
#include <string>

namespace tk {
class Reader;
class Writer;
}

namespace engine {

enum class CoordinatesStyle { Point2D, Point, Vector, Unknown };

class CustomCoordinates : public UpdatableObject {
public:
    // (0, 0, 0, 0) in the Point2D style.
    explicit CustomCoordinates(tk::Persistent* owner = nullptr);
    CustomCoordinates(tk::Persistent* owner, const Vector4f& value, CoordinatesStyle style);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Sets the value without notifying; keeps it as the default when
    // keepCoordinateDefaults().
    void initialize(const Vector4f& value);

    CoordinatesStyle style() const { return m_style; }
    void setStyle(CoordinatesStyle style) { m_style = style; }

    // The setters below (not the direct ones) notify after changing the value.
    const Vector4f& asVector() const { return m_coords; }
    // Then by style: Point2D zeroes z and w, Point sets w 1, Vector w 0; Unknown asserts.
    void setAsVector(const Vector4f& value);
    Vector3f asAffineVector() const { return m_coords.xyz(); }
    void setAsAffineVector(const Vector3f& value);
    Vector2f asPoint2D() const { return { m_coords.x, m_coords.y }; }
    void setAsPoint2D(const Vector2f& value);
    float coordinate(int index) const { return m_coords[static_cast<std::size_t>(index)]; }
    // Notifies even when the value does not change.
    void setCoordinate(int index, float value);
    float x() const { return m_coords.x; }
    float y() const { return m_coords.y; }
    float z() const { return m_coords.z; }
    float w() const { return m_coords.w; }
    void setX(float value) { setCoordinate(0, value); }
    void setY(float value) { setCoordinate(1, value); }
    void setZ(float value) { setCoordinate(2, value); }
    void setW(float value) { setCoordinate(3, value); }
    void setDirectVector(const Vector4f& value) { m_coords = value; }
    void setDirectCoordinate(int index, float value) { m_coords[static_cast<std::size_t>(index)] = value; }

    // x, y, z move; w stays.
    void translate(const Vector4f& delta);
    void translate(const Vector3f& delta);
    // All four components += factor * vector.
    void addScaledVector(float factor, const Vector4f& vector);
    void addScaledVector(float factor, const Vector3f& vector);
    // All four components times the axis-angle rotation (radians).
    void rotate(const Vector3f& axis, float angle);
    void rotate(const Vector4f& axis, float angle);
    // Unit x, y, z (unchanged when zero) and w 0.
    void normalize();
    // All four negated.
    void invert();
    // x, y, z scaled; w stays.
    void scale(float factor);
    // Each throws AssertionFailed, changing nothing, when the style is not the one named.
    void setVector(float x, float y, float z, float w = 0);
    void setVector(const Vector3f& value);
    void setVector(const Vector4f& value);
    void setPoint(float x, float y, float z);
    void setPoint(const Vector3f& value);
    void setPoint(const Vector4f& value);
    void setPoint2D(float x, float y);
    void setPoint2D(const Vector2f& value);
    void setPoint2D(const Vector3f& value);
    void setPoint2D(const Vector4f& value);
    // (0, 0, 0, w) with w 1 for points, else 0.
    void setToZero();

    float vectorLength() const;
    float vectorNorm() const;
    float maxXyz() const;
    bool equals(const Vector4f& value) const { return m_coords == value; }
    // "(x; y)", "(x; y; z)" or "(x; y; z; w)" by style, in the user's number format.
    std::string asString() const;

    const float* asAddress() const { return &m_coords.x; }

    // From other coordinates: their value only, without notifying.
    void assign(const tk::Persistent& source) override;
    // Tells an owner that follows coordinates (also inside an update bracket), then
    // reports as every updatable object does.
    void notifyChange(tk::Persistent* sender) override;
    void defineProperties(tk::Filer& filer) override;

    // A component-stream form for owners that stream the object themselves: version 0,
    // "stored", and the 16 bytes when stored.
    void writeToStream(tk::Writer& writer) const;
    void readFromStream(tk::Reader& reader);

private:
    void change(const Vector4f& value);
    bool isDefault() const { return m_default && *m_default == m_coords; }

    Vector4f m_coords;
    CoordinatesStyle m_style { CoordinatesStyle::Point2D };
    std::optional<Vector4f> m_default;
};

// The published forms: x and y; x, y and z; all four.
class Coordinates2 : public CustomCoordinates {
public:
    using CustomCoordinates::CustomCoordinates;
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

class Coordinates3 : public CustomCoordinates {
public:
    using CustomCoordinates::CustomCoordinates;
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

class Coordinates4 : public CustomCoordinates {
public:
    using CustomCoordinates::CustomCoordinates;
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

bool keepCoordinateDefaults();
void setKeepCoordinateDefaults(bool keep);

} // namespace engine
