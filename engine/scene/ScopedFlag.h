#pragma once
// Sets a flag for the duration of a scope and gives it back the value it had on leaving, also
// when an exception passes (re-entry guards). A scope nested in one that set the flag already
// leaves it set: a context made while a frame draws does not end the frame's flag.

namespace engine {

class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : m_flag(&flag), m_previous(flag) { *m_flag = true; }
    ~ScopedFlag()
    {
        if (m_flag)
            *m_flag = m_previous;
    }
    // Leaves the flag as it is on leaving: its holder was deleted meanwhile.
    void forget() { m_flag = nullptr; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool* m_flag;
    bool m_previous;
};

} // namespace engine
