/*
 * Reads limits lazily through a context's entry points, so building the object makes no GL call,
 * but the first request for a limit needs filled entries and a current context.
 */
#pragma once
// The implementation limits of one context, asked once each; 0 where the feature is missing.

#include "engine/core/gl/GlTypes.h"

namespace engine {

class EntryPoints;

class GlLimits {
public:
    explicit GlLimits(EntryPoints& gl) : m_gl(gl) {}
    GlLimits(const GlLimits&) = delete;
    GlLimits& operator=(const GlLimits&) = delete;

    GLuint maxTextureSize();
    GLuint max3DTextureSize();
    GLuint maxCubeTextureSize();
    GLuint maxArrayTextureSize();
    GLuint maxTextureImageUnits();
    GLuint maxTextureUnits();
    GLuint maxTextureAnisotropy();
    GLuint maxSamples();
    GLuint maxLights();

private:
    // Takes the cache field by reference and fills it in place.
    GLuint limit(GLuint& cached, GLenum name);

    // Not owned; the entry points must outlive this object.
    EntryPoints& m_gl;
    GLuint m_maxTextureSize { 0 };
    GLuint m_max3DTextureSize { 0 };
    GLuint m_maxCubeTextureSize { 0 };
    GLuint m_maxArrayTextureSize { 0 };
    GLuint m_maxTextureImageUnits { 0 };
    GLuint m_maxTextureUnits { 0 };
    GLuint m_maxTextureAnisotropy { 0 };
    GLuint m_maxSamples { 0 };
    GLuint m_maxLights { 0 };
};

} // namespace engine
