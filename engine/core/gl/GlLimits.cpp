/*
 * Answers each limit from its own cache field, which limit() fills on first use from
 * glGetIntegerv.
 */
#include "engine/core/gl/GlLimits.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

#include <algorithm>

namespace engine {

GLuint GlLimits::limit(GLuint& cached, GLenum name)
{
    // Zero doubles as "not asked yet", so a limit that reads as 0 is queried again on the next
    // call.
    if (cached == 0) {
        GLint value = 0;
        m_gl.getIntegerv(name, &value);
        // Clamped before the cast, because -1 would turn into 4294967295.
        cached = static_cast<GLuint>(std::max(value, 0));
    }
    return cached;
}

GLuint GlLimits::maxTextureSize() { return limit(m_maxTextureSize, GL_MAX_TEXTURE_SIZE); }
GLuint GlLimits::max3DTextureSize() { return limit(m_max3DTextureSize, GL_MAX_3D_TEXTURE_SIZE); }
GLuint GlLimits::maxCubeTextureSize() { return limit(m_maxCubeTextureSize, GL_MAX_CUBE_MAP_TEXTURE_SIZE); }
GLuint GlLimits::maxArrayTextureSize() { return limit(m_maxArrayTextureSize, GL_MAX_ARRAY_TEXTURE_LAYERS); }
GLuint GlLimits::maxTextureImageUnits() { return limit(m_maxTextureImageUnits, GL_MAX_TEXTURE_IMAGE_UNITS); }
GLuint GlLimits::maxTextureUnits() { return limit(m_maxTextureUnits, GL_MAX_TEXTURE_UNITS); }
GLuint GlLimits::maxLights() { return limit(m_maxLights, GL_MAX_LIGHTS); }

GLuint GlLimits::maxTextureAnisotropy()
{
    // Tested before the query: without the extension the name may be unknown to the driver, and
    // asking would leave an error in the GL queue.
    if (!m_gl.has(GlExtension::EXT_texture_filter_anisotropic))
        return 0;
    return limit(m_maxTextureAnisotropy, GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT);
}

GLuint GlLimits::maxSamples()
{
    if (!m_gl.has(GlExtension::EXT_multisample))
        return 0;
    return limit(m_maxSamples, GL_MAX_SAMPLES);
}

} // namespace engine
