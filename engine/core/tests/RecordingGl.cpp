/*
 * Fills a GL entry-point table with functions that draw nothing and instead log their name and
 * arguments in the active RecordingGl. Constructing a RecordingGl makes it active, install() then
 * points a table at these functions, and tests read the log back through names(), count() and
 * callsNamed(). Calls whose results matter to the caller have handwritten versions that answer
 * from the recorder's fields, such as live names, integers and texture levels; the others share
 * one template that logs and returns zero. getString and getError answer without being logged.
 */
#include "engine/core/tests/RecordingGl.h"

#include "engine/core/gl/EntryResolver.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine::test {

namespace {

// GL entry points are plain function pointers with no room for an object, so the functions below
// reach their recorder through this pointer. It is null while no recorder is active, and they
// dereference it unchecked: a table must not be called after its recorder is gone.
RecordingGl* active = nullptr;

// Lets a string literal be a template argument, so that each entry point gets its own Recorder
// instance with its name built in. The length counts the terminating zero ("fogi" gives 5), which
// is copied too, so value can be passed on as a C string.
template <std::size_t length>
struct FixedName {
    constexpr FixedName(const char (&text)[length]) { std::copy_n(text, length, value); }
    char value[length];
};

// Brings every argument type to double so that one vector can hold a whole call. Pointers become
// 0: what they point to is not logged, nor whether they were null.
template <typename Argument>
double number(Argument argument)
{
    if constexpr (std::is_pointer_v<Argument>)
        return 0;
    else
        return static_cast<double>(argument);
}

// Logs the call, then queues an error if errorAfter has an entry for this name. The entry stays in
// place, so every further call of that name queues the error again, until a test removes it.
void record(const char* name, std::vector<double> arguments)
{
    active->calls.push_back({name, std::move(arguments)});
    if (const auto failing = active->errorAfter.find(name); failing != active->errorAfter.end())
        active->pendingErrors.push_back(failing->second);
}

template <FixedName name, typename Function>
struct Recorder;

// Takes the parameter types from the entry point's own pointer type, so a wrapper always fits its
// field, calling convention included. For example, viewport(0, 0, 640, 480) is logged as
// "viewport" with {0, 0, 640, 480}. Results are value-initialized: 0, false or null.
template <FixedName name, typename Result, typename... Arguments>
struct Recorder<name, Result(ENGINE_GLAPI*)(Arguments...)> {
    static Result ENGINE_GLAPI call(Arguments... arguments)
    {
        record(name.value, {number(arguments)...});
        if constexpr (!std::is_void_v<Result>)
            return Result {};
    }
};

// The field's spelling becomes the logged name, without a gl prefix; tests and errorAfter must use
// that same spelling. Functions bound this way write nothing through pointer arguments, so output
// buffers keep what the caller had in them.
#define RECORD(field) gl.field = &Recorder<#field, decltype(gl.field)>::call

// The block is tracked by its first name alone, and nextName moves on by one whatever the range.
// deleteLists matches this by erasing just that first name.
GLuint ENGINE_GLAPI genLists(GLsizei range)
{
    record("genLists", {static_cast<double>(range)});
    const GLuint name = active->nextName++;
    active->liveLists.insert(name);
    return name;
}

void ENGINE_GLAPI deleteLists(GLuint list, GLsizei range)
{
    record("deleteLists", {static_cast<double>(list), static_cast<double>(range)});
    active->liveLists.erase(list);
}

GLboolean ENGINE_GLAPI isList(GLuint list)
{
    record("isList", {static_cast<double>(list)});
    return active->liveLists.count(list) ? 1 : 0;
}

// Names for lists, textures and buffers come from the one counter, so no two kinds share a name.
// With nextName at 7, generating two textures gives 7 and 8, and the next buffer gets 9.
void generate(const char* name, std::set<GLuint>& live, GLsizei count, GLuint* names)
{
    record(name, {static_cast<double>(count)});
    for (GLsizei i = 0; i < count; ++i) {
        names[i] = active->nextName++;
        live.insert(names[i]);
    }
}

void remove(const char* name, std::set<GLuint>& live, GLsizei count, const GLuint* names)
{
    // The first name is logged with the count, or 0 for an empty request, whose array is then not
    // read. Erasing a name that is not live, such as 0, changes nothing.
    record(name, {static_cast<double>(count), count > 0 ? static_cast<double>(names[0]) : 0});
    for (GLsizei i = 0; i < count; ++i)
        live.erase(names[i]);
}

void ENGINE_GLAPI genTextures(GLsizei count, GLuint* names)
{
    generate("genTextures", active->liveTextures, count, names);
}

void ENGINE_GLAPI deleteTextures(GLsizei count, const GLuint* names)
{
    remove("deleteTextures", active->liveTextures, count, names);
}

GLboolean ENGINE_GLAPI isTexture(GLuint name)
{
    record("isTexture", {static_cast<double>(name)});
    return active->liveTextures.count(name) ? 1 : 0;
}

void ENGINE_GLAPI genBuffers(GLsizei count, GLuint* names)
{
    generate("genBuffers", active->liveBuffers, count, names);
}

void ENGINE_GLAPI deleteBuffers(GLsizei count, const GLuint* names)
{
    remove("deleteBuffers", active->liveBuffers, count, names);
}

GLboolean ENGINE_GLAPI isBuffer(GLuint name)
{
    record("isBuffer", {static_cast<double>(name)});
    return active->liveBuffers.count(name) ? 1 : 0;
}

// Answers from the integers a test has set, and 0 for any other name. A single value is written,
// even for names that GL answers with several.
void ENGINE_GLAPI getIntegerv(GLenum name, GLint* value)
{
    record("getIntegerv", {static_cast<double>(name)});
    auto found = active->integers.find(name);
    *value = found == active->integers.end() ? 0 : found->second;
}

void ENGINE_GLAPI getFloatv(GLenum name, GLfloat* values)
{
    record("getFloatv", {static_cast<double>(name)});
    // Four values are written whatever the name, so the caller's buffer needs room for four. The
    // fixed 0.5 lets a test recognize a value that came from this query.
    std::fill_n(values, 4, 0.5f);
}

// The sixteen values go to loadedMatrices rather than into the logged arguments, which stay empty.
// Both lists grow together, so the n-th logged loadMatrixf belongs to the n-th matrix.
void ENGINE_GLAPI loadMatrixf(const GLfloat* matrix)
{
    record("loadMatrixf", {});
    std::array<float, 16> loaded {};
    std::copy_n(matrix, 16, loaded.begin());
    active->loadedMatrices.push_back(loaded);
}

// Four values are read whatever the parameter, so the caller's array must hold at least four.
void ENGINE_GLAPI materialfv(GLenum face, GLenum parameter, const GLfloat* values)
{
    record("materialfv", {static_cast<double>(face), static_cast<double>(parameter), values[0], values[1], values[2],
                          values[3]});
}

// The light, the parameter and as many values as the parameter has.
void ENGINE_GLAPI lightfv(GLenum light, GLenum parameter, const GLfloat* values)
{
    std::vector<double> arguments { static_cast<double>(light), static_cast<double>(parameter) };
    // Colours and the position have four values. The smaller counts keep the copy from reading
    // past a caller's shorter array: a spot cutoff of 45 is logged as the light, the parameter and
    // 45 alone.
    std::size_t count = 4;
    if (parameter == GL_SPOT_DIRECTION)
        count = 3;
    else if (parameter == GL_SPOT_EXPONENT || parameter == GL_SPOT_CUTOFF || parameter == GL_CONSTANT_ATTENUATION
             || parameter == GL_LINEAR_ATTENUATION || parameter == GL_QUADRATIC_ATTENUATION)
        count = 1;
    arguments.insert(arguments.end(), values, values + count);
    record("lightfv", std::move(arguments));
}

void ENGINE_GLAPI fogfv(GLenum parameter, const GLfloat* values)
{
    record("fogfv", {static_cast<double>(parameter), values[0], values[1], values[2], values[3]});
}

void ENGINE_GLAPI color4fv(const GLfloat* values)
{
    record("color4fv", {values[0], values[1], values[2], values[3]});
}

void ENGINE_GLAPI color3fv(const GLfloat* values)
{
    record("color3fv", {values[0], values[1], values[2]});
}

void ENGINE_GLAPI pointParameterfv(GLenum name, const GLfloat* values)
{
    record("pointParameterfv", {static_cast<double>(name), values[0], values[1], values[2]});
}

void ENGINE_GLAPI normal3fv(const GLfloat* values)
{
    record("normal3fv", {values[0], values[1], values[2]});
}

void ENGINE_GLAPI vertex3fv(const GLfloat* values)
{
    record("vertex3fv", {values[0], values[1], values[2]});
}

void ENGINE_GLAPI texCoord2fv(const GLfloat* values)
{
    record("texCoord2fv", {values[0], values[1]});
}

// Array pointers read as their address, so that an offset into a bound buffer (a small
// number, 0 for the start) shows apart from client memory.
double address(const void* pointer)
{
    return static_cast<double>(reinterpret_cast<std::uintptr_t>(pointer));
}

void ENGINE_GLAPI vertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    record("vertexPointer", {static_cast<double>(size), static_cast<double>(type), static_cast<double>(stride), address(pointer)});
}

