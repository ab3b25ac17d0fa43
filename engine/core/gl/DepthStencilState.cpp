/*
 * Passes depth and stencil settings to GL while keeping a copy of them in fields. The plain
 * setters hand changeRule or changeRuleWith the new value, the state group it belongs to and a
 * lambda with the GL call. The per-face setters work differently: setStencilSeparate updates the
 * copy, or notes the group while a list is being recorded, and the GL call follows in either case.
 */
#include "engine/core/gl/DepthStencilState.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

namespace engine {

void DepthStencilState::setStencilFunc(ComparisonFunction function, GLint reference, GLuint mask)
{
    StencilFace& front = m_stencilFront;
    // The three values travel in one GL call, so they count as unchanged only when all of them
    // match.
    changeRuleWith(
        front.function == function && front.reference == reference && front.valueMask == mask,
        StateType::StencilBuffer,
        [&] {
            front.function = function;
            front.reference = reference;
            front.valueMask = mask;
        },
        [&] { m_gl.stencilFunc(toGl(function), reference, mask); });
}

void DepthStencilState::setStencilSeparate(CullFaceMode face, const std::function<void(StencilFace&)>& store)
{
    // Commands compiled into a display list may take effect only when it is called, so the cached
    // faces stay as they are and just the group is noted.
    if (insideList()) {
        recordGroup(StateType::StencilBuffer);
        return;
    }
    // A mode that is neither Front nor Back passes both tests and so stores into both faces.
    if (face != CullFaceMode::Back)
        store(m_stencilFront);
    if (face != CullFaceMode::Front)
        store(m_stencilBack);
}

void DepthStencilState::setStencilFuncSeparate(CullFaceMode face, ComparisonFunction function, GLint reference, GLuint mask)
{
    setStencilSeparate(face, [&](StencilFace& stencil) {
        stencil.function = function;
        stencil.reference = reference;
        stencil.valueMask = mask;
    });
    // Sent without comparing with the cached face, so repeating the same values calls GL again.
    m_gl.stencilFuncSeparate(toGl(face), toGl(function), reference, mask);
}

void DepthStencilState::setStencilOp(StencilOp fail, StencilOp depthFail, StencilOp depthPass)
{
    StencilFace& front = m_stencilFront;
    changeRuleWith(
        front.fail == fail && front.passDepthFail == depthFail && front.passDepthPass == depthPass,
        StateType::StencilBuffer,
        [&] {
            front.fail = fail;
            front.passDepthFail = depthFail;
            front.passDepthPass = depthPass;
        },
        [&] { m_gl.stencilOp(toGl(fail), toGl(depthFail), toGl(depthPass)); });
}

void DepthStencilState::setStencilOpSeparate(CullFaceMode face, StencilOp fail, StencilOp depthFail, StencilOp depthPass)
{
    setStencilSeparate(face, [&](StencilFace& stencil) {
        stencil.fail = fail;
        stencil.passDepthFail = depthFail;
        stencil.passDepthPass = depthPass;
    });
    m_gl.stencilOpSeparate(toGl(face), toGl(fail), toGl(depthFail), toGl(depthPass));
}

void DepthStencilState::setStencilWriteMask(GLuint mask)
{
    changeRule(m_stencilWriteMask, mask, StateType::StencilBuffer, [&] { m_gl.stencilMaskSeparate(GL_FRONT, mask); });
}

void DepthStencilState::setStencilBackWriteMask(GLuint mask)
{
    changeRule(m_stencilBackWriteMask, mask, StateType::StencilBuffer, [&] {
        // glStencilMaskSeparate is core since GL 2.0; below that the request still goes through
        // changeRule but no GL call is made.
        if (m_gl.supports(GlVersion::V2_0))
            m_gl.stencilMaskSeparate(GL_BACK, mask);
    });
}

void DepthStencilState::setStencilClearValue(GLint value)
{
    changeRule(m_stencilClearValue, value, StateType::StencilBuffer, [&] { m_gl.clearStencil(value); });
}

void DepthStencilState::setDepthFunc(ComparisonFunction value)
{
    changeRule(m_depthFunc, value, StateType::DepthBuffer, [&] { m_gl.depthFunc(toGl(value)); });
}

void DepthStencilState::setDepthWriteMask(bool flag)
{
    changeRule(m_depthWriteMask, flag, StateType::DepthBuffer, [&] { m_gl.depthMask(glBoolean(flag)); });
}

void DepthStencilState::setDepthClearValue(float value)
{
    // The value is passed on as given; GL clamps it to 0..1 itself.
    changeRule(m_depthClearValue, value, StateType::DepthBuffer, [&] { m_gl.clearDepth(value); });
}

} // namespace engine
