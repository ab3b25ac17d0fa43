#pragma once

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// One GL call: the entry's name and its arguments as numbers (pointers read as 0).
struct GlCall {
    std::string name;
    std::vector<double> arguments;
    bool operator==(const GlCall&) const = default;
};

inline GlCall call(std::string name, std::vector<double> arguments)
{
    return { std::move(name), std::move(arguments) };
}

// A fake driver that records every GL call the engine makes through an entry-point set it has
// installed itself into. It hands out list, texture and buffer names and knows which are alive;
// getIntegerv answers from integers. One recorder is active at a time (the newest).
class RecordingGl {
public:
    // extensions: the driver's extension string; version: its version string.
    explicit RecordingGl(std::string extensions = defaultExtensions, std::string version = "2.1 Recording");
    ~RecordingGl();
    RecordingGl(const RecordingGl&) = delete;
    RecordingGl& operator=(const RecordingGl&) = delete;

    // Initialises the set against this driver and points its entries at the recorders.
    void install(EntryPoints& gl);

    std::vector<GlCall> calls;
    std::map<GLenum, GLint> integers;
    std::set<GLuint> liveLists;
    std::set<GLuint> liveTextures;
    std::set<GLuint> liveBuffers;
    GLuint nextName { 1 };
    // Every matrix given to glLoadMatrixf, in order.
    std::vector<std::array<float, 16>> loadedMatrices;
    // The hit records (name count, depths, names) that leaving GL_SELECT mode writes into the
    // selection buffer; glRenderMode then returns their number, or -1 when they do not fit.
    std::vector<std::vector<GLuint>> selectionHits;
    GLuint* selectionBuffer { nullptr };
    GLsizei selectionSize { 0 };
    GLenum renderMode { GL_RENDER };
    // The levels of the bound texture that getTexLevelParameteriv reports; past them every
    // value reads as 0.
    struct TextureLevel {
        GLenum internalFormat { 0 };
        GLint width { 0 };
        GLint height { 0 };
        GLint depth { 0 };
    };
    std::vector<TextureLevel> textureLevels;
    // The error queue glGetError drains, oldest first; a call named in errorAfter adds its
    // error to the queue each time it is made.
    std::vector<GLenum> pendingErrors;
    std::map<std::string, GLenum> errorAfter;

    // The names of the calls made since the last clear(), in order.
    std::vector<std::string> names() const;
    int count(const std::string& name) const;
    // The calls of that name since the last clear(), in order.
    std::vector<GlCall> callsNamed(const std::string& name) const;
    void clear() { calls.clear(); }

    static constexpr const char* defaultExtensions =
        "GL_ARB_multitexture GL_ARB_vertex_buffer_object GL_ARB_pixel_buffer_object GL_EXT_texture3D "
        "GL_ARB_texture_cube_map";

    std::string extensions;
    std::string version;
};

// The active recorder.
RecordingGl& recorder();

} // namespace engine::test
