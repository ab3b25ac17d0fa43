/*
 * Makes and deletes texture names in the current context. A name starts without a target, takes
 * the first one it is given, and is cleared from the binding cache before it is deleted.
 */
#include "engine/core/gl/TextureHandle.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/StateCache.h"

#include <algorithm>

namespace engine {

TextureHandle::~TextureHandle()
{
    destroyHandle();
}

bool TextureHandle::isValidName(GLuint name) const
{
    return currentGl().isTexture(name) != 0;
}

void TextureHandle::setTarget(TextureTarget target)
{
    if (m_target == TextureTarget::NoShape)
        m_target = target;
}

GLuint TextureHandle::doAllocateHandle()
{
    GLuint name = 0;
    currentGl().genTextures(1, &name);
    // A new name has no target, so setTarget works again after a reallocation.
    m_target = TextureTarget::NoShape;
    return name;
}

void TextureHandle::doDestroyHandle(GLuint& name)
{
    EntryPoints& gl = currentGl();
    // Reads off an error left by earlier calls, so that checkError below reports on the deletion.
    gl.getError();
    StateCache& cache = currentContext()->glStates();
    BindingState& states = cache.bindings();
    const int units = gl.has(GlExtension::ARB_multitexture)
                          ? std::min<int>(static_cast<int>(cache.limits().maxTextureImageUnits()),
                                          BindingState::textureUnitCount)
                          : 1;
    for (int unit = 0; unit < units; ++unit) {
        // Starts at 1 because 0 is NoShape, which is no real binding point.
        for (int target = 1; target < BindingState::textureTargetCount; ++target) {
            const auto textureTarget = static_cast<TextureTarget>(target);
            if (states.textureBinding(unit, textureTarget) == name)
                states.setTextureBinding(unit, textureTarget, 0);
        }
    }
    gl.deleteTextures(1, &name);
    gl.checkError();
}

} // namespace engine
