/*
 * Adds vectors three at a time and blends two lists pair by pair, leaving storage and traversal to
 * the base classes.
 */
#include "engine/core/objects/VectorList.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& VectorList::staticClassInfo()
{
    static const tk::ClassInfo info("TVectorList", &BaseVectorList::staticClassInfo(), {}, factoryOf<VectorList>());
    return info;
}

void VectorList::add(const Vector3f& first, const Vector3f& second, const Vector3f& third, float w)
{
    // All three items are built first and handed over in a single addValues call, in argument
    // order.
    addValues({ Vector4f { first.x, first.y, first.z, w }, Vector4f { second.x, second.y, second.z, w },
        Vector4f { third.x, third.y, third.z, w } });
}

void VectorList::lerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor)
{
    // The second argument is the difference b - a, not b itself, so the factor scales the step
    // away from a.
    blendItems(list1, list2, [factor](const Vector4f& a, const Vector4f& b) { return combineVectors(a, b - a, factor); });
}

} // namespace engine
