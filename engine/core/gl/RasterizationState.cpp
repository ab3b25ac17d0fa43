/*
 * Turns rasterization settings into GL calls while keeping a cached copy of them. A typical setter
 * hands the cached field, the new value, an attribute group and a lambda with the GL call to a
 * rule inherited from StateGroup. Where one GL call carries two values, the setter for one half
 * takes the other from the cache, so it depends on that cache being current. The front-face and
 * polygon-mode resets call GL directly instead and then write the cache themselves.
 */
#include "engine/core/gl/RasterizationState.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"

#include "toolkit/base/Exception.h"

namespace engine {

// These starting values are GL's own, so the cache agrees with a fresh context. The sample masks
// have no initialiser in the class; without the fill, their first comparison would read
// indeterminate values.
RasterizationState::RasterizationState(EntryPoints& gl, ListRecording& recording)
    : StateGroup(gl, recording), m_pointSpriteCoordOrigin(GL_UPPER_LEFT), m_provokingVertex(GL_LAST_VERTEX_CONVENTION)
{
    m_currentVertexAttrib.fill({0, 0, 0, 1});
    m_sampleMaskValue.fill(0xFFFFFFFF);
}

void RasterizationState::setViewPort(const Vector4i& value)
{
    changeRule(m_viewPort, value, StateType::Viewport, [&] { m_gl.viewport(value.x, value.y, value.z, value.w); });
}

// glDepthRange takes both ends at once, so the pair is cached and compared as one value. With {0,
// 1} cached, a near value of 0.25 alone becomes the pair {0.25, 1}.
void RasterizationState::setDepthRange(double nearValue, double farValue)
{
    changeRule(m_depthRange, {nearValue, farValue}, StateType::Viewport,
               [&] { m_gl.depthRange(nearValue, farValue); });
}

void RasterizationState::setDepthRangeNear(double value)
{
    setDepthRange(value, m_depthRange[1]);
}

void RasterizationState::setDepthRangeFar(double value)
{
    setDepthRange(m_depthRange[0], value);
}

void RasterizationState::setEnableClipDistance(int index, bool flag)
{
    TK_ASSERT(index >= 0 && index < clipDistanceCount, "Clip distance outside the cached range");
    // GL numbers the clip distances consecutively, so index 3 switches GL_CLIP_DISTANCE0 + 3.
    setCapability(m_enableClipDistance[index], GL_CLIP_DISTANCE0 + static_cast<GLenum>(index), flag);
}

void RasterizationState::setPointSize(float value)
{
    changeRule(m_pointSize, value, StateType::Point, [&] { m_gl.pointSize(value); });
}

void RasterizationState::setPointFadeThresholdSize(float value)
{
    changeRule(m_pointFadeThresholdSize, value, StateType::Point,
               [&] { m_gl.pointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, value); });
}

// The origin is an enum sent through the float entry point; GL_UPPER_LEFT and GL_LOWER_LEFT are
// small enough for a float to hold exactly.
void RasterizationState::setPointSpriteCoordOrigin(GLenum value)
{
    changeRule(m_pointSpriteCoordOrigin, value, StateType::Point,
               [&] { m_gl.pointParameterf(GL_POINT_SPRITE_COORD_ORIGIN, static_cast<GLfloat>(value)); });
}

void RasterizationState::setLineWidth(float value)
{
    changeRule(m_lineWidth, value, StateType::Line, [&] { m_gl.lineWidth(value); });
}

// glLineStipple sets factor and pattern together, so the cached pattern goes along. Starting from
// the defaults, factor 3 sends (3, 0xFFFF).
void RasterizationState::setLineStippleFactor(GLint value)
{
    changeRule(m_lineStippleFactor, value, StateType::Line, [&] { m_gl.lineStipple(value, m_lineStipplePattern); });
}

void RasterizationState::setLineStipplePattern(GLushort value)
{
    changeRule(m_lineStipplePattern, value, StateType::Line, [&] { m_gl.lineStipple(m_lineStippleFactor, value); });
}

