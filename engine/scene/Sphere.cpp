/*
 * Draws a sphere by giving the shared surface builder a unit-sphere point function and a cap
 * texture function, and applies the radius through the matrix.
 */
#include "engine/scene/Sphere.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"

#include <cmath>

namespace engine {

Sphere::Sphere(tk::Component* owner) : SphereBase(owner) {}

const tk::ClassInfo& Sphere::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSphere", &QuadricObject::staticClassInfo(), sphereProperties<Sphere>(),
        ownedFactoryOf<Sphere>());
    return info;
}

void Sphere::buildList(RenderContextInfo& rci)
{
    Shape shape;
    // Latitude 0 at longitude 0 gives (0, 0, 1), and at longitude 90 degrees (1, 0, 0), so a
    // sector opens from +Z towards +X.
    shape.point = [](float latitude, float longitude) {
        return Vector3f { std::cos(latitude) * std::sin(longitude), std::sin(latitude),
            std::cos(latitude) * std::cos(longitude) };
    };
    shape.capTexCoord = [](float longitude) {
        return Vector2f { 0.5f + 0.5f * std::sin(longitude), 0.5f + 0.5f * std::cos(longitude) };
    };
    EntryPoints& gl = currentGl();
    StateCache& states = *rci.glStates;
    states.pushAttrib(StateTypes { StateType::Polygon });
    gl.pushMatrix();
    // shape.scale stays 1 here; setting it to the radius as well would apply the radius twice.
    gl.scalef(radius(), radius(), radius());
    try {
        buildSurface(rci, shape);
    } catch (...) {
        // Without this unwinding, whatever draws next would inherit the radius scaling.
        gl.popMatrix();
        states.popAttrib();
        throw;
    }
    gl.popMatrix();
    states.popAttrib();
}

} // namespace engine
