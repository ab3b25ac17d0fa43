#pragma once
// A list of affine vectors (x, y, z): mesh vertices and normals.

#include "engine/core/math/Matrix.h"
#include "engine/core/math/TexPoint.h"
#include "engine/core/objects/BaseVectorList.h"
#include "engine/core/objects/TypedList.h"

namespace engine {

class AffineVectorList : public TypedList<Vector3f, BaseVectorList> {
public:
    AffineVectorList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    using TypedList::add;
    int add(const Vector4f& item) { return add(item.xyz()); }
    int add(const Vector2f& item) { return add(Vector3f { item.x, item.y, 0 }); }
    int add(const TexPoint& item) { return add(Vector3f { item.s, item.t, 0 }); }
    int add(float x, float y) { return add(Vector3f { x, y, 0 }); }
    int add(float x, float y, float z) { return add(Vector3f { x, y, z }); }
    int add(int x, int y, int z) { return add(Vector3f { float(x), float(y), float(z) }); }
    int add(const int* xy, int z) { return add(xy[0], xy[1], z); }
    using TypedList::addNC;
    int addNC(int x, int y, int z) { return addNC(Vector3f { float(x), float(y), float(z) }); }
    int addNC(const int* xy, int z) { return addNC(xy[0], xy[1], z); }
    void add(const Vector3f& first, const Vector3f& second) { addValues({ first, second }); }
    void add(const Vector3f& first, const Vector3f& second, const Vector3f& third) { addValues({ first, second, third }); }
    void add(const AffineVectorList& other) { addList(other); }

    using BaseVectorList::translate;
    // Items first .. first + count - 1.
    void translate(const Vector3f& delta, int first, int count);
    void translateItem(int index, const Vector3f& delta) { translate(delta, index, 1); }
    void translateItems(int index, const Vector3f& delta, int count) { translate(delta, index, count); }
    // item += factor * vector.
    void combineItem(int index, const Vector3f& vector, float factor);

    // item = (item, 1) x matrix: the translation applies.
    void transformAsPoints(const Matrix4f& matrix);
    // item = item x the matrix's 3 x 3 part.
    void transformAsVectors(const Matrix4f& matrix);
    void transformAsVectors(const Matrix3f& matrix);

    void lerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor) override;
    // Nothing for an empty list or a factor of 1.
    void scale(float factor);
    void scale(const Vector3f& factors);
};

} // namespace engine
