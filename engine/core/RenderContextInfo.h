#pragma once
// The renderer's per-frame record: the scene buffer fills one at the start of each frame and
// passes it by reference to every render, list-building, material, texture and shader call of
// that frame. Every field the buffer does not name starts at zero, null or false.

#include "engine/core/math/Frustum.h"
#include "engine/core/math/Vector.h"

#include "toolkit/base/Rect.h"

// The draw state enumeration shares its name with a macro of the Windows headers, which a
// file may have included before this one.
#ifdef DrawState
#undef DrawState
#endif

namespace engine {

class AbstractMaterialLibrary;
class FrameWatch;
class PersistentObjectList;
class Scene;
class SceneBuffer;
class StateCache;
class Transformation;

enum class DrawState { Rendering, Picking, Printing };
enum class ObjectsSorting { Inherited, None, RenderFarthestFirst, RenderBlendedLast, RenderNearestFirst };
enum class VisibilityCulling { Inherited, None, ObjectBased, Hierarchical };
// The shading level a material library renders at; Auto lets each material choose.
enum class MaterialLevel { Auto, FixedPipeline, Multitexturing, ShaderModel3, ShaderModel4, ShaderModel5 };

// A set of mesh primitive kinds, one bit per kind; bit 0 is "no primitive".
using MeshPrimitiveMask = unsigned;
// Every primitive kind but "no primitive".
inline constexpr MeshPrimitiveMask allMeshPrimitives = 8190;

// Where the view starts and what it can see, for culling.
struct RenderClippingInfo {
    Vector4f origin;
    Vector4f clippingDirection;
    float viewPortRadius { 0 };
    float nearClippingDistance { 0 };
    float farClippingDistance { 0 };
    Frustum frustum {};
};

struct RenderContextInfo {
    Scene* scene { nullptr };
    // The render buffer: gives the pick selector and the buffer's depth-test switch.
    SceneBuffer* buffer { nullptr };
    // The camera's absolute position, its unit viewing direction (w 0) and its up vector made
    // orthogonal to the direction.
    Vector4f cameraPosition;
    Vector4f cameraDirection;
    Vector4f cameraUp;
    tk::Size viewPortSize;
    int renderDpi { 0 };
    // Set by objects that carry a library (meshes) while they draw; null otherwise.
    AbstractMaterialLibrary* materialLibrary { nullptr };
    AbstractMaterialLibrary* lightmapLibrary { nullptr };
    int fogDisabledCounter { 0 };
    DrawState drawState { DrawState::Rendering };
    // The child ordering and culling in force at the current level of the traversal.
    ObjectsSorting objectsSorting { ObjectsSorting::Inherited };
    VisibilityCulling visibilityCulling { VisibilityCulling::Inherited };
    // The current context's state cache and matrix stack.
    StateCache* glStates { nullptr };
    Transformation* pipelineTransformation { nullptr };
    RenderClippingInfo clipping;
    Vector4f sceneAmbientColor;
    // The buffer's global switches.
    bool bufferFaceCull { false };
    bool bufferLighting { false };
    bool bufferFog { false };
    bool bufferDepthTest { false };
    // True while a proxy renders its master's subtree: objects then multiply their local matrix
    // onto the current one instead of loading their absolute matrix.
    bool proxySubObject { false };
    // Draw without applying materials (picking, no colour buffer).
    bool ignoreMaterials { false };
    // Materials and helpers leave the blending and alpha-test state alone.
    bool ignoreBlendingRequests { false };
    // Materials leave the depth state alone.
    bool ignoreDepthRequests { false };
    // Draw every object immediately, never through its own display list, because an enclosing
    // list is being recorded or picking runs.
    bool amalgamating { false };
    PersistentObjectList* lights { nullptr };
    // Effects to draw after the whole tree.
    PersistentObjectList* afterRenderEffects { nullptr };
    MaterialLevel currentMaterialLevel { MaterialLevel::Auto };
    MeshPrimitiveMask primitiveMask { 0 };
    // A free counter for objects that number their drawing.
    int orderCounter { 0 };
    // The frame's watch over its scene, viewer and context. `walkEnded` is set when a handler
    // called on the way deleted what the walk draws (an object, one above it, a texture's owner,
    // the scene), the viewer or its context: every level then unwinds without touching them, and
    // the frame ends. `contextGone` tells that the states and the matrix stack went with the
    // context.
    const FrameWatch* frame { nullptr };
    bool walkEnded { false };
    bool contextGone { false };
};

} // namespace engine
