/*
 * Extends the typed list with ways to add a vector from three components, which differ in where w
 * comes from: the caller, or a fixed 0 for vectors and 1 for points. With those values a
 * translation matrix moves the points and leaves the vectors alone.
 */
#pragma once
// A list of homogeneous vectors (x, y, z, w).

#include "engine/core/objects/BaseVectorList.h"
#include "engine/core/objects/TypedList.h"

namespace engine {

class VectorList : public TypedList<Vector4f, BaseVectorList> {
public:
    VectorList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    using TypedList::add;
    // The using-declaration above is needed here: without it these overloads would hide the
    // inherited add that takes a Vector4f.
    int add(const Vector3f& item, float w) { return add(Vector4f { item.x, item.y, item.z, w }); }
    int add(float x, float y, float z, float w) { return add(Vector4f { x, y, z, w }); }
    // Three items with the same w.
    void add(const Vector3f& first, const Vector3f& second, const Vector3f& third, float w);
    int addVector(const Vector3f& item) { return add(item, 0); }
    int addPoint(const Vector3f& item) { return add(item, 1); }
    int addPoint(float x, float y, float z) { return add(Vector4f { x, y, z, 1 }); }
    int findOrAddPoint(const Vector3f& item) { return findOrAdd(toPoint(item)); }

    void lerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor) override;
};

} // namespace engine
