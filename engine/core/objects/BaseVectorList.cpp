/*
 * Works on the first three floats of each item through xyz() and setXyz(), which copy them out of
 * and into the raw buffer of BaseList. setXyz() leaves any further floats of a larger item as they
 * were, and it does not move the revision, so each loop that changes items is followed by one
 * changed(). Methods that take a second list assert its count first, because item access has no
 * range checks.
 */
#include "engine/core/objects/BaseVectorList.h"

#include "engine/core/math/QuaternionGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

const tk::ClassInfo& BaseVectorList::staticClassInfo()
{
    static const tk::ClassInfo info("TBaseVectorList", &BaseList::staticClassInfo(), {});
    return info;
}

Vector3f BaseVectorList::xyz(int index) const
{
    Vector3f value;
    // Copying the bytes avoids treating the raw buffer as Vector3f objects, which the language's
    // aliasing rules would not allow.
    std::memcpy(&value, itemAddress(index), sizeof(Vector3f));
    return value;
}

void BaseVectorList::setXyz(int index, const Vector3f& value)
{
    std::memcpy(itemAddress(index), &value, sizeof(Vector3f));
}

void BaseVectorList::getExtents(Vector3f& min, Vector3f& max) const
{
    // Opposite infinities let the first finite item set both bounds on every axis, with no special
    // case for it.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    min = { infinity, infinity, infinity };
    max = { -infinity, -infinity, -infinity };
    for (int i = 0; i < count(); ++i) {
        const Vector3f item = xyz(i);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            if (item[axis] < min[axis] || std::isnan(min[axis]))
                min[axis] = item[axis];
            if (!(item[axis] <= max[axis]))
                max[axis] = item[axis];
        }
    }
}

Vector3f BaseVectorList::sum() const
{
    Vector3f total;
    for (int i = 0; i < count(); ++i)
        total = total + xyz(i);
    return total;
}

void BaseVectorList::normalize()
{
    for (int i = 0; i < count(); ++i)
        setXyz(i, normalized(xyz(i)));
    changed();
}

float BaseVectorList::maxSpacing(const BaseVectorList& other) const
{
    TK_ASSERT(other.count() == count(), "Assertion failure");
    float result = 0;
    for (int i = 0; i < count(); ++i) {
        const Vector3f d = xyz(i) - other.xyz(i);
        // A difference of (1, -2, 0.5) counts as 3.5; the signs are dropped so that the axes
        // cannot cancel out.
        result = std::max(result, std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z));
    }
    return result;
}

void BaseVectorList::translate(const Vector3f& delta)
{
    for (int i = 0; i < count(); ++i)
        setXyz(i, xyz(i) + delta);
    changed();
}

void BaseVectorList::translate(const BaseVectorList& deltas)
{
    // A longer list is accepted and its surplus items are ignored; a shorter one would be read
    // past its end.
    TK_ASSERT(deltas.count() >= count(), "Assertion failure");
    for (int i = 0; i < count(); ++i)
        setXyz(i, xyz(i) + deltas.xyz(i));
    changed();
}

void BaseVectorList::translateInv(const BaseVectorList& deltas)
{
    TK_ASSERT(deltas.count() >= count(), "Assertion failure");
    for (int i = 0; i < count(); ++i)
        setXyz(i, xyz(i) - deltas.xyz(i));
    changed();
}

void BaseVectorList::combine(const BaseVectorList& other, float factor)
{
    TK_ASSERT(other.count() >= count(), "Assertion failure");
    for (int i = 0; i < count(); ++i)
        setXyz(i, combineVectors(xyz(i), other.xyz(i), factor));
    changed();
}

void BaseVectorList::angleLerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor)
{
    TK_ASSERT(list1.count() == list2.count(), "Assertion failure");
    // The end factors copy the source through assign(), so no rounding from the angle
    // interpolation enters the items.
    if (&list1 == &list2 || factor == 0) {
        assign(list1);
    } else if (factor == 1) {
        assign(list2);
    } else {
        // The count must be set before the loop, which runs to count() and writes into existing
        // items.
        setCapacity(list1.count());
        setCount(list1.count());
        for (int i = 0; i < count(); ++i)
            setXyz(i, interpolateAngleTriples(list1.xyz(i), list2.xyz(i), factor));
    }
    changed();
}

void BaseVectorList::angleCombine(const BaseVectorList& other, float intensity)
{
    TK_ASSERT(other.count() == count(), "Assertion failure");
    // The scaled angles are simply added, without interpolation; combine() is virtual, so a
    // descendant's version runs here, and it has to move the revision.
    combine(other, intensity);
}

} // namespace engine
