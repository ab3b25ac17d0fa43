#pragma once

namespace engine {

// OpenGL versions the engine tests for.
enum class GlVersion { V1_0, V1_1, V1_2, V1_3, V1_4, V1_5, V2_0, V2_1, V3_0, V3_1, V3_2, V3_3, V4_0, V4_1, V4_2, Count };

// GL extensions the engine tests for, named after their extension strings without "GL_".
enum class GlExtension {
#define ENGINE_GL_EXTENSION(identifier, name) identifier,
#include "engine/core/gl/GlExtensionList.h"
    Count
};

// WGL extensions the engine tests for, named after their extension strings without "WGL_".
enum class WglExtension {
#define ENGINE_WGL_EXTENSION(identifier, name) identifier,
#include "engine/core/gl/WglExtensionList.h"
    Count
};

// The extension string of each extension ("GL_ARB_multitexture", "WGL_ARB_pixel_format").
const char* extensionName(GlExtension extension);
const char* extensionName(WglExtension extension);

} // namespace engine
