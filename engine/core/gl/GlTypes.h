#pragma once

#include <cstddef>
#include <cstdint>

// The calling convention of GL entry points: stdcall on 32-bit Windows, the platform default
// elsewhere (x86-64 Windows ignores the keyword).
#ifdef _WIN32
#define ENGINE_GLAPI __stdcall
#else
#define ENGINE_GLAPI
#endif

struct _cl_context;
struct _cl_event;

// The GL scalar types, declared in the engine's namespace so that the engine never needs the
// platform GL headers and can be built and tested where there is no GL at all.
namespace engine {

using GLenum = unsigned int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLbyte = signed char;
using GLshort = short;
using GLint = int;
using GLsizei = int;
using GLubyte = unsigned char;
using GLushort = unsigned short;
using GLuint = unsigned int;
using GLfloat = float;
using GLclampf = float;
using GLdouble = double;
using GLclampd = double;
using GLchar = char;
using GLcharARB = char;
using GLhandleARB = unsigned int;
using GLhalf = unsigned short;
using GLhalfNV = unsigned short;
using GLfixed = std::int32_t;
using GLintptr = std::intptr_t;
using GLsizeiptr = std::ptrdiff_t;
using GLintptrARB = std::intptr_t;
using GLsizeiptrARB = std::ptrdiff_t;
using GLint64 = std::int64_t;
using GLuint64 = std::uint64_t;
using GLint64EXT = std::int64_t;
using GLuint64EXT = std::uint64_t;
using GLsync = struct GLsyncObject*;

using GLDEBUGPROC = void(ENGINE_GLAPI*)(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                        const GLchar* message, const void* userParam);
using GLDEBUGPROCARB = GLDEBUGPROC;
using GLDEBUGPROCAMD = void(ENGINE_GLAPI*)(GLuint id, GLenum category, GLenum severity, GLsizei length,
                                           const GLchar* message, void* userParam);

} // namespace engine
