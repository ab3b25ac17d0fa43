/*
 * Holds four floats whose style decides how the setters treat z and w, and tells the owner about
 * changes. Setters that work out a whole vector hand it to change(), which stores it and then
 * calls notifyChange(); setCoordinate() does the same for a single number. initialize(), assign()
 * and the two reading paths store without notifying. A default is recorded only by initialize()
 * while the shared flag is on, and both stream forms leave the value out when it equals that
 * default.
 */
#include "engine/core/objects/Coordinates.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/CoordinatesUpdatableComponent.h"
#include "engine/core/objects/VectorProperty.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Conversions.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

#include <algorithm>

namespace engine {

const tk::ClassInfo& CustomCoordinates::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCustomCoordinates", &UpdatableObject::staticClassInfo(), {},
        ownedFactoryOf<CustomCoordinates>());
    return info;
}

const tk::ClassInfo& Coordinates2::staticClassInfo()
{
    // Only X and Y are published, yet the "Coordinates" block still carries all four numbers.
    static const tk::ClassInfo info("TGLCoordinates2", &CustomCoordinates::staticClassInfo(),
        {
            unstoredProperty<Coordinates2>("X", &Coordinates2::x, &Coordinates2::setX),
            unstoredProperty<Coordinates2>("Y", &Coordinates2::y, &Coordinates2::setY),
        },
        ownedFactoryOf<Coordinates2>());
    return info;
}

const tk::ClassInfo& Coordinates3::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCoordinates3", &CustomCoordinates::staticClassInfo(),
        {
            unstoredProperty<Coordinates3>("X", &Coordinates3::x, &Coordinates3::setX),
            unstoredProperty<Coordinates3>("Y", &Coordinates3::y, &Coordinates3::setY),
            unstoredProperty<Coordinates3>("Z", &Coordinates3::z, &Coordinates3::setZ),
        },
        ownedFactoryOf<Coordinates3>());
    return info;
}

const tk::ClassInfo& Coordinates4::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCoordinates4", &CustomCoordinates::staticClassInfo(),
        {
            unstoredProperty<Coordinates4>("X", &Coordinates4::x, &Coordinates4::setX),
            unstoredProperty<Coordinates4>("Y", &Coordinates4::y, &Coordinates4::setY),
            unstoredProperty<Coordinates4>("Z", &Coordinates4::z, &Coordinates4::setZ),
            unstoredProperty<Coordinates4>("W", &Coordinates4::w, &Coordinates4::setW),
        },
        ownedFactoryOf<Coordinates4>());
    return info;
}

namespace {

bool& keepCoordinateDefaultsFlag()
{
    static bool keep = false;
    return keep;
}

constexpr const char* setVectorHint = "If you are getting assertions here, consider using the setPoint method";
constexpr const char* setPointHint = "If you are getting assertions here, consider using the setVector method";
constexpr const char* setPoint2DHint
    = "If you are getting assertions here, consider using one of the setVector or setPoint methods";

std::string number(float value)
{
    return tk::floatToStr(static_cast<long double>(value));
}

} // namespace

bool keepCoordinateDefaults()
{
    return keepCoordinateDefaultsFlag();
}

void setKeepCoordinateDefaults(bool keep)
{
    keepCoordinateDefaultsFlag() = keep;
}

// There is no initialize() call here, so no default exists and the value is stored even when it is
// all zero, until initialize() runs with the flag on.
CustomCoordinates::CustomCoordinates(tk::Persistent* owner)
    : UpdatableObject(owner)
{
}

CustomCoordinates::CustomCoordinates(tk::Persistent* owner, const Vector4f& value, CoordinatesStyle style)
    : UpdatableObject(owner)
    , m_style(style)
{
    initialize(value);
}

void CustomCoordinates::initialize(const Vector4f& value)
{
    m_coords = value;
    if (keepCoordinateDefaults())
        m_default = value;
}

void CustomCoordinates::change(const Vector4f& value)
{
    m_coords = value;
    notifyChange(this);
}

