#pragma once
// The small value types of the scene-object tree: flag sets for the object styles, the
// change flags and the bounding-box cache flags, and the interface through which a tree
// reaches the scene that holds it.

#include "toolkit/base/FlagSet.h"

namespace engine {

class BaseSceneObject;

enum class ObjectStyle { DirectDraw, IgnoreDepthBuffer, NoVisibilityCulling };
using ObjectStyles = tk::FlagSet<ObjectStyle>;

// The bounds of the slice, stack, loop and tile counts of the primitives: each needs at
// least one, and a stored count beyond the upper bound (far finer than any picture needs)
// is refused rather than allowed to exhaust memory.
inline constexpr int maxSubdivisions = 1024;
constexpr bool isSubdivisionCount(int value) { return value >= 1 && value <= maxSubdivisions; }

// Transformation: the local matrix must be rebuilt (and the change was reported);
// AbsoluteMatrix, InvAbsoluteMatrix: those caches are stale; Structure: the drawing changed.
enum class ObjectChange { Transformation, AbsoluteMatrix, InvAbsoluteMatrix, Structure };
using ObjectChanges = tk::FlagSet<ObjectChange>;

// Child: the box of the children is stale; Structure: the object's own box is stale.
enum class BoundingBoxChange { Child, Structure };
using BoundingBoxChanges = tk::FlagSet<BoundingBoxChange>;

// What a scene-object tree needs of the scene that holds it: change reports (a repaint
// request), an update bracket, and the light slots of the lights in a subtree.
class SceneHost {
public:
    virtual void notifyChange(BaseSceneObject* sender) = 0;
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual void addLights(BaseSceneObject* subtree) = 0;
    virtual void removeLights(BaseSceneObject* subtree) = 0;
    // The node that holds the scene's top-level objects.
    virtual BaseSceneObject* rootObject() const = 0;

protected:
    ~SceneHost() = default;
};

} // namespace engine
