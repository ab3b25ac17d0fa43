#pragma once
// A list of quaternions (imaginary x, y, z, then real w): animation keys.

#include "engine/core/math/Quaternion.h"
#include "engine/core/objects/BaseVectorList.h"
#include "engine/core/objects/TypedList.h"

namespace engine {

class QuaternionList : public TypedList<Quaternion, BaseVectorList> {
public:
    QuaternionList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    using TypedList::add;
    int add(const Vector3f& imagPart, float realPart) { return add(Quaternion { imagPart, realPart }); }
    int add(float x, float y, float z, float w) { return add(Quaternion { { x, y, z }, w }); }
    // The identity quaternion for an empty list.
    Quaternion pop() { return TypedList::pop(Quaternion::identity()); }

    // item = slerp of the two lists' items (equal counts).
    void lerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor) override;
    // From another quaternion list: item = item * slerp(identity, other item, factor);
    // from other lists the plain x, y, z combination.
    void combine(const BaseVectorList& other, float factor) override;
};

} // namespace engine