void CustomCoordinates::setAsVector(const Vector4f& value)
{
    Vector4f result = value;
    // In the Point style (1, 2, 3, 9) becomes (1, 2, 3, 1); in Point2D it becomes (1, 2, 0, 0).
    switch (m_style) {
    case CoordinatesStyle::Point2D:
        result.z = 0;
        result.w = 0;
        break;
    case CoordinatesStyle::Point:
        result.w = 1;
        break;
    case CoordinatesStyle::Vector:
        result.w = 0;
        break;
    case CoordinatesStyle::Unknown:
        TK_ASSERT(false, "Assertion failure");
    }
    change(result);
}

void CustomCoordinates::setAsAffineVector(const Vector3f& value)
{
    TK_ASSERT(m_style != CoordinatesStyle::Unknown, "Assertion failure");
    // Point2D keeps the given z here, where setAsVector() would zero it.
    change({ value.x, value.y, value.z, m_style == CoordinatesStyle::Point ? 1.0f : 0.0f });
}

void CustomCoordinates::setAsPoint2D(const Vector2f& value)
{
    TK_ASSERT(m_style != CoordinatesStyle::Unknown, "Assertion failure");
    change({ value.x, value.y, 0, 0 });
}

// Takes an index of 0 to 3 and stores the number as given, so setW() can leave a w that the style
// would not produce.
void CustomCoordinates::setCoordinate(int index, float value)
{
    m_coords[static_cast<std::size_t>(index)] = value;
    notifyChange(this);
}

void CustomCoordinates::translate(const Vector4f& delta)
{
    translate(delta.xyz());
}

void CustomCoordinates::translate(const Vector3f& delta)
{
    const Vector3f moved = m_coords.xyz() + delta;
    change({ moved.x, moved.y, moved.z, m_coords.w });
}

// w takes part here, so a point keeps w 1 only when factor * vector.w adds nothing; the
// three-number form below leaves w alone.
void CustomCoordinates::addScaledVector(float factor, const Vector4f& vector)
{
    change(combineVectors(m_coords, vector, factor));
}

void CustomCoordinates::addScaledVector(float factor, const Vector3f& vector)
{
    const Vector3f moved = combineVectors(m_coords.xyz(), vector, factor);
    change({ moved.x, moved.y, moved.z, m_coords.w });
}

void CustomCoordinates::rotate(const Vector3f& axis, float angle)
{
    // A pure rotation has no translation, so a position turns about the origin, not about another
    // point.
    change(transformVector(m_coords, createAxisAngleRotationMatrix(axis, angle)));
}

void CustomCoordinates::rotate(const Vector4f& axis, float angle)
{
    rotate(axis.xyz(), angle);
}

void CustomCoordinates::normalize()
{
    change(normalized(m_coords));
}

void CustomCoordinates::invert()
{
    change(-m_coords);
}

void CustomCoordinates::scale(float factor)
{
    change({ m_coords.x * factor, m_coords.y * factor, m_coords.z * factor, m_coords.w });
}

void CustomCoordinates::setVector(float x, float y, float z, float w)
{
    setVector(Vector4f { x, y, z, w });
}

void CustomCoordinates::setVector(const Vector3f& value)
{
    setVector(Vector4f { value.x, value.y, value.z, 0 });
}

// The other setVector() forms end here, so the style is checked in one place, before anything is
// stored or reported. The caller's w is kept, even if it is not 0.
void CustomCoordinates::setVector(const Vector4f& value)
{
    TK_ASSERT(m_style == CoordinatesStyle::Vector, setVectorHint);
    change(value);
}

void CustomCoordinates::setPoint(float x, float y, float z)
{
    setPoint(Vector3f { x, y, z });
}

void CustomCoordinates::setPoint(const Vector3f& value)
{
    TK_ASSERT(m_style == CoordinatesStyle::Point, setPointHint);
    change(toPoint(value));
}

void CustomCoordinates::setPoint(const Vector4f& value)
{
    setPoint(value.xyz());
}

void CustomCoordinates::setPoint2D(float x, float y)
{
    setPoint2D(Vector4f { x, y, 0, 0 });
}

void CustomCoordinates::setPoint2D(const Vector2f& value)
{
    setPoint2D(Vector4f { value.x, value.y, 0, 0 });
}

