/*
 * Shifts, scales and blends texture coordinates, working on the packed items as one array. The
 * array operations write past put(), so they call changed() themselves; blending goes through
 * put().
 */
#include "engine/core/objects/TexPointList.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& TexPointList::staticClassInfo()
{
    static const tk::ClassInfo info("TTexPointList", &BaseList::staticClassInfo(), {}, factoryOf<TexPointList>());
    return info;
}

void TexPointList::translate(const TexPoint& delta)
{
    translateArray(list(), delta, static_cast<std::size_t>(count()), list());
    changed();
}

void TexPointList::scaleAndTranslate(const TexPoint& scale, const TexPoint& delta)
{
    scaleAndTranslate(scale, delta, 0, count());
}

void TexPointList::scaleAndTranslate(const TexPoint& scale, const TexPoint& delta, int first, int count)
{
    // The range must lie within the list, as nothing checks it. Source and target are the same
    // items, and delta comes before scale in this call.
    scaleTranslateArray(list() + first, delta, scale, static_cast<std::size_t>(count), list() + first);
    changed();
}

void TexPointList::lerp(const TexPointList& list1, const TexPointList& list2, float factor)
{
    blendItems(list1, list2, [factor](const TexPoint& a, const TexPoint& b) {
        // With factor 0.25, s values 2 and 4 give 2.5.
        return TexPoint { a.s + factor * (b.s - a.s), a.t + factor * (b.t - a.t) };
    });
}

} // namespace engine
