/*
 * Keeps a flag under a mutex and wakes waiters through a condition variable.
 */
#include "engine/core/gl/FinishTaskEvent.h"

namespace engine {

void FinishTaskEvent::set()
{
    {
        std::lock_guard lock(m_mutex);
        m_set = true;
    }
    m_changed.notify_all();
}

void FinishTaskEvent::reset()
{
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool FinishTaskEvent::isSet() const
{
    std::lock_guard lock(m_mutex);
    return m_set;
}

void FinishTaskEvent::wait() const
{
    std::unique_lock lock(m_mutex);
    // The predicate covers spurious wake-ups and a set() that came before the wait.
    m_changed.wait(lock, [this] { return m_set; });
}

} // namespace engine
