#pragma once

#include "engine/core/objects/Lifetime.h"
#include "toolkit/base/FlagSet.h"

#include <memory>
#include <vector>

namespace engine {

class ContextHandle;
class ContextManager;
class EntryPoints;
class MultitextureCoordinator;
class StateCache;
class Transformation;

enum class ContextLayer { Underlay2, Underlay1, MainPlane, Overlay1, Overlay2 };
enum class ContextAcceleration { Unknown, Hardware, Software };
enum class AntiAliasing { Default, None, X2, X2HQ, X4, X4HQ, X6, X8, X16, Csa8x, Csa8xHQ, Csa16x, Csa16xHQ };
enum class ContextOption { DoubleBuffered, Stereo, Debug, OpenGlEs };
using ContextOptions = tk::FlagSet<ContextOption>;

// The platform's output device: a window's device context on Windows.
using DeviceHandle = void*;

// An OpenGL rendering context. It keeps the pixel-format wishes of its owner, counts nested
// activations, knows the contexts that share GL objects with it, and owns the helpers through
// which every GL call is made: the entry-point set, the state cache, the transformation stack and
// the multitexture coordinator. Creating, activating and destroying the platform context is left
// to a descendant, whose destructor must call destroyContext() while the context is valid.
//
// Contexts are created through the context manager and used on the user-interface thread only.
class Context {
public:
    Context();
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Pixel-format wishes; they cannot change while the context is active.
    int colorBits() const { return m_colorBits; }
    void setColorBits(int value);
    int alphaBits() const { return m_alphaBits; }
    void setAlphaBits(int value);
    int depthBits() const { return m_depthBits; }
    void setDepthBits(int value);
    int stencilBits() const { return m_stencilBits; }
    void setStencilBits(int value);
    int accumBits() const { return m_accumBits; }
    void setAccumBits(int value);
    int auxBuffers() const { return m_auxBuffers; }
    void setAuxBuffers(int value);
    AntiAliasing antiAliasing() const { return m_antiAliasing; }
    void setAntiAliasing(AntiAliasing value);
    ContextLayer layer() const { return m_layer; }
    void setLayer(ContextLayer value);
    ContextOptions options() const { return m_options; }
    void setOptions(ContextOptions value);
    ContextAcceleration acceleration() const { return m_acceleration; }
    void setAcceleration(ContextAcceleration value);

    bool active() const { return m_activationCount > 0; }
    // Activates once, or deactivates every nesting level.
    void setActive(bool active);
    int activationCount() const { return m_activationCount; }
    // Tells a frame drawing with this context whether a handler it called destroyed the context
    // (the viewer remade its window for another pixel format or another parent).
    const Lifetime& lifetime() const { return m_lifetime; }

    EntryPoints& gl() { return *m_gl; }
    StateCache& glStates() { return *m_states; }
    Transformation& pipelineTransformation() { return *m_transformation; }
    MultitextureCoordinator& multitextureCoordinator() { return *m_coordinator; }
    ContextManager& manager() { return *m_manager; }
    bool isPreparationNeeded() const { return m_preparationNeeded; }
    int ownedHandlesCount() const { return m_ownedHandlesCount; }
    // This context first, then the others that share GL objects with it.
    const std::vector<Context*>& sharedContexts() const { return m_sharedContexts; }

    // Creates the platform context for a window device, or an off-screen one.
    void createContext(DeviceHandle device);
    void createMemoryContext(DeviceHandle device, int width, int height, int bufferCount);
    // Makes the context current; nested calls only count. A failing platform activation is
    // logged and the context counts as active all the same.
    void activate();
    void deactivate();
    // Shares GL objects with another context, which joins the sharing group.
    void shareLists(Context& other);
    // Lets every handle with a preparation callback prepare its data for this context.
    void prepareHandlesData();
    // Releases this context's name in every handle.
    void destroyAllHandles();
    // Releases the handles' names, leaves the sharing group and deletes the platform context.
    // The context current before, with its activation depth, is current again afterwards.
    void destroyContext();
    // Another member of the sharing group; null when alone.
    Context* findCompatibleContext() const;
    // Publishes this context's entry-point set without activating (used while the platform
    // context reads its entry points during creation).
    void makeGlCurrent();

    virtual bool isValid() const = 0;
    virtual void swapBuffers() = 0;
    virtual DeviceHandle renderOutputDevice() const = 0;

protected:
    virtual void doCreateContext(DeviceHandle device) = 0;
    virtual void doCreateMemoryContext(DeviceHandle device, int width, int height, int bufferCount) = 0;
    virtual bool doShareLists(Context& other) = 0;
    virtual void doDestroyContext() = 0;
    virtual void doActivate() = 0;
    virtual void doDeactivate() = 0;

private:
    friend class ContextHandle;
    friend class ContextManager;

    template <typename Value>
    void setWish(Value& wish, Value value);
    void mergeSharedContexts();
    void releaseHandleNames();

    int m_colorBits { 32 };
    int m_alphaBits { 0 };
    int m_depthBits { 0 };
    int m_stencilBits { 0 };
    int m_accumBits { 0 };
    int m_auxBuffers { 0 };
    AntiAliasing m_antiAliasing { AntiAliasing::Default };
    ContextOptions m_options;
    ContextManager* m_manager;
    int m_activationCount { 0 };
    int m_ownedHandlesCount { 0 };
    bool m_preparationNeeded { true };
    std::unique_ptr<EntryPoints> m_gl;
    std::unique_ptr<StateCache> m_states;
    std::unique_ptr<Transformation> m_transformation;
    std::unique_ptr<MultitextureCoordinator> m_coordinator;
    ContextAcceleration m_acceleration { ContextAcceleration::Unknown };
    ContextLayer m_layer { ContextLayer::MainPlane };
    std::vector<Context*> m_sharedContexts;
    Lifetime m_lifetime;
};

// The context current on the user-interface thread; null when none.
Context* currentContext();
// The current context, for work that cannot go without one: none raises ContextError.
Context& requiredCurrentContext();
// The multitexture coordinator of the current context; null when none.
MultitextureCoordinator* currentMultitextureCoordinator();
// Whether the last first-level activation failed on the platform side; while it did, handles
// delete no GL names.
bool contextActivationFailed();

} // namespace engine
