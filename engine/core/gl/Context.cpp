/*
 * Runs the life of a rendering context: creation, counted activation, sharing and teardown. The
 * current context, its entry points and its multitexture coordinator are published together, and
 * the rest of the engine reaches GL through them. Only the first activation and the last
 * deactivation touch the platform; those between just change the count. Releasing handle names
 * needs the context current, so teardown activates it first and deletes the platform context last.
 * Each context's sharing list begins with itself, which is why loops over partners start at index
 * 1.
 */
#include "engine/core/gl/Context.h"

#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/ContextHandle.h"
#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/ContextSuspension.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/system/Logger.h"

#include <algorithm>

namespace engine {

namespace {

Context* activeContext = nullptr;
MultitextureCoordinator* currentCoordinator = nullptr;
// One flag for all contexts, describing the latest first-level activation. deactivate() reads it
// to decide whether the platform has anything to undo.
bool activationFailed = false;

// Keeps the three values in step, so that no caller finds one context's entry points beside
// another's coordinator.
void publish(Context* context, EntryPoints* gl, MultitextureCoordinator* coordinator)
{
    activeContext = context;
    setCurrentGl(gl);
    currentCoordinator = coordinator;
}

bool contains(const std::vector<Context*>& contexts, const Context* context)
{
    return std::find(contexts.begin(), contexts.end(), context) != contexts.end();
}

} // namespace

Context* currentContext()
{
    return activeContext;
}

Context& requiredCurrentContext()
{
    if (!activeContext)
        throw ContextError("No rendering context is current");
    return *activeContext;
}

MultitextureCoordinator* currentMultitextureCoordinator()
{
    return currentCoordinator;
}

bool contextActivationFailed()
{
    return activationFailed;
}

// Members are built in declaration order, so the entry points exist before the state cache and the
// transformation that are constructed from them.
Context::Context()
    : m_manager(&contextManager()), m_gl(std::make_unique<EntryPoints>()), m_states(std::make_unique<StateCache>(*m_gl)),
      m_transformation(std::make_unique<Transformation>(*m_gl)), m_sharedContexts {this}
{
    m_transformation->setLoadMatricesEnabled(true);
    m_manager->registerContext(*this);
    m_coordinator = std::make_unique<MultitextureCoordinator>(*m_gl, *m_states);
}

Context::~Context()
{
    // The platform context is gone (the descendant destroyed it); names it held in handles were
    // released then. Records left without a name must not outlive it.
    for (ContextHandle* handle : m_manager->handles())
        handle->forgetContext(*this);
    // Partners hold plain pointers, so this context is taken out of their lists before it
    // disappears. Its own list is left alone while it is being walked.
    for (Context* member : m_sharedContexts) {
        if (member != this)
            std::erase(member->m_sharedContexts, this);
    }
    if (activeContext == this)
        publish(nullptr, nullptr, nullptr);
    m_manager->unregisterContext(*this);
}

template <typename Value>
void Context::setWish(Value& wish, Value value)
{
    // Thrown even when the new value equals the old one; the wish is then unchanged.
    if (active())
        throw ContextError("Cannot alter an active context");
    wish = value;
}

void Context::setColorBits(int value)
{
    setWish(m_colorBits, value);
}

void Context::setAlphaBits(int value)
{
    setWish(m_alphaBits, value);
}

void Context::setDepthBits(int value)
{
    setWish(m_depthBits, value);
}

void Context::setStencilBits(int value)
{
    setWish(m_stencilBits, value);
}

void Context::setAccumBits(int value)
{
    setWish(m_accumBits, value);
}

void Context::setAuxBuffers(int value)
{
    setWish(m_auxBuffers, value);
}

void Context::setAntiAliasing(AntiAliasing value)
{
    setWish(m_antiAliasing, value);
}

void Context::setLayer(ContextLayer value)
{
    setWish(m_layer, value);
}

void Context::setOptions(ContextOptions value)
{
    setWish(m_options, value);
}

void Context::setAcceleration(ContextAcceleration value)
{
    setWish(m_acceleration, value);
}

void Context::setActive(bool wanted)
{
    // Activation ends the loop after one pass, and does nothing if already active. Deactivation
    // repeats until the count is zero, so a depth of 3 takes three passes.
    while (active() != wanted) {
        if (wanted)
            activate();
        else
            deactivate();
    }
}

void Context::createContext(DeviceHandle device)
{
    if (isValid())
        throw ContextError("Context already created");
    doCreateContext(device);
    // Reached only if the platform creation did not throw, so the manager is not told of a context
    // that failed to appear.
    m_manager->contextCreatedBy(*this);
}

void Context::createMemoryContext(DeviceHandle device, int width, int height, int bufferCount)
{
    if (isValid())
        throw ContextError("Context already created");
    doCreateMemoryContext(device, width, height, bufferCount);
    m_manager->contextCreatedBy(*this);
}

void Context::activate()
{
    if (m_activationCount == 0) {
        if (!isValid())
            throw ContextError("Context not created");
        activationFailed = false;
        try {
            doActivate();
        } catch (const std::exception& error) {
            // The context counts as active; its deactivation and name deletions are skipped.
            activationFailed = true;
            globalLogger().logError(std::string("Context activation failed: ") + error.what());
        }
        // Published after a logged failure as well, so callers still find a current context and
        // their deactivate() calls stay balanced.
        publish(this, m_gl.get(), m_coordinator.get());
    } else {
        TK_ASSERT(activeContext == this, "Another context is current");
    }
    // Counted last: an exception that leaves this method changes neither the depth nor the
    // published context.
    ++m_activationCount;
}

void Context::deactivate()
{
    TK_ASSERT(activeContext == this);
    if (m_activationCount <= 0)
        throw ContextError("Unbalanced context activations");
    if (--m_activationCount > 0)
        return;
    // Validity is read once and acted on in two places. An invalid context is still unpublished
    // before the exception is thrown, so it does not stay current with a count of zero.
    const bool valid = isValid();
    if (valid && !activationFailed)
        doDeactivate();
    // Nothing becomes current afterwards; the context that was current before this one is not
    // restored here.
    publish(nullptr, nullptr, nullptr);
    if (!valid)
        throw ContextError("Context not created");
}

void Context::shareLists(Context& other)
{
    // The list contains this context too, so sharing with itself ends here, as does sharing with a
    // known partner, without a platform call.
    if (contains(m_sharedContexts, &other) || !doShareLists(other))
        return;
    m_sharedContexts.push_back(&other);
    mergeSharedContexts();
}

void Context::mergeSharedContexts()
{
    // This context learns every member's partners; the members learn this context.
    const std::size_t count = m_sharedContexts.size();
    // The count is taken before the list grows, so partners appended here are not expanded in
    // turn. If a lone context joins one that already has a partner, its list grows from two
    // entries to three, and the loop below then adds it to both of the others.
    for (std::size_t i = 1; i < count; ++i) {
        for (Context* partner : m_sharedContexts[i]->m_sharedContexts) {
            if (!contains(m_sharedContexts, partner))
                m_sharedContexts.push_back(partner);
        }
    }
    for (std::size_t i = 1; i < m_sharedContexts.size(); ++i) {
        if (!contains(m_sharedContexts[i]->m_sharedContexts, this))
            m_sharedContexts[i]->m_sharedContexts.push_back(this);
    }
}

void Context::prepareHandlesData()
{
    if (activeContext != this)
        return;
    const auto& handles = m_manager->handles();
    // Counts down with an unsigned index: the test comes before the decrement, so three handles
    // are visited as 2, 1, 0 and an empty list is skipped.
    for (std::size_t i = handles.size(); i-- > 0;) {
        if (handles[i]->onPrepare)
            handles[i]->onPrepare(*this);
    }
    // Cleared only after all callbacks have returned; if one throws, or this context is not
    // current, preparation remains due.
    m_preparationNeeded = false;
}

void Context::releaseHandleNames()
{
    const auto& handles = m_manager->handles();
    for (std::size_t i = handles.size(); i-- > 0;)
        handles[i]->releaseCurrentContextName();
}

void Context::destroyAllHandles()
{
    activate();
    try {
        releaseHandleNames();
    } catch (...) {
        // Undoes the activation above before passing the exception on, so the nesting depth is the
        // same on both ways out.
        deactivate();
        throw;
    }
    deactivate();
}

void Context::destroyContext()
{
    // Sets the current context aside until resume(), since this method has to make its own context
    // current and then leave none.
    ContextSuspension suspension(this);
    activate();
    // Must come before the platform context is deleted, while its GL names can still be released.
    releaseHandleNames();
    m_manager->destroyingContextBy(*this);
    for (std::size_t i = 1; i < m_sharedContexts.size(); ++i)
        std::erase(m_sharedContexts[i]->m_sharedContexts, this);
    // Back to a list of one, keeping this context at index 0 for a later creation and sharing.
    m_sharedContexts.assign(1, this);
    // Drops all remaining levels, so the platform context is no longer current when it is deleted.
    setActive(false);
    doDestroyContext();
    suspension.resume();
    m_acceleration = ContextAcceleration::Unknown;
    m_gl->close();
}

Context* Context::findCompatibleContext() const
{
    return m_sharedContexts.size() > 1 ? m_sharedContexts[1] : nullptr;
}

void Context::makeGlCurrent()
{
    // Only the entry points change; currentContext() and the activation count stay as they were.
    setCurrentGl(m_gl.get());
}

} // namespace engine