void ENGINE_GLAPI normalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    record("normalPointer", {static_cast<double>(type), static_cast<double>(stride), address(pointer)});
}

void ENGINE_GLAPI colorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    record("colorPointer", {static_cast<double>(size), static_cast<double>(type), static_cast<double>(stride), address(pointer)});
}

void ENGINE_GLAPI texCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    record("texCoordPointer", {static_cast<double>(size), static_cast<double>(type), static_cast<double>(stride), address(pointer)});
}

void ENGINE_GLAPI interleavedArrays(GLenum format, GLsizei stride, const void* pointer)
{
    record("interleavedArrays", {static_cast<double>(format), static_cast<double>(stride), address(pointer)});
}

void ENGINE_GLAPI vertexArrayRangeNV(GLsizei length, const void* pointer)
{
    record("vertexArrayRangeNV", {static_cast<double>(length), address(pointer)});
}

void ENGINE_GLAPI drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    record("drawElements", {static_cast<double>(mode), static_cast<double>(count), static_cast<double>(type), address(indices)});
}

// Pixel pointers read as 1 when given, 0 when null, so that storage-only uploads show.
void ENGINE_GLAPI texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels)
{
    record("texImage2D", {static_cast<double>(target), static_cast<double>(level), static_cast<double>(internalFormat),
                          static_cast<double>(width), static_cast<double>(height), static_cast<double>(border),
                          static_cast<double>(format), static_cast<double>(type), pixels ? 1.0 : 0.0});
}