void RasterizationState::setCullFaceMode(CullFaceMode value)
{
    changeRule(m_cullFaceMode, value, StateType::Polygon, [&] { m_gl.cullFace(toGl(value)); });
}

void RasterizationState::setFrontFace(FaceWinding value)
{
    changeRule(m_frontFace, value, StateType::Polygon, [&] { m_gl.frontFace(toGl(value)); });
}

// Sends the call whatever the cache holds, so both agree afterwards even if they had drifted
// apart; setFrontFace() leaves that decision to the change rule.
void RasterizationState::resetFrontFace()
{
    m_gl.frontFace(GL_CCW);
    m_frontFace = FaceWinding::CounterClockWise;
}

void RasterizationState::setFrontFaceCW()
{
    if (m_frontFace != FaceWinding::CounterClockWise)
        return;
    m_gl.frontFace(GL_CW);
    m_frontFace = FaceWinding::ClockWise;
}

void RasterizationState::invertFrontFace()
{
    setFrontFace(m_frontFace == FaceWinding::CounterClockWise ? FaceWinding::ClockWise : FaceWinding::CounterClockWise);
}

// GL_FRONT_AND_BACK sets both faces, so the request counts as unchanged only when both cached
// modes already match. Testing the front alone could drop a call that the back face still needs.
void RasterizationState::setPolygonMode(PolygonMode value)
{
    changeRuleWith(
        m_polygonMode == value && m_polygonBackMode == value, StateType::Polygon,
        [&] {
            m_polygonMode = value;
            m_polygonBackMode = value;
        },
        [&] { m_gl.polygonMode(GL_FRONT_AND_BACK, toGl(value)); });
}

// Unconditional like resetFrontFace(): fill mode is sent even when the cache already says Fill.
void RasterizationState::resetPolygonMode()
{
    m_gl.polygonMode(GL_FRONT_AND_BACK, GL_FILL);
    m_polygonMode = PolygonMode::Fill;
    m_polygonBackMode = PolygonMode::Fill;
}

// changeRuleWith() gets the comparison, the store and the GL call separately, because two cached
// fields stand behind one glPolygonOffset call.
void RasterizationState::setPolygonOffset(float factor, float units)
{
    changeRuleWith(
        m_polygonOffsetFactor == factor && m_polygonOffsetUnits == units, StateType::Polygon,
        [&] {
            m_polygonOffsetFactor = factor;
            m_polygonOffsetUnits = units;
        },
        [&] { m_gl.polygonOffset(factor, units); });
}

void RasterizationState::setPolygonOffsetFactor(float value)
{
    setPolygonOffset(value, m_polygonOffsetUnits);
}

void RasterizationState::setPolygonOffsetUnits(float value)
{
    setPolygonOffset(m_polygonOffsetFactor, value);
}

void RasterizationState::setEnableSampleAlphaToCoverage(bool flag)
{
    setCapability(m_enableSampleAlphaToCoverage, GL_SAMPLE_ALPHA_TO_COVERAGE, flag);
}

void RasterizationState::setEnableSampleAlphaToOne(bool flag)
{
    setCapability(m_enableSampleAlphaToOne, GL_SAMPLE_ALPHA_TO_ONE, flag);
}

void RasterizationState::setEnableSampleCoverage(bool flag)
{
    setCapability(m_enableSampleCoverage, GL_SAMPLE_COVERAGE, flag);
}

void RasterizationState::setEnableSampleMask(bool flag)
{
    setCapability(m_enableSampleMask, GL_SAMPLE_MASK, flag);
}

// Value and inversion travel in one glSampleCoverage call and are therefore compared together:
// flipping only `invert` still sends the value again.
void RasterizationState::setSampleCoverage(float value, bool invert)
{
    changeRuleWith(
        m_sampleCoverageValue == value && m_sampleCoverageInvert == invert, StateType::Multisample,
        [&] {
            m_sampleCoverageValue = value;
            m_sampleCoverageInvert = invert;
        },
        [&] { m_gl.sampleCoverage(value, glBoolean(invert)); });
}

void RasterizationState::setSampleCoverageValue(float value)
{
    setSampleCoverage(value, m_sampleCoverageInvert);
}

