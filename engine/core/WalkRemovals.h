#pragma once

namespace engine {

// Counts, in the whole program, the removals of what a walk goes through and draws with: objects
// taken out of a scene's tree (deleted, or moved to another parent), and the material libraries,
// mesh objects and face groups deleted while a walk holds them (WalkHold). A handler of a picture
// may delete the object drawn, one above it, one the walk has still to draw (a sibling it holds in
// its sorted list), a library the walk holds for the mesh being drawn, or the mesh object or face
// group being drawn, and only what was removed knows: a frame in whose handlers anything was
// removed ends its walk.
class WalkRemovals {
public:
    static void note() { ++count(); }
    static unsigned current() { return count(); }

private:
    static unsigned& count()
    {
        static unsigned value = 0;
        return value;
    }
};

} // namespace engine