// Shares the integers map with getIntegerv, so a value set there under a parameter's name answers
// here for every target.
void ENGINE_GLAPI getTexParameteriv(GLenum target, GLenum name, GLint* value)
{
    record("getTexParameteriv", {static_cast<double>(target), static_cast<double>(name)});
    auto found = active->integers.find(name);
    *value = found == active->integers.end() ? 0 : found->second;
}

void ENGINE_GLAPI getTexLevelParameteriv(GLenum target, GLint level, GLenum name, GLint* value)
{
    record("getTexLevelParameteriv", {static_cast<double>(target), static_cast<double>(level), static_cast<double>(name)});
    // The index into textureLevels is the mipmap level. The value is zeroed first, so a level
    // outside the vector and a parameter not listed below both read as 0: with two entries, level
    // 1 is answered from the second and level 2 gives 0.
    const auto& levels = active->textureLevels;
    *value = 0;
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size())
        return;
    const RecordingGl::TextureLevel& found = levels[level];
    switch (name) {
    case GL_TEXTURE_INTERNAL_FORMAT: *value = static_cast<GLint>(found.internalFormat); break;
    case GL_TEXTURE_WIDTH: *value = found.width; break;
    case GL_TEXTURE_HEIGHT: *value = found.height; break;
    case GL_TEXTURE_DEPTH: *value = found.depth; break;
    default: break;
    }
}

