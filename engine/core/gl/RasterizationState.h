/*
 * Holds the cached values and the interface over them: getters answer from the fields without
 * asking GL, and the setters are the way to change them. Array-backed settings are bounded by
 * three constants; their getters throw std::out_of_range for a bad index, while their setters
 * assert. The starting values come partly from the initialisers here and partly from the
 * constructor, so a new field without an initialiser must be filled there.
 */
#pragma once
// Viewport, depth range and clipping; points, lines and polygons; multisampling, hints and the
// scissor box; the current vertex attributes and primitive assembly, as the state cache
// believes GL holds them. Setters follow the change rule under their attribute group; the
// vertex state and the capabilities outside the tracked set follow the plain rule.

#include "engine/core/gl/StateGroup.h"
#include "engine/core/math/Vector.h"

#include <array>

namespace engine {

class RasterizationState : public StateGroup {
public:
    // Serves as array size and as bound of the setter's assertion, so valid indices run from 0 to
    // 7 and both follow a change here.
    static constexpr int clipDistanceCount = 8;
    static constexpr int vertexAttribCount = 16;
    // Counted in words of 32 samples: 16 words cover 512 samples.
    static constexpr int sampleMaskCount = 16;

    RasterizationState(EntryPoints& gl, ListRecording& recording);

    // Viewport, depth range and clipping.
    Vector4i viewPort() const { return m_viewPort; }
    // The vector holds x, y, width and height, in that order.
    void setViewPort(const Vector4i& value);
    double depthRangeNear() const { return m_depthRange[0]; }
    double depthRangeFar() const { return m_depthRange[1]; }
    void setDepthRange(double nearValue, double farValue);
    void setDepthRangeNear(double value);
    void setDepthRangeFar(double value);
    bool enableClipDistance(int index) const { return m_enableClipDistance.at(index); }
    void setEnableClipDistance(int index, bool flag);

    // Points and lines.
    float pointSize() const { return m_pointSize; }
    void setPointSize(float value);
    float pointFadeThresholdSize() const { return m_pointFadeThresholdSize; }
    void setPointFadeThresholdSize(float value);
    GLenum pointSpriteCoordOrigin() const { return m_pointSpriteCoordOrigin; }
    void setPointSpriteCoordOrigin(GLenum value);
    float lineWidth() const { return m_lineWidth; }
    void setLineWidth(float value);
    GLint lineStippleFactor() const { return m_lineStippleFactor; }
    void setLineStippleFactor(GLint value);
    GLushort lineStipplePattern() const { return m_lineStipplePattern; }
    void setLineStipplePattern(GLushort value);

    // Polygons.
    CullFaceMode cullFaceMode() const { return m_cullFaceMode; }
    void setCullFaceMode(CullFaceMode value);
    FaceWinding frontFace() const { return m_frontFace; }
    void setFrontFace(FaceWinding value);
    void resetFrontFace();
    // Acts only when the cached winding is counter-clockwise, so a repeated call costs no GL call.
    void setFrontFaceCW();
    // Derives the new winding from the cache, not from GL, so two calls in a row bring the first
    // winding back.
    void invertFrontFace();
    PolygonMode polygonMode() const { return m_polygonMode; }
    // The setters write front and back together, so this equals polygonMode().
    PolygonMode polygonBackMode() const { return m_polygonBackMode; }
    void setPolygonMode(PolygonMode value);
    void resetPolygonMode();
    float polygonOffsetFactor() const { return m_polygonOffsetFactor; }
    float polygonOffsetUnits() const { return m_polygonOffsetUnits; }
    void setPolygonOffset(float factor, float units);
    // Keeps the cached units: after setPolygonOffset(1, 2), a factor of 3 sends (3, 2).
    void setPolygonOffsetFactor(float value);
    void setPolygonOffsetUnits(float value);

    // Multisampling.
    bool enableSampleAlphaToCoverage() const { return m_enableSampleAlphaToCoverage; }
    void setEnableSampleAlphaToCoverage(bool flag);
    bool enableSampleAlphaToOne() const { return m_enableSampleAlphaToOne; }
    void setEnableSampleAlphaToOne(bool flag);
    bool enableSampleCoverage() const { return m_enableSampleCoverage; }
    void setEnableSampleCoverage(bool flag);
    bool enableSampleMask() const { return m_enableSampleMask; }
    void setEnableSampleMask(bool flag);
    float sampleCoverageValue() const { return m_sampleCoverageValue; }
    bool sampleCoverageInvert() const { return m_sampleCoverageInvert; }
    void setSampleCoverage(float value, bool invert);
    void setSampleCoverageValue(float value);
    void setSampleCoverageInvert(bool invert);
    GLbitfield sampleMaskValue(int index) const { return m_sampleMaskValue.at(index); }
    // The index addresses a word of 32 samples: bit 3 of word 1 stands for sample 32 + 3 = 35.
    void setSampleMaskValue(int index, GLbitfield mask);

