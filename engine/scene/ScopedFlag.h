#pragma once
// Sets a flag for the duration of a scope and clears it on leaving, also when an exception
// passes (re-entry guards).

namespace engine {

class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : m_flag(&flag) { *m_flag = true; }
    ~ScopedFlag()
    {
        if (m_flag)
            *m_flag = false;
    }
    // Leaves the flag as it is on leaving: its holder was deleted meanwhile.
    void forget() { m_flag = nullptr; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool* m_flag;
};

} // namespace engine
