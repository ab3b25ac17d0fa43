#pragma once
// The one place where a set of platform routines (the GLU quadrics, tessellator and NURBS
// renderer) can be replaced, so that tests can record what the engine asks of them.

namespace engine {

template <typename Routines>
class RoutinesReplacement {
public:
    // The replacement when one is installed, else the platform's.
    static Routines& inUse(Routines& platform) { return s_current ? *s_current : platform; }
    // Installs a replacement (null: the platform's again); returns the previous one.
    static Routines* replace(Routines* routines)
    {
        Routines* previous = s_current;
        s_current = routines;
        return previous;
    }

private:
    static inline Routines* s_current = nullptr;
};

} // namespace engine