// Only the pointer is kept. The buffer must stay alive until renderMode leaves selection, which is
// when the hits are written into it.
void ENGINE_GLAPI selectBuffer(GLsizei size, GLuint* buffer)
{
    record("selectBuffer", {static_cast<double>(size)});
    active->selectionBuffer = buffer;
    active->selectionSize = size;
}

GLint ENGINE_GLAPI renderMode(GLenum mode)
{
    record("renderMode", {static_cast<double>(mode)});
    // Hits are delivered by the call made while in GL_SELECT, so entering selection returns 0 and
    // leaving it returns the hit count.
    if (std::exchange(active->renderMode, mode) != GL_SELECT)
        return 0;
    std::size_t used = 0;
    for (const std::vector<GLuint>& hit : active->selectionHits) {
        // A hit is copied whole or not at all. With a buffer of 8, two hits of 4 values fit and
        // give 2; a third would need 12, so the result is -1, with the first two already in the
        // buffer.
        if (used + hit.size() > static_cast<std::size_t>(active->selectionSize))
            return -1;
        std::copy(hit.begin(), hit.end(), active->selectionBuffer + used);
        used += hit.size();
    }
    return static_cast<GLint>(active->selectionHits.size());
}

// Records the attribute values, not their address.
void ENGINE_GLAPI vertexAttrib3fv(GLuint index, const GLfloat* v)
{
    record("vertexAttrib3fv", {static_cast<double>(index), v[0], v[1], v[2]});
}

const GLubyte* ENGINE_GLAPI getString(GLenum name)
{
    // Any name but GL_EXTENSIONS gets the version text. The returned pointer refers to the
    // recorder's own string and lasts only while that is alive and unchanged.
    const std::string* text = name == GL_EXTENSIONS ? &active->extensions : &active->version;
    return reinterpret_cast<const GLubyte*>(text->c_str());
}

// Hands out queued errors oldest first, one per call, then GL_NO_ERROR, so a loop that drains
// errors ends. Polling is not logged and leaves the call sequence clear.
GLenum ENGINE_GLAPI getError()
{
    if (active->pendingErrors.empty())
        return GL_NO_ERROR;
    const GLenum error = active->pendingErrors.front();
    active->pendingErrors.erase(active->pendingErrors.begin());
    return error;
}

} // namespace

// Must be called only while a recorder is active, since the pointer is dereferenced unchecked.
RecordingGl& recorder()
{
    return *active;
}

RecordingGl::RecordingGl(std::string extensions, std::string version)
    : extensions(std::move(extensions)), version(std::move(version))
{
    // The newest recorder takes over, and tables already installed log to it from then on.
    active = this;
}

RecordingGl::~RecordingGl()
{
    // An older recorder that ends first leaves a newer one active. When the active one ends, none
    // is: an earlier recorder does not come back.
    if (active == this)
        active = nullptr;
}

