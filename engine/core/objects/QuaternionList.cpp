/*
 * Blends rotation keys along the arc between them instead of component by component, and layers
 * one list of rotations onto another with a weight. Lists of another item type leave lerp()
 * without effect, while combine() hands them to the base class.
 */
#include "engine/core/objects/QuaternionList.h"

#include "engine/core/math/QuaternionGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

namespace engine {

const tk::ClassInfo& QuaternionList::staticClassInfo()
{
    static const tk::ClassInfo info("TQuaternionList", &BaseVectorList::staticClassInfo(), {},
        factoryOf<QuaternionList>());
    return info;
}

void QuaternionList::lerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor)
{
    blendItems(list1, list2,
        [factor](const Quaternion& a, const Quaternion& b) { return slerpQuaternions(a, b, factor); });
}

void QuaternionList::combine(const BaseVectorList& other, float factor)
{
    const auto* quaternions = dynamic_cast<const QuaternionList*>(&other);
    if (!quaternions) {
        BaseVectorList::combine(other, factor);
        return;
    }
    // The other list may be longer; its extra items are ignored. Factor 0 multiplies by the
    // identity and so keeps the item.
    TK_ASSERT(other.count() >= count(), "Assertion failure");
    for (int i = 0; i < count(); ++i)
        put(i, multiplyQuaternions(get(i), slerpQuaternions(Quaternion::identity(), quaternions->get(i), factor)));
}

} // namespace engine
