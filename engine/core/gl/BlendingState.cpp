/*
 * Applies blending, alpha test, logic operation and colour output settings to GL and keeps the
 * members as a record of them. Apart from setBlendEquationSeparate() and setColorMask(), which
 * spell their steps out, the setters hand the cached value or a comparison with it to a shared
 * helper, together with the GL work to do. RGB and alpha halves are cached apart, so a combined
 * setter compares and writes both halves to stay in step with its separate counterpart.
 * Draw-buffer settings are cached by index.
 */
#include "engine/core/gl/BlendingState.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

#include "toolkit/base/Exception.h"

namespace engine {

BlendingState::BlendingState(EntryPoints& gl, ListRecording& recording)
    : StateGroup(gl, recording), m_clampReadColor(GL_FIXED_ONLY)
{
    // The array has no initializer of its own. GL starts with all components writable in each draw
    // buffer, so the cache has to begin there for the first comparisons to be right.
    m_colorWriteMask.fill(allColorComponents);
}

void BlendingState::setEnableBlend(int index, bool flag)
{
    // The indexing below is unchecked, so the range is asserted first: 0 to 15 pass, 16 and -1 do
    // not.
    TK_ASSERT(index >= 0 && index < drawBufferCount, "Draw buffer outside the cached range");
    plainRule(m_enableBlend[index], flag, [&] {
        if (flag)
            m_gl.enablei(GL_BLEND, static_cast<GLuint>(index));
        else
            m_gl.disablei(GL_BLEND, static_cast<GLuint>(index));
    });
}

void BlendingState::setBlendFunc(BlendFunction source, BlendFunction destination)
{
    // glBlendFunc sets the alpha factors too, so all four must match to skip it.
    changeRuleWith(
        m_blendSrcRGB == source && m_blendSrcAlpha == source && m_blendDstRGB == destination &&
            m_blendDstAlpha == destination,
        StateType::ColorBuffer,
        [&] {
            // All four factors are stored, since setBlendFuncSeparate() compares against the same
            // members. With RGB at One/Zero and alpha at One/One, setBlendFunc(One, Zero) still
            // counts as a change because the alpha destination differs.
            m_blendSrcRGB = source;
            m_blendSrcAlpha = source;
            m_blendDstRGB = destination;
            m_blendDstAlpha = destination;
        },
        [&] { m_gl.blendFunc(toGl(source), toGl(destination)); });
}

void BlendingState::setBlendFuncSeparate(BlendFunction sourceRGB, BlendFunction destinationRGB, BlendFunction sourceAlpha,
                                      BlendFunction destinationAlpha)
{
    changeRuleWith(
        m_blendSrcRGB == sourceRGB && m_blendDstRGB == destinationRGB && m_blendSrcAlpha == sourceAlpha &&
            m_blendDstAlpha == destinationAlpha,
        StateType::ColorBuffer,
        [&] {
            m_blendSrcRGB = sourceRGB;
            m_blendDstRGB = destinationRGB;
            m_blendSrcAlpha = sourceAlpha;
            m_blendDstAlpha = destinationAlpha;
        },
        [&] {
            m_gl.blendFuncSeparate(toGl(sourceRGB), toGl(destinationRGB), toGl(sourceAlpha), toGl(destinationAlpha));
        });
}

void BlendingState::setBlendEquation(BlendEquation mode)
{
    changeRuleWith(
        m_blendEquationRGB == mode && m_blendEquationAlpha == mode, StateType::ColorBuffer,
        [&] {
            m_blendEquationRGB = mode;
            m_blendEquationAlpha = mode;
        },
        [&] { m_gl.blendEquation(toGl(mode)); });
}

void BlendingState::setBlendEquationSeparate(BlendEquation rgb, BlendEquation alpha)
{
    // An unchanged equation may be skipped only outside a display list. Inside one the call must
    // still be made, or the list would lack the command when it is replayed under another
    // equation.
    if (rgb == m_blendEquationRGB && alpha == m_blendEquationAlpha && !insideList())
        return;
    // The group is recorded before the GL call, so the list is known to touch colour-buffer state.
    if (insideList())
        recordGroup(StateType::ColorBuffer);
    m_blendEquationRGB = rgb;
    m_blendEquationAlpha = alpha;
    m_gl.blendEquationSeparate(toGl(rgb), toGl(alpha));
}

void BlendingState::setBlendColor(const Vector4f& value)
{
    changeRule(m_blendColor, value, StateType::ColorBuffer,
               [&] { m_gl.blendColor(value.x, value.y, value.z, value.w); });
}

void BlendingState::setAlphaFunction(ComparisonFunction function, float reference)
{
    // Function and reference travel in one GL call, so a change in either sends both. The
    // reference is compared exactly, without a tolerance.
    changeRuleWith(
        m_alphaFunc == function && m_alphaRef == reference, StateType::ColorBuffer,
        [&] {
            m_alphaFunc = function;
            m_alphaRef = reference;
        },
        [&] { m_gl.alphaFunc(toGl(function), reference); });
}

void BlendingState::setEnableColorLogicOp(bool flag)
{
    setCapability(m_enableColorLogicOp, GL_COLOR_LOGIC_OP, flag);
}

void BlendingState::setLogicOpMode(LogicOp value)
{
    changeRule(m_logicOpMode, value, StateType::ColorBuffer, [&] { m_gl.logicOp(toGl(value)); });
}

void BlendingState::setColorWriteMask(int index, ColorMask mask)
{
    TK_ASSERT(index >= 0 && index < drawBufferCount, "Draw buffer outside the cached range");
    // The indexed call changes one draw buffer and leaves the other cached masks valid, unlike
    // setColorMask().
    plainRule(m_colorWriteMask[index], mask, [&] {
        m_gl.colorMaski(static_cast<GLuint>(index), glBoolean(mask.contains(ColorComponent::Red)),
                        glBoolean(mask.contains(ColorComponent::Green)), glBoolean(mask.contains(ColorComponent::Blue)),
                        glBoolean(mask.contains(ColorComponent::Alpha)));
    });
}

void BlendingState::setColorMask(ColorMask mask)
{
    // No comparison is made here, so the GL call is issued each time. Outside a list the cache
    // follows at once: glColorMask applies to all draw buffers, hence the fill of all 16 entries.
    // Inside a list the cached masks stay as they were and only the group is recorded.
    if (insideList())
        recordGroup(StateType::ColorBuffer);
    else
        m_colorWriteMask.fill(mask);
    m_gl.colorMask(glBoolean(mask.contains(ColorComponent::Red)), glBoolean(mask.contains(ColorComponent::Green)),
                   glBoolean(mask.contains(ColorComponent::Blue)), glBoolean(mask.contains(ColorComponent::Alpha)));
}

void BlendingState::setColorWriting(bool flag)
{
    changeRule(m_colorWriting, flag, StateType::ColorBuffer, [&] {
        const GLboolean value = flag ? 1 : 0;
        m_gl.colorMask(value, value, value, value);
    });
}

void BlendingState::setColorClearValue(const Vector4f& value)
{
    changeRule(m_colorClearValue, value, StateType::ColorBuffer,
               [&] { m_gl.clearColor(value.x, value.y, value.z, value.w); });
}

void BlendingState::setClampReadColor(GLenum value)
{
    changeRule(m_clampReadColor, value, StateType::ColorBuffer, [&] { m_gl.clampColor(GL_CLAMP_READ_COLOR, value); });
}

} // namespace engine
