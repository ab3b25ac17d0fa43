#pragma once
// A list of texture coordinates (s, t). Its stream image has no trailing version.

#include "engine/core/math/TexPoint.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/TypedList.h"

namespace engine {

class TexPointList : public TypedList<TexPoint> {
public:
    TexPointList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    using TypedList::add;
    int add(const Vector2f& item) { return add(TexPoint { item.x, item.y }); }
    int add(float s, float t) { return add(TexPoint { s, t }); }
    int add(int s, int t) { return add(TexPoint { float(s), float(t) }); }
    int add(const int* st) { return add(st[0], st[1]); }
    using TypedList::addNC;
    int addNC(int s, int t) { return addNC(TexPoint { float(s), float(t) }); }
    int addNC(const int* st) { return addNC(st[0], st[1]); }

    void translate(const TexPoint& delta);
    // item = item * scale + delta, per component.
    void scaleAndTranslate(const TexPoint& scale, const TexPoint& delta);
    // Items first .. first + count - 1.
    void scaleAndTranslate(const TexPoint& scale, const TexPoint& delta, int first, int count);
    // item = blend of the two lists' items (equal counts).
    void lerp(const TexPointList& list1, const TexPointList& list2, float factor);
};

} // namespace engine