void CustomCoordinates::setPoint2D(const Vector3f& value)
{
    setPoint2D(Vector4f { value.x, value.y, value.z, 0 });
}

// z passes through from the three- and four-number forms, while w is forced to 0: (1, 2, 3, 4) is
// stored as (1, 2, 3, 0).
void CustomCoordinates::setPoint2D(const Vector4f& value)
{
    TK_ASSERT(m_style == CoordinatesStyle::Point2D, setPoint2DHint);
    change({ value.x, value.y, value.z, 0 });
}

void CustomCoordinates::setToZero()
{
    change({ 0, 0, 0, m_style == CoordinatesStyle::Point ? 1.0f : 0.0f });
}

float CustomCoordinates::vectorLength() const
{
    // The qualifier is needed because the member of the same name hides the free function.
    return engine::vectorLength(m_coords);
}

float CustomCoordinates::vectorNorm() const
{
    // This is the squared length, with no root taken: (3, 4, 0, 0) gives 25.
    return squaredNorm(m_coords);
}

float CustomCoordinates::maxXyz() const
{
    return std::max({ m_coords.x, m_coords.y, m_coords.z });
}

std::string CustomCoordinates::asString() const
{
    switch (m_style) {
    case CoordinatesStyle::Point2D:
        return "(" + number(m_coords.x) + "; " + number(m_coords.y) + ")";
    case CoordinatesStyle::Point:
        return "(" + number(m_coords.x) + "; " + number(m_coords.y) + "; " + number(m_coords.z) + ")";
    case CoordinatesStyle::Vector:
        return "(" + number(m_coords.x) + "; " + number(m_coords.y) + "; " + number(m_coords.z) + "; "
            + number(m_coords.w) + ")";
    case CoordinatesStyle::Unknown:
        break;
    }
    TK_ASSERT(false, "Assertion failure");
    return {};
}

void CustomCoordinates::assign(const tk::Persistent& source)
{
    if (const auto* coordinates = dynamic_cast<const CustomCoordinates*>(&source)) {
        // Style and default stay those of the target, and w arrives as it is in the source, not
        // adjusted to this style. A caller that wants the owner to react must notify it
        // separately.
        m_coords = coordinates->m_coords;
        return;
    }
    UpdatableObject::assign(source);
}

void CustomCoordinates::notifyChange(tk::Persistent* sender)
{
    // dynamic_cast of a null owner gives null, so an object without an owner skips this step and
    // still reaches the base report.
    if (auto* follower = dynamic_cast<CoordinatesUpdatable*>(owner()))
        follower->coordinateChanged(this);
    UpdatableObject::notifyChange(sender);
}

void CustomCoordinates::defineProperties(tk::Filer& filer)
{
    UpdatableObject::defineProperties(filer);
    filer.defineBinaryProperty(
        "Coordinates", [this](tk::Stream& stream) { m_coords = readVectorProperty(stream, "Coordinates"); },
        [this](tk::Stream& stream) { writeVectorProperty(stream, m_coords); }, !isDefault());
}

void CustomCoordinates::writeToStream(tk::Writer& writer) const
{
    // readFromStream() relies on this order: the integer, the flag, then the bytes only when the
    // flag is true.
    writer.writeInteger(0);
    const bool stored = !isDefault();
    writer.writeBoolean(stored);
    if (stored)
        writeVectorProperty(writer.stream(), m_coords);
}

void CustomCoordinates::readFromStream(tk::Reader& reader)
{
    // The version number has to be consumed to reach the flag, though its value is not used.
    reader.readInteger();
    if (reader.readBoolean()) {
        // Room for four floats of 4 bytes each. The length is checked before reading, and the copy
        // gives readVectorProperty() a stream holding just these 16 bytes, whatever follows them
        // in the reader's stream.
        std::string bytes(16, '\0');
        if (reader.stream().remaining() < 16)
            reader.error("Coordinates cut short");
        reader.stream().readBuffer(bytes.data(), bytes.size());
        tk::MemoryStream value(bytes);
        m_coords = readVectorProperty(value, "Coordinates");
    } else if (m_default) {
        // The writer leaves out a value equal to its default, so the default is put back here;
        // without one the current value stays.
        m_coords = *m_default;
    }
}

} // namespace engine
