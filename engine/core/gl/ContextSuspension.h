#pragma once

namespace engine {

class Context;

// Takes the current context out of use, every nesting level of it, and later makes it current
// again at the same depth. Operations that must activate other contexts on the way (destroying a
// context or a handle) bracket their work with one, so that the caller's context comes back
// exactly as it was.
class ContextSuspension {
public:
    // Suspends the current context unless it is except.
    explicit ContextSuspension(const Context* except = nullptr);
    // Resumes if resume() was not called (on the way out of a failure); a second failure there
    // is logged, not raised.
    ~ContextSuspension();
    ContextSuspension(const ContextSuspension&) = delete;
    ContextSuspension& operator=(const ContextSuspension&) = delete;

    // Deactivates whatever the suspended work left current, then re-activates the suspended
    // context to its former depth.
    void resume();

private:
    Context* m_context { nullptr };
    int m_depth { 0 };
    bool m_resumed { false };
};

} // namespace engine
