/*
 * Holds the process-wide lists of contexts, handles, context classes and queued events.
 * Registering a context and counting it as created are separate steps, and it is the created count
 * reaching zero that sets off the queued events. The lock is recursive, so code run under it, such
 * as an event, can call back into the manager on the same thread.
 */
#include "engine/core/gl/ContextManager.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/ContextError.h"

#include <algorithm>

namespace engine {

ContextManager& contextManager()
{
    // Never destroyed, so that handles and contexts that outlive other static objects can
    // still unregister.
    static ContextManager* manager = new ContextManager;
    return *manager;
}

void ContextManager::addContextClass(ContextClass contextClass)
{
    m_classes.push_back(std::move(contextClass));
}

std::unique_ptr<Context> ContextManager::createContext(const ContextClass& contextClass) const
{
    if (contextClass)
        return contextClass();
    if (m_classes.empty())
        return nullptr;
    return m_classes.back()();
}

int ContextManager::contextCount() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_contexts.size());
}

int ContextManager::createdContextCount() const
{
    std::lock_guard lock(m_lock);
    return m_createdCount;
}

void ContextManager::notifyPreparationNeed()
{
    std::lock_guard lock(m_lock);
    // Raises a flag on each registered context; no handle is prepared during this call.
    for (Context* context : m_contexts)
        context->m_preparationNeeded = true;
}

void ContextManager::lastContextDestroyNotification(const void* owner, std::function<void()> event)
{
    std::lock_guard lock(m_lock);
    m_notifications.push_back({owner, std::move(event)});
}

void ContextManager::removeNotification(const void* owner)
{
    std::lock_guard lock(m_lock);
    auto found = std::find_if(m_notifications.begin(), m_notifications.end(),
                              [owner](const Notification& notification) { return notification.owner == owner; });
    // An event that has already run is off the queue, so removing it afterwards ends here too,
    // unless its owner has another one queued.
    if (found == m_notifications.end())
        throw ContextError("Invalid notification removal");
    m_notifications.erase(found);
}

void ContextManager::destroyAllHandles()
{
    std::lock_guard lock(m_lock);
    // Goes from the newest registered context to the oldest; the list must not change meanwhile,
    // as that would invalidate the iterators.
    for (auto context = m_contexts.rbegin(); context != m_contexts.rend(); ++context)
        (*context)->destroyAllHandles();
}

void ContextManager::registerContext(Context& context)
{
    std::lock_guard lock(m_lock);
    if (std::find(m_contexts.begin(), m_contexts.end(), &context) != m_contexts.end())
        throw ContextError("Invalid context registration");
    m_contexts.push_back(&context);
}

void ContextManager::unregisterContext(Context& context)
{
    std::lock_guard lock(m_lock);
    auto found = std::find(m_contexts.begin(), m_contexts.end(), &context);
    if (found == m_contexts.end())
        throw ContextError("Invalid context registration");
    m_contexts.erase(found);
}

void ContextManager::contextCreatedBy(Context&)
{
    std::lock_guard lock(m_lock);
    ++m_createdCount;
}

void ContextManager::destroyingContextBy(Context&)
{
    std::lock_guard lock(m_lock);
    // Going from 2 to 1 returns here; going from 1 to 0 runs the events.
    if (--m_createdCount != 0)
        return;
    // Each event is taken off the queue before it runs, so an event that queues or removes
    // notifications sees a consistent queue.
    while (!m_notifications.empty()) {
        Notification notification = std::move(m_notifications.back());
        m_notifications.pop_back();
        // If A and then B were queued, B runs first, and a C queued by B runs before A. An event
        // that throws leaves the remaining ones queued.
        notification.event();
    }
}

void ContextManager::registerHandle(ContextHandle& handle)
{
    m_handles.push_back(&handle);
}

void ContextManager::unregisterHandle(ContextHandle& handle)
{
    auto found = std::find(m_handles.begin(), m_handles.end(), &handle);
    // An unknown handle is passed over quietly; this is called from the handle's destructor, where
    // an escaping exception would end the program.
    if (found != m_handles.end())
        m_handles.erase(found);
}

} // namespace engine
