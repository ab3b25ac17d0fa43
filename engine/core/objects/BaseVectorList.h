#pragma once
// The base of the lists whose items begin with three floats x, y, z (affine vectors,
// homogeneous vectors, quaternions): extents, sums, translation and blending work on those
// three floats of every item. Their stream image ends with a version of their own.

#include "engine/core/math/Vector.h"
#include "engine/core/objects/BaseList.h"

namespace engine {

class BaseVectorList : public BaseList {
public:
    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Per axis; an empty list gives min (+inf, +inf, +inf) and max (-inf, -inf, -inf).
    void getExtents(Vector3f& min, Vector3f& max) const;
    Vector3f sum() const;
    virtual void normalize();
    // The largest |dx| + |dy| + |dz| between the items of two lists of equal count.
    float maxSpacing(const BaseVectorList& other) const;
    virtual void translate(const Vector3f& delta);
    // Adds (subtracts) the other list's items, which must be at least as many.
    void translate(const BaseVectorList& deltas);
    void translateInv(const BaseVectorList& deltas);
    // item = blend of list1's and list2's items (equal counts); only between lists of this
    // list's own class, otherwise nothing happens.
    virtual void lerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor) = 0;
    // item += factor * other item.
    virtual void combine(const BaseVectorList& other, float factor);
    // Interpolates the items read as rotation angles (radians); factor 0 and 1 copy.
    void angleLerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor);
    void angleCombine(const BaseVectorList& other, float intensity);

protected:
    using BaseList::BaseList;

    Vector3f xyz(int index) const;
    void setXyz(int index, const Vector3f& value);
    bool hasTrailingVersion() const override { return true; }
};

} // namespace engine