void RasterizationState::setSampleCoverageInvert(bool invert)
{
    setSampleCoverage(m_sampleCoverageValue, invert);
}

void RasterizationState::setSampleMaskValue(int index, GLbitfield mask)
{
    TK_ASSERT(index >= 0 && index < sampleMaskCount, "Sample mask outside the cached range");
    changeRule(m_sampleMaskValue[index], mask, StateType::Multisample,
               [&] { m_gl.sampleMaski(static_cast<GLuint>(index), mask); });
}

// `cached` is taken by reference so that the rule works on the caller's own field. It must be the
// field that belongs to `target`, or later comparisons would test the wrong hint.
void RasterizationState::setHint(HintType& cached, GLenum target, HintType value)
{
    changeRule(cached, value, StateType::Hint, [&] { m_gl.hint(target, toGl(value)); });
}

void RasterizationState::setLineSmoothHint(HintType value)
{
    setHint(m_lineSmoothHint, GL_LINE_SMOOTH_HINT, value);
}

void RasterizationState::setPolygonSmoothHint(HintType value)
{
    setHint(m_polygonSmoothHint, GL_POLYGON_SMOOTH_HINT, value);
}

void RasterizationState::setTextureCompressionHint(HintType value)
{
    setHint(m_textureCompressionHint, GL_TEXTURE_COMPRESSION_HINT, value);
}

void RasterizationState::setMultisampleFilterHint(HintType value)
{
    if (m_gl.has(GlExtension::NV_multisample_filter_hint) && value != m_multisampleFilterHint)
        setHint(m_multisampleFilterHint, GL_MULTISAMPLE_FILTER_HINT_NV, value);
}

void RasterizationState::setFragmentShaderDerivativeHint(HintType value)
{
    if (value != m_fragmentShaderDerivativeHint)
        setHint(m_fragmentShaderDerivativeHint, GL_FRAGMENT_SHADER_DERIVATIVE_HINT, value);
}

void RasterizationState::setScissorBox(const Vector4i& value)
{
    changeRule(m_scissorBox, value, StateType::Scissor, [&] { m_gl.scissor(value.x, value.y, value.z, value.w); });
}

// GL reads four consecutive floats from &value.x, which relies on Vector4f storing x, y, z and w
// side by side in that order.
void RasterizationState::setCurrentVertexAttrib(int index, const Vector4f& value)
{
    TK_ASSERT(index >= 0 && index < vertexAttribCount, "Vertex attribute outside the cached range");
    plainRule(m_currentVertexAttrib[index], value,
              [&] { m_gl.vertexAttrib4fv(static_cast<GLuint>(index), &value.x); });
}

// The NV extension treats primitive restart as client state, core GL as an ordinary capability
// with its own constant. The NV path wins when the extension is present, and switching off takes
// the same path as switching on.
void RasterizationState::setEnablePrimitiveRestart(bool flag)
{
    plainRule(m_enablePrimitiveRestart, flag, [&] {
        if (m_gl.has(GlExtension::NV_primitive_restart)) {
            if (flag)
                m_gl.enableClientState(GL_PRIMITIVE_RESTART_NV);
            else
                m_gl.disableClientState(GL_PRIMITIVE_RESTART_NV);
        } else if (flag) {
            m_gl.enable(GL_PRIMITIVE_RESTART);
        } else {
            m_gl.disable(GL_PRIMITIVE_RESTART);
        }
    });
}

void RasterizationState::setPrimitiveRestartIndex(GLuint index)
{
    if (index == m_primitiveRestartIndex || !m_gl.has(GlExtension::NV_primitive_restart))
        return;
    m_primitiveRestartIndex = index;
    m_gl.primitiveRestartIndexNV(index);
}

void RasterizationState::setProvokingVertex(GLenum mode)
{
    plainRule(m_provokingVertex, mode, [&] { m_gl.provokingVertex(mode); });
}

void RasterizationState::setEnableProgramPointSize(bool flag)
{
    setCapability(m_enableProgramPointSize, GL_PROGRAM_POINT_SIZE, flag);
}

} // namespace engine
