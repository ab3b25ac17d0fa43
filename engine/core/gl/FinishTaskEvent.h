#pragma once
// A manual-reset event, not signalled at start: a task that finishes on another thread sets
// it, and every waiter is released until it is reset.

#include <condition_variable>
#include <mutex>

namespace engine {

class FinishTaskEvent {
public:
    FinishTaskEvent() = default;
    FinishTaskEvent(const FinishTaskEvent&) = delete;
    FinishTaskEvent& operator=(const FinishTaskEvent&) = delete;

    void set();
    void reset();
    bool isSet() const;
    // Returns at once while the event is set.
    void wait() const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_set { false };
};

} // namespace engine