void RecordingGl::install(EntryPoints& gl)
{
    // The resolver deals in one generic function pointer type. Such a pointer must be converted
    // back to its real signature before it is called.
    const auto proc = [](auto function) { return reinterpret_cast<EntryResolver::Proc>(function); };
    const EntryResolver resolver(
        [&](const char* name) -> EntryResolver::Proc {
            const std::string wanted(name);
            // Only these three names resolve; the rest come back null. getString and getError are
            // not assigned below, so the resolver is their one way into the table.
            if (wanted == "glGetString")
                return proc(&getString);
            if (wanted == "glGetIntegerv")
                return proc(&engine::test::getIntegerv);
            if (wanted == "glGetError")
                return proc(&engine::test::getError);
            return nullptr;
        },
        [](const char*) -> EntryResolver::Proc { return nullptr; });
    // Comes before the assignments, so that they replace whatever initialize puts in those fields.
    gl.initialize(resolver);
    gl.genLists = &engine::test::genLists;
    gl.deleteLists = &engine::test::deleteLists;
    gl.isList = &engine::test::isList;
    gl.genTextures = &engine::test::genTextures;
    gl.deleteTextures = &engine::test::deleteTextures;
    gl.isTexture = &engine::test::isTexture;
    gl.genBuffers = &engine::test::genBuffers;
    gl.deleteBuffers = &engine::test::deleteBuffers;
    gl.isBuffer = &engine::test::isBuffer;
    gl.getIntegerv = &engine::test::getIntegerv;
    gl.getFloatv = &engine::test::getFloatv;
    gl.loadMatrixf = &engine::test::loadMatrixf;
    gl.materialfv = &engine::test::materialfv;
    gl.color4fv = &engine::test::color4fv;
    gl.color3fv = &engine::test::color3fv;
    gl.pointParameterfv = &engine::test::pointParameterfv;
    gl.normal3fv = &engine::test::normal3fv;
    gl.vertex3fv = &engine::test::vertex3fv;
    gl.texCoord2fv = &engine::test::texCoord2fv;
    gl.vertexPointer = &engine::test::vertexPointer;
    gl.normalPointer = &engine::test::normalPointer;
    gl.colorPointer = &engine::test::colorPointer;
    gl.texCoordPointer = &engine::test::texCoordPointer;
    gl.drawElements = &engine::test::drawElements;
    gl.interleavedArrays = &engine::test::interleavedArrays;
    gl.vertexArrayRangeNV = &engine::test::vertexArrayRangeNV;
    RECORD(flushVertexArrayRangeNV);
    RECORD(colorMaterial);
    RECORD(lockArrays);
    RECORD(unlockArrays);
    gl.lightfv = &engine::test::lightfv;
    gl.fogfv = &engine::test::fogfv;
    RECORD(fogi);
    RECORD(fogf);
    gl.texImage2D = &engine::test::texImage2D;
    gl.getTexParameteriv = &engine::test::getTexParameteriv;
    gl.getTexLevelParameteriv = &engine::test::getTexLevelParameteriv;
    RECORD(texImage1D);
    RECORD(texImage3D);
    RECORD(compressedTexImage1D);
    RECORD(compressedTexImage2D);
    RECORD(compressedTexImage3D);
    RECORD(textureImage1D);
    RECORD(textureImage2D);
    RECORD(textureImage3D);
    RECORD(compressedTextureImage1D);
    RECORD(compressedTextureImage2D);
    RECORD(compressedTextureImage3D);
    RECORD(texParameteri);
    RECORD(texGenfv);
    RECORD(texEnvfv);
    RECORD(texEnvi);
    RECORD(texParameterfv);
    RECORD(texParameterf);
    RECORD(getTexImage);
    RECORD(getCompressedTexImage);
    RECORD(readPixels);
    RECORD(drawPixels);
    RECORD(rasterPos2f);
    RECORD(copyTexSubImage2D);
    RECORD(readBuffer);
    RECORD(generateMipmap);
    gl.selectBuffer = &engine::test::selectBuffer;
    // The qualification is needed here: inside this member function a plain renderMode would name
    // the recorder's data member.
    gl.renderMode = &engine::test::renderMode;
    RECORD(enable);
    RECORD(disable);
    RECORD(pushAttrib);
    RECORD(popAttrib);
    RECORD(newList);
    RECORD(endList);
    RECORD(callList);
    RECORD(bindBuffer);
    RECORD(disableVertexAttribArray);
    RECORD(polygonMode);
    RECORD(frontFace);
    RECORD(colorMask);
    RECORD(matrixMode);
    RECORD(loadIdentity);
    RECORD(pushMatrix);
    RECORD(popMatrix);
    RECORD(bindTexture);
    RECORD(activeTexture);
    RECORD(materiali);
    RECORD(bindVertexArray);
    RECORD(useProgram);
    RECORD(bindFramebuffer);
    RECORD(bindRenderbuffer);
    RECORD(bindBufferBase);
    RECORD(bindBufferRange);
    RECORD(bindSampler);
    RECORD(vertexAttrib4fv);
    RECORD(enableClientState);
    RECORD(disableClientState);
    RECORD(provokingVertex);
    RECORD(beginQuery);
    RECORD(endQuery);
    RECORD(viewport);
    RECORD(depthRange);
    RECORD(pointSize);
    RECORD(lineWidth);
    RECORD(lineStipple);
    RECORD(cullFace);
    RECORD(polygonOffset);
    RECORD(hint);
    RECORD(lightModelfv);
    RECORD(lightModeli);
    RECORD(shadeModel);
    RECORD(clear);
    // Unlike getFloatv, this leaves the caller's buffer untouched.
    RECORD(getDoublev);
    RECORD(scissor);
    RECORD(stencilFunc);
    RECORD(stencilFuncSeparate);
    RECORD(stencilOp);
    RECORD(stencilMaskSeparate);
    RECORD(depthFunc);
    RECORD(depthMask);
    RECORD(enablei);
    RECORD(disablei);
    RECORD(blendFunc);
    RECORD(blendFuncSeparate);
    RECORD(blendEquation);
    RECORD(blendEquationSeparate);
    RECORD(alphaFunc);
    RECORD(colorMaski);
    RECORD(clearColor);
    RECORD(clearDepth);
    RECORD(clearStencil);
    RECORD(clampColor);
    RECORD(blendColor);
    RECORD(logicOp);
    RECORD(pointParameterf);
    RECORD(sampleCoverage);
    RECORD(sampleMaski);
    RECORD(pixelStorei);
    RECORD(pixelStoref);
    RECORD(texCoord2f);
    RECORD(texCoord4fv);
    RECORD(multiTexCoord2f);
    RECORD(multiTexCoord4fv);
    RECORD(texGeni);
    RECORD(clientActiveTexture);
    RECORD(bufferData);
    RECORD(bufferSubData);
    RECORD(flush);
    RECORD(initNames);
    RECORD(pushName);
    RECORD(loadName);
    RECORD(begin);
    RECORD(end);
    RECORD(color3f);
    RECORD(vertex3f);
    RECORD(rotatef);
    RECORD(translatef);
    RECORD(normal3f);
    RECORD(vertexAttrib3f);
    RECORD(color4f);
    RECORD(scalef);
    RECORD(normal3d);
    RECORD(vertex3d);
    RECORD(drawArrays);
    RECORD(map1f);
    RECORD(evalCoord1f);
    // Answers 0 for every attribute name, which GL callers take as a valid location, not as the -1
    // of a missing attribute.
    RECORD(getAttribLocation);
    gl.vertexAttrib3fv = &engine::test::vertexAttrib3fv;
}

std::vector<std::string> RecordingGl::names() const
{
    std::vector<std::string> result;
    for (const GlCall& call : calls)
        result.push_back(call.name);
    return result;
}

int RecordingGl::count(const std::string& name) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const GlCall& call) { return call.name == name; }));
}

// Returns copies in call order, so later GL calls do not change a result already taken.
std::vector<GlCall> RecordingGl::callsNamed(const std::string& name) const
{
    std::vector<GlCall> result;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(result), [&](const GlCall& call) { return call.name == name; });
    return result;
}

} // namespace engine::test
