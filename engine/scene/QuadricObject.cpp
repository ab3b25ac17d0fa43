/*
 * Keeps the two normal settings shared by quadric shapes and converts rays for their intersection
 * tests. Both setters go through setShape, which reports a structure change only when the value
 * differs.
 */
#include "engine/scene/QuadricObject.h"

#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

QuadricObject::QuadricObject(tk::Component* owner) : SceneObject(owner) {}

const tk::ClassInfo& QuadricObject::staticClassInfo()
{
    using C = QuadricObject;
    static const tk::ClassInfo info("TGLQuadricObject", &SceneObject::staticClassInfo(),
        {
            tk::enumProperty<C>("Normals", &C::normals, &C::setNormals, normalSmoothingNames())
                .defaultValue(static_cast<int>(NormalSmoothing::Smooth)),
            tk::enumProperty<C>("NormalDirection", &C::normalDirection, &C::setNormalDirection, normalDirectionNames())
                .defaultValue(static_cast<int>(NormalDirection::Outside)),
        });
    return info;
}

void QuadricObject::setNormals(NormalSmoothing value)
{
    setShape(m_normals, value);
}

void QuadricObject::setNormalDirection(NormalDirection value)
{
    setShape(m_normalDirection, value);
}

// The w values decide what the conversion does: the start (w 1) takes the translation, the
// direction (w 0) does not. For an unrotated, unscaled object at x = 5, a start at x = 7 becomes
// 2, while a direction of (1, 0, 0) stays as it is. The direction is not normalised here.
QuadricObject::LocalRay QuadricObject::rayToLocal(const Vector4f& rayStart, const Vector4f& rayVector) const
{
    return { absoluteToLocal(Vector4f { rayStart.x, rayStart.y, rayStart.z, 1 }),
        absoluteToLocal(Vector4f { rayVector.x, rayVector.y, rayVector.z, 0 }) };
}

void QuadricObject::assign(const tk::Persistent& source)
{
    // A source of another class leaves both settings alone but is still handed to the base class.
    if (const auto* other = dynamic_cast<const QuadricObject*>(&source)) {
        m_normals = other->m_normals;
        m_normalDirection = other->m_normalDirection;
    }
    SceneObject::assign(source);
}

} // namespace engine