    // Hints.
    HintType lineSmoothHint() const { return m_lineSmoothHint; }
    void setLineSmoothHint(HintType value);
    HintType polygonSmoothHint() const { return m_polygonSmoothHint; }
    void setPolygonSmoothHint(HintType value);
    HintType textureCompressionHint() const { return m_textureCompressionHint; }
    void setTextureCompressionHint(HintType value);
    HintType multisampleFilterHint() const { return m_multisampleFilterHint; }
    // The hint's target exists only with the NV extension. Without it neither GL nor the cache
    // changes, and multisampleFilterHint() goes on returning DontCare.
    void setMultisampleFilterHint(HintType value);
    HintType fragmentShaderDerivativeHint() const { return m_fragmentShaderDerivativeHint; }
    void setFragmentShaderDerivativeHint(HintType value);

    Vector4i scissorBox() const { return m_scissorBox; }
    // Takes x, y, width and height, as the viewport does.
    void setScissorBox(const Vector4i& value);

    // Vertex state.
    Vector4f currentVertexAttrib(int index) const { return m_currentVertexAttrib.at(index); }
    void setCurrentVertexAttrib(int index, const Vector4f& value);
    bool enablePrimitiveRestart() const { return m_enablePrimitiveRestart; }
    void setEnablePrimitiveRestart(bool flag);
    GLuint primitiveRestartIndex() const { return m_primitiveRestartIndex; }
    void setPrimitiveRestartIndex(GLuint index);
    GLenum provokingVertex() const { return m_provokingVertex; }
    // Selects the vertex whose flat-shaded outputs the whole primitive takes:
    // GL_FIRST_VERTEX_CONVENTION or GL_LAST_VERTEX_CONVENTION.
    void setProvokingVertex(GLenum mode);
    bool enableProgramPointSize() const { return m_enableProgramPointSize; }
    // While this is on, GL takes the size from the shader's gl_PointSize, and the value of
    // setPointSize() has no visible effect.
    void setEnableProgramPointSize(bool flag);

private:
    void setHint(HintType& cached, GLenum target, HintType value);

    // Starts value-initialised, whereas GL takes its first viewport from the window's size, so the
    // two differ until a viewport is set.
    Vector4i m_viewPort {};
    // Near at index 0, far at index 1.
    std::array<double, 2> m_depthRange { 0, 1 };
    std::array<bool, clipDistanceCount> m_enableClipDistance {};

    float m_pointSize { 1 };
    float m_pointFadeThresholdSize { 1 };
    GLenum m_pointSpriteCoordOrigin;
    float m_lineWidth { 1 };
    GLint m_lineStippleFactor { 1 };
    // All 16 bits set gives a solid line.
    GLushort m_lineStipplePattern { 0xFFFF };
    CullFaceMode m_cullFaceMode { CullFaceMode::Back };
    FaceWinding m_frontFace { FaceWinding::CounterClockWise };
    PolygonMode m_polygonMode { PolygonMode::Fill };
    PolygonMode m_polygonBackMode { PolygonMode::Fill };
    float m_polygonOffsetFactor { 0 };
    float m_polygonOffsetUnits { 0 };

    bool m_enableSampleAlphaToCoverage { false };
    bool m_enableSampleAlphaToOne { false };
    bool m_enableSampleCoverage { false };
    bool m_enableSampleMask { false };
    // Full coverage without inversion masks out no sample.
    float m_sampleCoverageValue { 1 };
    bool m_sampleCoverageInvert { false };
    // Filled by the constructor with all ones, which lets every sample through.
    std::array<GLbitfield, sampleMaskCount> m_sampleMaskValue;

    HintType m_lineSmoothHint { HintType::DontCare };
    HintType m_polygonSmoothHint { HintType::DontCare };
    HintType m_textureCompressionHint { HintType::DontCare };
    HintType m_multisampleFilterHint { HintType::DontCare };
    HintType m_fragmentShaderDerivativeHint { HintType::DontCare };
    Vector4i m_scissorBox {};

    std::array<Vector4f, vertexAttribCount> m_currentVertexAttrib;
    bool m_enablePrimitiveRestart { false };
    GLuint m_primitiveRestartIndex { 0 };
    GLenum m_provokingVertex;
    bool m_enableProgramPointSize { false };
};

} // namespace engine
