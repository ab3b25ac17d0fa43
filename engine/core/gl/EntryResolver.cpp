/*
 * Finds GL functions by trying a fixed series of spellings and sources until one answers, and
 * holds the throw that the typed stubs run when none does.
 */
#include "engine/core/gl/EntryResolver.h"

#include "toolkit/base/Exception.h"

#include <utility>

namespace engine {

void throwMissingEntry()
{
    throw tk::Abort();
}

EntryResolver::EntryResolver(Lookup contextLookup, Lookup libraryLookup)
    : m_contextLookup(std::move(contextLookup)), m_libraryLookup(std::move(libraryLookup))
{
}

EntryResolver::Proc EntryResolver::find(const std::string& name) const
{
    const std::string full = "gl" + name;
    // An empty lookup counts as finding nothing; calling an empty std::function would throw
    // std::bad_function_call.
    auto fromContext = [&](const char* suffix) { return m_contextLookup ? m_contextLookup((full + suffix).c_str()) : nullptr; };
    if (Proc found = fromContext(""))
        return found;
    if (Proc found = fromContext("ARB"))
        return found;
    // The library export comes after the context's ARB name, so an ARB variant wins over an
    // exported plain function.
    if (m_libraryLookup) {
        if (Proc found = m_libraryLookup(full.c_str()))
            return found;
    }
    for (const char* suffix : {"EXT", "NV", "ATI", "OES"}) {
        if (Proc found = fromContext(suffix))
            return found;
    }
    return nullptr;
}

EntryResolver::Proc EntryResolver::findPlain(const std::string& name) const
{
    return m_contextLookup ? m_contextLookup(("gl" + name).c_str()) : nullptr;
}

} // namespace engine
