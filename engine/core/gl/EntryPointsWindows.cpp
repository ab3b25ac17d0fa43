// The WGL side of the entry-point set: the WGL extension functions and flags, and lookups
// through wglGetProcAddress and the loaded GL library.
#include "engine/core/gl/EntryPoints.h"

#include "engine/core/gl/EntryResolver.h"
#include "engine/core/gl/GlLibrary.h"

#include <windows.h>

#include <cstdint>

namespace engine {

namespace {

// Some drivers answer small integers or -1 instead of null for a function they lack.
void* contextProc(const char* name)
{
    void* found = reinterpret_cast<void*>(wglGetProcAddress(name));
    const auto value = reinterpret_cast<std::intptr_t>(found);
    return value >= -1 && value <= 3 ? nullptr : found;
}

} // namespace

void EntryPoints::initialize(bool temporary)
{
    const EntryResolver resolver(
        [](const char* name) { return reinterpret_cast<EntryResolver::Proc>(contextProc(name)); },
        [](const char* name) {
            HMODULE library = glLibrary();
            return library ? reinterpret_cast<EntryResolver::Proc>(GetProcAddress(library, name)) : nullptr;
        });
    initialize(resolver, temporary);
}

void EntryPoints::readWindowsExtensions()
{
    wgl.load(&contextProc);
    const char* list = wgl.getExtensionsStringARB ? wgl.getExtensionsStringARB(wglGetCurrentDC()) : nullptr;
    const std::string_view extensions = list ? list : "";
    for (int i = 0; i < static_cast<int>(WglExtension::Count); ++i)
        m_wglExtensions[i] = containsExtension(extensions, extensionName(static_cast<WglExtension>(i)));
}

} // namespace engine
