#pragma once

#include <windows.h>

#include <string>

namespace engine {

// The engine's own handles to the GL and GLU libraries. They are taken when the first rendering
// context is created and held until unloadOpenGlLibraries() (or the end of the program).

// True at once when both libraries are held; otherwise loads "OpenGL32.dll" and "GLU32.dll".
bool loadOpenGlLibraries();
// Unloads, then loads both libraries by name. True only when both loaded; otherwise frees
// whichever did load and holds neither.
bool loadOpenGlLibrariesFrom(const std::wstring& glName, const std::wstring& gluName);
void unloadOpenGlLibraries();

HMODULE glLibrary();
HMODULE gluLibrary();

// True when the current context's GL is the Mesa implementation (it offers glResizeBuffersMESA).
bool isMesaImplementation();

} // namespace engine
