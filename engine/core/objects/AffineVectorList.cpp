/*
 * Carries out bulk arithmetic on a list of three-component vectors: moving, scaling, blending and
 * transforming by a matrix. The bulk routines mostly rewrite the array behind list() in place and
 * then call changed().
 */
#include "engine/core/objects/AffineVectorList.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/PointListTransform.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"

namespace engine {

const tk::ClassInfo& AffineVectorList::staticClassInfo()
{
    static const tk::ClassInfo info("TAffineVectorList", &BaseVectorList::staticClassInfo(), {},
        factoryOf<AffineVectorList>());
    return info;
}

namespace {

Vector3f transformAffine(const Vector3f& v, const Matrix3f& m)
{
    // Multiplies a row vector by the matrix; sums run in double and are rounded to float once per
    // component.
    const double x = v.x, y = v.y, z = v.z;
    return { float(x * m.x.x + y * m.y.x + z * m.z.x), float(x * m.x.y + y * m.y.y + z * m.z.y),
        float(x * m.x.z + y * m.y.z + z * m.z.z) };
}

} // namespace

void AffineVectorList::translate(const Vector3f& delta, int first, int count)
{
    // The range is not checked here: first and first + count must stay within the list.
    translateArray(list() + first, delta, static_cast<std::size_t>(count), list() + first);
    changed();
}

void AffineVectorList::combineItem(int index, const Vector3f& vector, float factor)
{
    put(index, combineVectors(get(index), vector, factor));
}

void AffineVectorList::transformAsPoints(const Matrix4f& matrix)
{
    transformPointList(list(), static_cast<std::size_t>(count()), matrix, list());
    changed();
}

void AffineVectorList::transformAsVectors(const Matrix4f& matrix)
{
    // An empty list returns without calling changed().
    if (count() > 0)
        transformAsVectors(extractAffineMatrix(matrix));
}

void AffineVectorList::transformAsVectors(const Matrix3f& matrix)
{
    Vector3f* items = list();
    for (int i = 0; i < count(); ++i)
        items[i] = transformAffine(items[i], matrix);
    changed();
}

void AffineVectorList::lerp(const BaseVectorList& list1, const BaseVectorList& list2, float factor)
{
    // Gives a + factor * (b - a): from 2 to 6 with factor 0.25 the result is 3.
    blendItems(list1, list2, [factor](const Vector3f& a, const Vector3f& b) { return combineVectors(a, b - a, factor); });
}

void AffineVectorList::scale(float factor)
{
    if (count() == 0 || factor == 1)
        return;
    // Treats the vectors as one run of floats, three per item. The check above also keeps an empty
    // list from reaching list()->x.
    scaleArray(&list()->x, static_cast<std::size_t>(count()) * 3, factor);
    changed();
}

void AffineVectorList::scale(const Vector3f& factors)
{
    Vector3f* items = list();
    for (int i = 0; i < count(); ++i)
        items[i] = { items[i].x * factors.x, items[i].y * factors.y, items[i].z * factors.z };
    changed();
}

} // namespace engine
