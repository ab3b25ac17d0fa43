#pragma once
// What a walk holds as it draws a mesh: the material and lightmap libraries, the mesh object
// and its list of face groups. A handler called on the way may delete one of them, and the
// walk must then end (its removal counts with the tree's, see WalkRemovals); one that no walk
// holds goes without a count, so that deleting a library, mesh object or face group that
// nothing drawn depends on (a temporary one, one of a mesh that is not drawn, one deleted
// between frames) leaves the frame drawing whole.

#include "engine/core/WalkRemovals.h"

#include <algorithm>
#include <vector>

namespace engine {

class WalkHold {
public:
    // Holds `object` without touching it: it may be deleted while held.
    explicit WalkHold(const void* object) { held().push_back(object); }
    ~WalkHold() { held().pop_back(); }
    WalkHold(const WalkHold&) = delete;
    WalkHold& operator=(const WalkHold&) = delete;

    // Counts the removal of `object` when a walk holds it; called as it is deleted.
    static void noteRemoval(const void* object)
    {
        if (object && std::find(held().begin(), held().end(), object) != held().end())
            WalkRemovals::note();
    }

private:
    // Innermost last; an entry whose object was deleted stays until its hold ends.
    static std::vector<const void*>& held()
    {
        static std::vector<const void*> objects;
        return objects;
    }
};

} // namespace engine
