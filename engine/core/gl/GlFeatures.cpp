/*
 * Maps extension enumerators to their strings through tables built from the same lists as the
 * enumerations, so an enumerator's value is its index.
 */
#include "engine/core/gl/GlFeatures.h"

namespace engine {

namespace {

constexpr const char* glExtensionNames[] = {
#define ENGINE_GL_EXTENSION(identifier, name) name,
#include "engine/core/gl/GlExtensionList.h"
};

constexpr const char* wglExtensionNames[] = {
#define ENGINE_WGL_EXTENSION(identifier, name) name,
#include "engine/core/gl/WglExtensionList.h"
};

} // namespace

// Count is one past the table's end and must not be passed.
const char* extensionName(GlExtension extension)
{
    return glExtensionNames[static_cast<int>(extension)];
}

const char* extensionName(WglExtension extension)
{
    return wglExtensionNames[static_cast<int>(extension)];
}

} // namespace engine
