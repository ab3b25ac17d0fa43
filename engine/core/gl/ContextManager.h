#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Context;
class ContextHandle;

// The registry of every rendering context and every context-bound handle. It makes contexts
// of the registered platform class, counts the platform contexts that exist and runs the
// notifications queued for the moment the last of them is destroyed.
//
// The context list, the created-context count and the notification queue are guarded by the
// manager's lock, the only lock of the engine; the handle registry belongs to the
// user-interface thread.
class ContextManager {
public:
    using ContextClass = std::function<std::unique_ptr<Context>()>;

    ContextManager() = default;
    ContextManager(const ContextManager&) = delete;
    ContextManager& operator=(const ContextManager&) = delete;

    // Registers a platform context class; the last registered one is the default.
    void addContextClass(ContextClass contextClass);
    // A new context of the given class, or of the default one; null when there is none.
    std::unique_ptr<Context> createContext(const ContextClass& contextClass = {}) const;

    int contextCount() const;
    int createdContextCount() const;
    // Asks every context to let its handles prepare their data before the next frame.
    void notifyPreparationNeed();
    // Queues event to run once, when the last platform context is destroyed; the newest
    // queued event runs first.
    void lastContextDestroyNotification(const void* owner, std::function<void()> event);
    // Removes the oldest queued event of owner.
    void removeNotification(const void* owner);
    // Releases every context's names in every handle.
    void destroyAllHandles();

    // Used by contexts and handles.
    void registerContext(Context& context);
    void unregisterContext(Context& context);
    void contextCreatedBy(Context& context);
    void destroyingContextBy(Context& context);
    void registerHandle(ContextHandle& handle);
    void unregisterHandle(ContextHandle& handle);
    // Every living handle, in creation order.
    const std::vector<ContextHandle*>& handles() const { return m_handles; }

private:
    struct Notification {
        const void* owner;
        std::function<void()> event;
    };

    mutable std::recursive_mutex m_lock;
    std::vector<Context*> m_contexts;
    std::vector<Notification> m_notifications;
    int m_createdCount { 0 };
    std::vector<ContextHandle*> m_handles;
    std::vector<ContextClass> m_classes;
};

// The engine's context manager.
ContextManager& contextManager();

} // namespace engine
