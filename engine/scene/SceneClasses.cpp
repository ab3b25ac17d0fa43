/*
 * Builds the list of the scene library's component classes and enters it in the toolkit's class
 * registry, so that streamed scenes can be turned back into objects by class name. The
 * registration function walks that list after registering the texture classes, then adds the item
 * classes for behaviours and effects. Both the list and the registration are function-local
 * statics, so each is done on first use and not at program start. A new streamable component has
 * to be added to the list to be registered here.
 */
#include "engine/scene/SceneClasses.h"

#include "engine/textures/TexturesClasses.h"

#include "engine/core/objects/ItemClassRegistry.h"
#include "engine/scene/Annulus.h"
#include "engine/scene/ArrowArc.h"
#include "engine/scene/ArrowLine.h"
#include "engine/scene/BaseSceneObject.h"
#include "engine/scene/Behaviours.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Capsule.h"
#include "engine/scene/Cone.h"
#include "engine/scene/Cube.h"
#include "engine/scene/CustomSceneObject.h"
#include "engine/scene/Cylinder.h"
#include "engine/scene/Disk.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/FogEnvironment.h"
#include "engine/scene/Frustrum.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/LightSource.h"
#include "engine/scene/Lines.h"
#include "engine/scene/MemoryViewer.h"
#include "engine/scene/Plane.h"
#include "engine/scene/Points.h"
#include "engine/scene/Polygon.h"
#include "engine/scene/ProxyObject.h"
#include "engine/scene/RenderPoint.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sphere.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Superellipsoid.h"
#include "engine/scene/Torus.h"
#include "toolkit/base/ClassRegistry.h"

#ifdef _WIN32
#include "engine/scene/SceneViewer.h"
#include "engine/scene/SpaceText.h"
#endif

namespace engine {

const std::vector<const tk::ClassInfo*>& sceneClasses()
{
    // The vector holds plain pointers to the classes' static descriptions and owns none of them.
    // Registration follows this order.
    static const std::vector<const tk::ClassInfo*> classes {
        &BaseSceneObject::staticClassInfo(),
        &CustomSceneObject::staticClassInfo(),
        &SceneObject::staticClassInfo(),
        &ImmaterialSceneObject::staticClassInfo(),
        &CameraInvariantObject::staticClassInfo(),
        &DirectOpenGl::staticClassInfo(),
        &ProxyObject::staticClassInfo(),
        &Camera::staticClassInfo(),
        &LightSource::staticClassInfo(),
        &FogEnvironment::staticClassInfo(),
        &RenderPoint::staticClassInfo(),
        &Scene::staticClassInfo(),
        &DummyCube::staticClassInfo(),
        &Plane::staticClassInfo(),
        &Sprite::staticClassInfo(),
        &Disk::staticClassInfo(),
        &Cone::staticClassInfo(),
        &Cylinder::staticClassInfo(),
        &ArrowLine::staticClassInfo(),
        &ArrowArc::staticClassInfo(),
        &Points::staticClassInfo(),
        &LineBase::staticClassInfo(),
        &NodedLines::staticClassInfo(),
        &Lines::staticClassInfo(),
        &Cube::staticClassInfo(),
        &Sphere::staticClassInfo(),
        &Superellipsoid::staticClassInfo(),
        &PolygonBase::staticClassInfo(),
        &Polygon::staticClassInfo(),
        &Frustrum::staticClassInfo(),
        &Capsule::staticClassInfo(),
        &Annulus::staticClassInfo(),
        &Torus::staticClassInfo(),
        &NonVisualViewer::staticClassInfo(),
        &MemoryViewer::staticClassInfo(),
#ifdef _WIN32
        &SceneViewer::staticClassInfo(),
        &SpaceText::staticClassInfo(),
#endif
    };
    return classes;
}

// Must run before a stream naming these classes is read.
void registerSceneClasses()
{
    // The initializer of a local static runs once, even if several threads arrive together. Should
    // it throw, the static stays uninitialized and the next call runs the whole sequence again.
    static const bool registered = [] {
        registerTexturesClasses();
        for (const tk::ClassInfo* info : sceneClasses())
            tk::registerClass(*info);
        // Behaviours and effects are collection items, not components, so they go into a registry
        // of their own and are absent from the list above.
        registerItemClass(Behaviour::staticItemClass());
        registerItemClass(ObjectEffect::staticItemClass());
        return true;
    }();
    (void)registered;
}

} // namespace engine
