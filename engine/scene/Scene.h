#pragma once
// The component that holds one scene graph: the root under which every scene object hangs,
// eight light slots, the render buffers that show the scene, and the sorting and culling every
// frame starts with. Every change report of its objects ends here and goes on to each buffer,
// which turns it into a repaint request.

#include "engine/core/math/Vector.h"
#include "engine/core/objects/UpdatableComponent.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/scene/BaseSceneObject.h"
#include "engine/scene/SceneTypes.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Stream.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Context;
class LightSource;
class Scene;
class SceneBuffer;

// The node that holds the scene's top-level objects. It draws nothing itself (it never
// compiles a list of its own) and renders its children.
class SceneRootObject : public BaseSceneObject {
public:
    // Throws AssertionFailed when the owner is not a scene.
    explicit SceneRootObject(tk::Component* owner);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

// An object that must be set up once inside a live context; the buffer hands each one the
// frame's record at the start of the next scene render, then forgets it.
class Initializable {
public:
    virtual ~Initializable() = default;
    virtual void initializeInContext(Scene& scene, RenderContextInfo& rci) = 0;
};

class Scene : public UpdatableComponent, public SceneHost {
public:
    static constexpr int lightSlotCount = 8;
    using ProgressEvent = tk::Event<tk::Persistent*, double, double>;

    explicit Scene(tk::Component* owner = nullptr);
    ~Scene() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SceneRootObject& objects() const { return *m_objects; }
    BaseSceneObject* rootObject() const override { return m_objects.get(); }
    // Slot i holds the light whose lightId() is i; null for a free slot.
    const std::array<LightSource*, lightSlotCount>& lights() const { return m_lights; }
    const std::vector<SceneBuffer*>& buffers() const { return m_buffers; }
    // The context of the first buffer; every later buffer's context shares lists with it.
    Context* baseContext() const { return m_baseContext; }

    // Inherited is stored as RenderBlendedLast (None): the traversal never starts from an
    // inherited mode.
    ObjectsSorting objectsSorting() const { return m_objectsSorting; }
    void setObjectsSorting(ObjectsSorting value);
    VisibilityCulling visibilityCulling() const { return m_visibilityCulling; }
    void setVisibilityCulling(VisibilityCulling value);

    // Changes inside a bracket reach the buffers once, when the outermost one closes. Throws
    // AssertionFailed for an endUpdate() without a beginUpdate().
    void beginUpdate() override;
    void endUpdate() override;
    // Also while loading or being destroyed.
    bool isUpdating() const;
    // Passes the report to every buffer, unless updating.
    void notifyChange(tk::Persistent* sender) override;
    void notifyChange(BaseSceneObject* sender) override { notifyChange(static_cast<tk::Persistent*>(sender)); }

    // Called by a buffer whose camera joins (leaves) this scene. A joining buffer's context
    // shares lists with the base context.
    void addBuffer(SceneBuffer& buffer);
    void removeBuffer(SceneBuffer& buffer);

    // The lights of a subtree take (give back) their slots.
    void addLights(BaseSceneObject* subtree) override;
    void removeLights(BaseSceneObject* subtree) override;
    // Sends the slotted lights to the current context; at most maxLights of them.
    void setupLights(int maxLights);
    // Switches every light of the tree off.
    void shutdownAllLights();

    // The camera of the frame being drawn and the buffer drawing it; set by the buffer.
    Camera* currentCamera() const { return m_currentCamera; }
    void setCurrentCamera(Camera* camera) { m_currentCamera = camera; }
    SceneBuffer* currentBuffer() const { return m_currentBuffer; }
    void setCurrentBuffer(SceneBuffer* buffer) { m_currentBuffer = buffer; }

    // Advances every object of the tree.
    void progress(double deltaTime, double newTime);
    double currentDeltaTime() const { return m_currentDeltaTime; }

    // Case-insensitive; a match below a child wins over a matching child; null when none.
    BaseSceneObject* findSceneObject(std::string_view name) const;
    // The visible object whose own hit is nearest to rayStart; null when none is hit. The
    // point (and, when asked for, the normal) of that hit are written.
    BaseSceneObject* rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector,
        Vector4f* intersectPoint = nullptr, Vector4f* intersectNormal = nullptr) const;

    // Scene files: the scene's published properties and every object below the root (not the
    // root itself), as a component stream in binary or in text form. Loading first switches
    // the lights off and deletes the tree; a buffer whose camera had a name finds the camera
    // of that name again in the loaded tree. A damaged stream throws tk::Exception naming the
    // stream and leaves the scene empty (its settings as far as they were read); a file that
    // cannot be opened, or text that does not parse, leaves the scene as it was.
    void saveToStream(tk::Stream& stream);
    void loadFromStream(tk::Stream& stream);
    void saveToFile(const std::string& fileName);
    // The binary form, behind a resource header when the file starts with one.
    void loadFromFile(const std::string& fileName);
    void saveToTextFile(const std::string& fileName);
    void loadFromTextFile(const std::string& fileName);

    // Waiting to be set up in a context (drained by the buffer, last first).
    std::vector<std::shared_ptr<Initializable>>& initializableObjects() { return m_initializableObjects; }

    void getChildren(const std::function<void(tk::Component*)>& proc, tk::Component* root) override;
    void setChildOrder(tk::Component* child, int order) override;
    // Reads with the owner (the form that holds the scene) as the reader's root, so that the
    // stored event handlers and references resolve against it; the reader's root comes back
    // afterwards, also when reading fails.
    void readState(tk::Reader& reader) override;

    ProgressEvent onBeforeProgress;
    ProgressEvent onProgress;

private:
    void addLight(LightSource& light);
    // Deletes what a failed load left: the objects read so far, and the components it made
    // that are not among those the scene owned before.
    void discardPartialLoad(const std::vector<tk::Component*>& ownedBefore);

    int m_updateCount { 0 };
    bool m_destroying { false };
    std::unique_ptr<SceneRootObject> m_objects;
    Context* m_baseContext { nullptr };
    std::array<LightSource*, lightSlotCount> m_lights {};
    std::vector<SceneBuffer*> m_buffers;
    Camera* m_currentCamera { nullptr };
    SceneBuffer* m_currentBuffer { nullptr };
    ObjectsSorting m_objectsSorting { ObjectsSorting::RenderBlendedLast };
    VisibilityCulling m_visibilityCulling { VisibilityCulling::None };
    double m_currentDeltaTime { 0 };
    std::vector<std::shared_ptr<Initializable>> m_initializableObjects;
};

// Shows information about a buffer; unset in the engine, which then shows a plain message.
std::function<void(SceneBuffer&, bool modal)>& infoWindowHook();
void openInfoWindow(SceneBuffer& buffer, bool modal);

} // namespace engine
