#pragma once

#include "engine/core/gl/GlTypes.h"

#include <functional>
#include <string>

namespace engine {

// Raises the silent abort: the body of every missing-entry stub.
[[noreturn]] void throwMissingEntry();

// A stub of the exact type of a GL entry point, so that a call through a missing entry is an
// ordinary typed call that raises the silent abort and never reaches the driver.
template <typename Function>
struct MissingEntry;

template <typename Result, typename... Arguments>
struct MissingEntry<Result(ENGINE_GLAPI*)(Arguments...)> {
    static Result ENGINE_GLAPI call(Arguments...) { throwMissingEntry(); }
};

template <typename Owner, typename Function>
Function missingEntry(Function Owner::*)
{
    return &MissingEntry<Function>::call;
}

// Finds GL functions by name. The context lookup asks the platform's GL layer of the current
// context (it finds extension and post-1.1 functions); the library lookup asks the GL library's
// own exports (it finds the 1.0/1.1 functions). Either may return null.
class EntryResolver {
public:
    using Proc = void (*)();
    using Lookup = std::function<Proc(const char*)>;

    EntryResolver(Lookup contextLookup, Lookup libraryLookup);

    // The suffix chain for "gl" + name: plain, ARB, library export, EXT, NV, ATI, OES.
    Proc find(const std::string& name) const;
    // The context lookup of "gl" + name only.
    Proc findPlain(const std::string& name) const;

    template <typename Owner, typename Function>
    Function resolve(Function Owner::* field, const char* name) const
    {
        return typed(field, find(name));
    }

private:
    template <typename Owner, typename Function>
    static Function typed(Function Owner::* field, Proc found)
    {
        return found ? reinterpret_cast<Function>(found) : missingEntry(field);
    }

    Lookup m_contextLookup;
    Lookup m_libraryLookup;
};

} // namespace engine
