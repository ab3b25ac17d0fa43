#pragma once

#include "engine/core/gl/LightSourceState.h"
#include "engine/core/gl/StateEnums.h"
#include "engine/core/gl/TextureFormat.h"
#include "engine/core/math/Matrix.h"
#include "engine/core/math/Vector.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {

class EntryPoints;

// The engine's shadow copy of the GL server state of one rendering context. Renderers change
// GL state through it, and it calls GL only when a value differs from what it believes GL holds.
// While a display list is compiled it records which attribute groups the list changes, so that
// calling the list can save and restore exactly those groups.
//
// Most setters follow the change rule: skip when the value equals the cached one and no list is
// recorded; while recording add the setter's attribute group to the list and leave the cache
// alone, otherwise store the value; then call GL. Binding setters follow the plain rule (skip
// when equal, store, call GL; never recorded), because bindings are not display-list state.
//
// The cache assumes that its context is current whenever it is used. It does not follow state
// that is changed behind its back; the reset operations force the common values back.
class StateCache {
public:
    static constexpr int textureUnitCount = 48;
    static constexpr int textureTargetCount = 12;
    static constexpr int drawBufferCount = 16;
    static constexpr int clipDistanceCount = 8;
    static constexpr int indexedBindingCount = 75;
    static constexpr int vertexAttribCount = 16;
    static constexpr int sampleMaskCount = 16;
    static constexpr int trackedTextureMatrixCount = 4;
    // Display lists named 1 .. trackedListCount record their state; others are called bare.
    static constexpr GLuint trackedListCount = 0xFFFFF;

    explicit StateCache(EntryPoints& gl);
    StateCache(const StateCache&) = delete;
    StateCache& operator=(const StateCache&) = delete;

    // Capabilities. perform* switch unconditionally and ignore list recording.
    States states() const { return m_states; }
    void enable(State state);
    void disable(State state);
    void performEnable(State state);
    void performDisable(State state);
    void pushAttrib(StateTypes types);
    void popAttrib();

    // Display lists; only GL_COMPILE is supported and lists do not nest.
    void newList(GLuint list, GLenum mode);
    void endList();
    void callList(GLuint list);
    bool insideList() const { return m_insideList; }

    // Materials of the front (index 0) and back face.
    void setMaterialColors(CullFaceMode face, const Vector4f& emission, const Vector4f& ambient,
                           const Vector4f& diffuse, const Vector4f& specular, int shininess);
    void setMaterialAlphaChannel(CullFaceMode face, float alpha);
    void setMaterialDiffuseColor(CullFaceMode face, const Vector4f& diffuse);
    Vector4f materialEmission(CullFaceMode face) const { return materialColor(face, emissionColor); }
    Vector4f materialAmbient(CullFaceMode face) const { return materialColor(face, ambientColor); }
    Vector4f materialDiffuse(CullFaceMode face) const { return materialColor(face, diffuseColor); }
    Vector4f materialSpecular(CullFaceMode face) const { return materialColor(face, specularColor); }
    int materialShininess(CullFaceMode face) const { return m_shininess[faceIndex(face)]; }
    void resetMaterialColors();

    // Lights 0 .. lightCount - 1. Without the fixed-function pipeline the setters update the
    // cache only.
    bool fixedFunctionPipeLight() const { return m_fixedFunctionPipeLight; }
    void setFixedFunctionPipeLight(bool value) { m_fixedFunctionPipeLight = value; }
    GLuint maxLights();
    int lightNumber() const { return m_lightNumber; }
    const std::array<int, lightCount>& lightIndices() const { return m_lightIndices; }
    bool lightEnabling(int light) const { return m_lightEnabling.at(light); }
    void setLightEnabling(int light, bool value);
    Vector4f lightPosition(int light) const { return m_lights.position.at(light); }
    void setLightPosition(int light, const Vector4f& value);
    Vector3f lightSpotDirection(int light) const { return m_lights.spotDirection.at(light).xyz(); }
    void setLightSpotDirection(int light, const Vector3f& value);
    Vector4f lightAmbient(int light) const { return m_lights.ambient.at(light); }
    void setLightAmbient(int light, const Vector4f& value);
    Vector4f lightDiffuse(int light) const { return m_lights.diffuse.at(light); }
    void setLightDiffuse(int light, const Vector4f& value);
    Vector4f lightSpecular(int light) const { return m_lights.specular.at(light); }
    void setLightSpecular(int light, const Vector4f& value);
    float spotCutoff(int light) const { return m_spotCutoff.at(light); }
    void setSpotCutoff(int light, float degrees);
    float spotExponent(int light) const { return m_lights.spotCosCutoffExponent.at(light).y; }
    void setSpotExponent(int light, float value);
    float constantAttenuation(int light) const { return m_lights.attenuation.at(light).x; }
    void setConstantAttenuation(int light, float value);
    float linearAttenuation(int light) const { return m_lights.attenuation.at(light).y; }
    void setLinearAttenuation(int light, float value);
    float quadraticAttenuation(int light) const { return m_lights.attenuation.at(light).z; }
    void setQuadraticAttenuation(int light, float value);
    // The enabled lights packed for a shader: up to shaderLightCount of them.
    const ShaderLightSourceState& shaderLightStates();
    std::function<void(StateCache&)> onLightsChanged;

    // Front face, polygon mode, colour writing and texture matrices.
    void resetPolygonMode();
    void resetFrontFace();
    void setFrontFaceCW();
    void invertFrontFace();
    bool colorWriting() const { return m_colorWriting; }
    void setColorWriting(bool flag);
    void setTextureMatrix(const Matrix4f& matrix);
    void resetTextureMatrix();
    void resetAllTextureMatrix();
    void resetTexture(int unit);
    void resetCurrentTexture();
    // Polygon mode, material colours, texture bindings and front face back to their defaults.
    void resetAll();

    // Buffer, vertex-array, framebuffer and program bindings.
    GLuint vertexArrayBinding() const { return m_vertexArrayBinding; }
    void setVertexArrayBinding(GLuint name);
    GLuint arrayBufferBinding() const { return m_arrayBufferBinding; }
    void setArrayBufferBinding(GLuint name);
    GLuint elementBufferBinding() const { return m_elementBufferBinding; }
    void setElementBufferBinding(GLuint name);
    GLuint textureBufferBinding() const { return m_textureBufferBinding; }
    void setTextureBufferBinding(GLuint name);
    GLuint copyReadBufferBinding() const { return m_copyReadBufferBinding; }
    void setCopyReadBufferBinding(GLuint name);
    GLuint copyWriteBufferBinding() const { return m_copyWriteBufferBinding; }
    void setCopyWriteBufferBinding(GLuint name);
    GLuint pixelPackBufferBinding() const { return m_pixelPackBufferBinding; }
    void setPixelPackBufferBinding(GLuint name);
    GLuint pixelUnpackBufferBinding() const { return m_pixelUnpackBufferBinding; }
    void setPixelUnpackBufferBinding(GLuint name);
    GLuint uniformBufferBinding() const { return m_uniformBufferBinding; }
    void setUniformBufferBinding(GLuint name);
    GLuint transformFeedbackBufferBinding() const { return m_transformFeedbackBufferBinding; }
    void setTransformFeedbackBufferBinding(GLuint name);
    GLuint currentProgram() const { return m_currentProgram; }
    void setCurrentProgram(GLuint name);
    GLuint drawFrameBuffer() const { return m_drawFrameBuffer; }
    void setDrawFrameBuffer(GLuint name);
    GLuint readFrameBuffer() const { return m_readFrameBuffer; }
    void setReadFrameBuffer(GLuint name);
    void setFrameBuffer(GLuint name);
    GLuint renderBuffer() const { return m_renderBuffer; }
    void setRenderBuffer(GLuint name);
    // Whole-buffer and range bindings of an indexed target (binding points 0 .. 74).
    void setBufferIndexedBinding(GLuint buffer, BufferBindingTarget target, int index, GLsizeiptr size);
    void setBufferIndexedBinding(GLuint buffer, BufferBindingTarget target, int index, GLintptr offset,
                                 GLsizeiptr rangeSize);

    // Textures and samplers. Binding a texture on another unit restores the active unit.
    GLuint activeTexture() const { return m_activeTexture; }
    void setActiveTexture(GLuint unit);
    GLuint textureBinding(int unit, TextureTarget target) const;
    double textureBindingTime(int unit, TextureTarget target) const;
    void setTextureBinding(int unit, TextureTarget target, GLuint name);
    GLuint samplerBinding(int index) const { return m_samplerBinding.at(index); }
    void setSamplerBinding(int index, GLuint name);
    bool activeTextureEnabled(TextureTarget target) const;
    void setActiveTextureEnabled(TextureTarget target, bool flag);

    // Vertex state.
    Vector4f currentVertexAttrib(int index) const { return m_currentVertexAttrib.at(index); }
    void setCurrentVertexAttrib(int index, const Vector4f& value);
    bool enablePrimitiveRestart() const { return m_enablePrimitiveRestart; }
    void setEnablePrimitiveRestart(bool flag);
    GLuint primitiveRestartIndex() const { return m_primitiveRestartIndex; }
    void setPrimitiveRestartIndex(GLuint index);
    GLenum provokingVertex() const { return m_provokingVertex; }
    void setProvokingVertex(GLenum mode);
    bool enableProgramPointSize() const { return m_enableProgramPointSize; }
    void setEnableProgramPointSize(bool flag);

    // Viewport, depth range and clipping.
    Vector4i viewPort() const { return m_viewPort; }
    void setViewPort(const Vector4i& value);
    double depthRangeNear() const { return m_depthRange[0]; }
    double depthRangeFar() const { return m_depthRange[1]; }
    void setDepthRange(double nearValue, double farValue);
    void setDepthRangeNear(double value);
    void setDepthRangeFar(double value);
    bool enableClipDistance(int index) const { return m_enableClipDistance.at(index); }
    void setEnableClipDistance(int index, bool flag);
    GLenum clampReadColor() const { return m_clampReadColor; }
    void setClampReadColor(GLenum value);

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
    PolygonMode polygonMode() const { return m_polygonMode; }
    PolygonMode polygonBackMode() const { return m_polygonBackMode; }
    void setPolygonMode(PolygonMode value);
    float polygonOffsetFactor() const { return m_polygonOffsetFactor; }
    float polygonOffsetUnits() const { return m_polygonOffsetUnits; }
    void setPolygonOffset(float factor, float units);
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
    void setSampleMaskValue(int index, GLbitfield mask);

    // Hints.
    HintType lineSmoothHint() const { return m_lineSmoothHint; }
    void setLineSmoothHint(HintType value);
    HintType polygonSmoothHint() const { return m_polygonSmoothHint; }
    void setPolygonSmoothHint(HintType value);
    HintType textureCompressionHint() const { return m_textureCompressionHint; }
    void setTextureCompressionHint(HintType value);
    HintType multisampleFilterHint() const { return m_multisampleFilterHint; }
    void setMultisampleFilterHint(HintType value);
    HintType fragmentShaderDerivativeHint() const { return m_fragmentShaderDerivativeHint; }
    void setFragmentShaderDerivativeHint(HintType value);

    // Scissor and stencil.
    Vector4i scissorBox() const { return m_scissorBox; }
    void setScissorBox(const Vector4i& value);
    ComparisonFunction stencilFunc() const { return m_stencilFront.function; }
    GLint stencilRef() const { return m_stencilFront.reference; }
    GLuint stencilValueMask() const { return m_stencilFront.valueMask; }
    StencilOp stencilFail() const { return m_stencilFront.fail; }
    StencilOp stencilPassDepthFail() const { return m_stencilFront.passDepthFail; }
    StencilOp stencilPassDepthPass() const { return m_stencilFront.passDepthPass; }
    ComparisonFunction stencilBackFunc() const { return m_stencilBack.function; }
    GLint stencilBackRef() const { return m_stencilBack.reference; }
    GLuint stencilBackValueMask() const { return m_stencilBack.valueMask; }
    StencilOp stencilBackFail() const { return m_stencilBack.fail; }
    StencilOp stencilBackPassDepthFail() const { return m_stencilBack.passDepthFail; }
    StencilOp stencilBackPassDepthPass() const { return m_stencilBack.passDepthPass; }
    void setStencilFunc(ComparisonFunction function, GLint reference, GLuint mask);
    void setStencilFuncSeparate(CullFaceMode face, ComparisonFunction function, GLint reference, GLuint mask);
    void setStencilOp(StencilOp fail, StencilOp depthFail, StencilOp depthPass);
    void setStencilOpSeparate(CullFaceMode face, StencilOp fail, StencilOp depthFail, StencilOp depthPass);
    GLuint stencilWriteMask() const { return m_stencilWriteMask; }
    void setStencilWriteMask(GLuint mask);
    GLuint stencilBackWriteMask() const { return m_stencilBackWriteMask; }
    void setStencilBackWriteMask(GLuint mask);
    GLint stencilClearValue() const { return m_stencilClearValue; }
    void setStencilClearValue(GLint value);

    // Depth.
    ComparisonFunction depthFunc() const { return m_depthFunc; }
    void setDepthFunc(ComparisonFunction value);
    bool depthWriteMask() const { return m_depthWriteMask; }
    void setDepthWriteMask(bool flag);
    float depthClearValue() const { return m_depthClearValue; }
    void setDepthClearValue(float value);

    // Blending, alpha test and logic operation.
    bool enableBlend(int index) const { return m_enableBlend.at(index); }
    void setEnableBlend(int index, bool flag);
    BlendFunction blendSrcRGB() const { return m_blendSrcRGB; }
    BlendFunction blendSrcAlpha() const { return m_blendSrcAlpha; }
    BlendFunction blendDstRGB() const { return m_blendDstRGB; }
    BlendFunction blendDstAlpha() const { return m_blendDstAlpha; }
    void setBlendFunc(BlendFunction source, BlendFunction destination);
    void setBlendFuncSeparate(BlendFunction sourceRGB, BlendFunction destinationRGB, BlendFunction sourceAlpha,
                              BlendFunction destinationAlpha);
    BlendEquation blendEquationRGB() const { return m_blendEquationRGB; }
    BlendEquation blendEquationAlpha() const { return m_blendEquationAlpha; }
    void setBlendEquation(BlendEquation mode);
    void setBlendEquationSeparate(BlendEquation rgb, BlendEquation alpha);
    Vector4f blendColor() const { return m_blendColor; }
    void setBlendColor(const Vector4f& value);
    ComparisonFunction alphaFunc() const { return m_alphaFunc; }
    float alphaRef() const { return m_alphaRef; }
    void setAlphaFunction(ComparisonFunction function, float reference);
    bool enableColorLogicOp() const { return m_enableColorLogicOp; }
    void setEnableColorLogicOp(bool flag);
    LogicOp logicOpMode() const { return m_logicOpMode; }
    void setLogicOpMode(LogicOp value);

    // Colour masks and clear values.
    ColorMask colorWriteMask(int index) const { return m_colorWriteMask.at(index); }
    void setColorWriteMask(int index, ColorMask mask);
    void setColorMask(ColorMask mask);
    Vector4f colorClearValue() const { return m_colorClearValue; }
    void setColorClearValue(const Vector4f& value);
    bool enableTextureCubeMapSeamless() const { return m_enableTextureCubeMapSeamless; }
    void setEnableTextureCubeMapSeamless(bool flag);

    // Pixel storage of uploads (unpack) and read-backs (pack).
    struct PixelStorage {
        bool swapBytes { false };
        bool lsbFirst { false };
        GLint imageHeight { 0 };
        GLint skipImages { 0 };
        GLint rowLength { 0 };
        GLint skipRows { 0 };
        GLint skipPixels { 0 };
        GLint alignment { 4 };
    };
    enum class PixelDirection { Unpack, Pack };
    const PixelStorage& pixelStorage(PixelDirection direction) const;
    void setSwapBytes(PixelDirection direction, bool flag);
    void setLsbFirst(PixelDirection direction, bool flag);
    void setImageHeight(PixelDirection direction, GLint value);
    void setSkipImages(PixelDirection direction, GLint value);
    void setRowLength(PixelDirection direction, GLint value);
    void setSkipRows(PixelDirection direction, GLint value);
    void setSkipPixels(PixelDirection direction, GLint value);
    void setAlignment(PixelDirection direction, GLint value);

    // Queries; one of each type may run at a time.
    void beginQuery(QueryType type, GLuint name);
    void endQuery(QueryType type);
    GLuint currentQuery(QueryType type) const { return m_currentQuery[static_cast<int>(type)]; }

    // Implementation limits, asked once; 0 where the feature is missing.
    GLuint maxTextureSize();
    GLuint max3DTextureSize();
    GLuint maxCubeTextureSize();
    GLuint maxArrayTextureSize();
    GLuint maxTextureImageUnits();
    GLuint maxTextureUnits();
    GLuint maxTextureAnisotropy();
    GLuint maxSamples();

private:
    enum MaterialColor { emissionColor, ambientColor, diffuseColor, specularColor };
    struct StencilFace {
        ComparisonFunction function { ComparisonFunction::Always };
        GLint reference { 0 };
        GLuint valueMask { 0xFFFFFFFF };
        StencilOp fail { StencilOp::Keep };
        StencilOp passDepthFail { StencilOp::Keep };
        StencilOp passDepthPass { StencilOp::Keep };
    };
    struct IndexedBinding {
        GLuint buffer { 0 };
        GLintptr offset { 0 };
        GLsizeiptr size { 0 };
    };

    // Skip when equal and not recording; record the group or store; then send. False when
    // skipped.
    template <typename Value, typename Send>
    bool changeRule(Value& cached, const Value& value, StateType group, Send send)
    {
        if (!m_insideList && cached == value)
            return false;
        if (m_insideList)
            recordGroup(group);
        else
            cached = value;
        send();
        return true;
    }
    // The change rule for values kept in more than one field.
    template <typename Store, typename Send>
    void changeRuleWith(bool same, StateType group, Store store, Send send)
    {
        if (!m_insideList && same)
            return;
        if (m_insideList)
            recordGroup(group);
        else
            store();
        send();
    }
    // Skip when equal; store; send. Never recorded.
    template <typename Value, typename Send>
    void plainRule(Value& cached, const Value& value, Send send)
    {
        if (cached == value)
            return;
        cached = value;
        send();
    }
    void recordGroup(StateType group);
    static int faceIndex(CullFaceMode face);
    Vector4f materialColor(CullFaceMode face, MaterialColor color) const;
    void sendMaterials(int face);
    void lightsChanged();
    void rebuildLightIndices();
    void setLightVector(int light, LightSourceState::Values LightSourceState::*values, GLenum parameter,
                        const Vector4f& value);
    void setLightScalar(int light, float& cached, GLenum parameter, float value);
    static void checkLight(int light);
    void setCapability(bool& cached, GLenum cap, bool flag);
    void setHint(HintType& cached, GLenum target, HintType value);
    void setStencilSeparate(CullFaceMode face, const std::function<void(StencilFace&)>& store);
    void bindBuffer(GLuint& cached, GLenum target, GLuint name);
    void bindVertexBuffer(GLuint& cached, GLenum target, GLuint name);
    void unbindTextures(int unit);
    void setPixelStoreFlag(PixelDirection direction, bool PixelStorage::*field, GLenum unpackName, GLenum packName,
                           bool flag);
    void setPixelStoreValue(PixelDirection direction, GLint PixelStorage::*field, GLenum unpackName, GLenum packName,
                            GLint value);
    PixelStorage& storage(PixelDirection direction);
    IndexedBinding& indexedBinding(BufferBindingTarget target, int index);
    void setGenericBinding(BufferBindingTarget target, GLuint buffer);
    GLuint limit(GLuint& cached, GLenum name);

    EntryPoints& m_gl;

    // Materials and lights.
    std::array<std::array<Vector4f, 4>, 2> m_materialColors;
    std::array<int, 2> m_shininess {};
    ComparisonFunction m_alphaFunc { ComparisonFunction::Always };
    float m_alphaRef { 0 };
    PolygonMode m_polygonBackMode { PolygonMode::Fill };
    GLuint m_maxLights { 0 };
    std::array<bool, lightCount> m_lightEnabling {};
    std::array<int, lightCount> m_lightIndices {};
    int m_lightNumber { 0 };
    LightSourceState m_lights;
    std::array<float, lightCount> m_spotCutoff;
    ShaderLightSourceState m_shaderLights {};
    bool m_shaderLightsChanged { false };
    bool m_fixedFunctionPipeLight { true };
    bool m_colorWriting { false };

    // Capabilities and display lists.
    States m_states;
    std::vector<StateTypes> m_listStates;
    std::size_t m_currentList { 0 };
    bool m_insideList { false };
    std::array<bool, trackedTextureMatrixCount> m_textureMatrixIsIdentity {};

    // Bindings.
    GLuint m_vertexArrayBinding { 0 };
    GLuint m_arrayBufferBinding { 0 };
    GLuint m_elementBufferBinding { 0 };
    GLuint m_textureBufferBinding { 0 };
    GLuint m_copyReadBufferBinding { 0 };
    GLuint m_copyWriteBufferBinding { 0 };
    GLuint m_pixelPackBufferBinding { 0 };
    GLuint m_pixelUnpackBufferBinding { 0 };
    GLuint m_uniformBufferBinding { 0 };
    GLuint m_transformFeedbackBufferBinding { 0 };
    GLuint m_currentProgram { 0 };
    GLuint m_drawFrameBuffer { 0 };
    GLuint m_readFrameBuffer { 0 };
    GLuint m_renderBuffer { 0 };
    std::array<std::array<IndexedBinding, indexedBindingCount>, bufferBindingTargetCount> m_indexedBindings {};

    // Textures.
    std::array<std::array<GLuint, textureTargetCount>, textureUnitCount> m_textureBinding {};
    std::array<std::array<double, textureTargetCount>, textureUnitCount> m_textureBindingTime {};
    std::array<std::array<bool, textureTargetCount>, textureUnitCount> m_activeTextureEnabling {};
    std::array<GLuint, textureUnitCount> m_samplerBinding {};
    GLuint m_activeTexture { 0 };

    // Vertex state.
    std::array<Vector4f, vertexAttribCount> m_currentVertexAttrib;
    bool m_enablePrimitiveRestart { false };
    GLuint m_primitiveRestartIndex { 0 };
    GLenum m_provokingVertex;
    bool m_enableProgramPointSize { false };

    // Viewport and clipping.
    Vector4i m_viewPort {};
    std::array<double, 2> m_depthRange { 0, 1 };
    std::array<bool, clipDistanceCount> m_enableClipDistance {};
    GLenum m_clampReadColor;

    // Points, lines and polygons.
    float m_pointSize { 1 };
    float m_pointFadeThresholdSize { 1 };
    GLenum m_pointSpriteCoordOrigin;
    float m_lineWidth { 1 };
    GLint m_lineStippleFactor { 1 };
    GLushort m_lineStipplePattern { 0xFFFF };
    CullFaceMode m_cullFaceMode { CullFaceMode::Back };
    FaceWinding m_frontFace { FaceWinding::CounterClockWise };
    PolygonMode m_polygonMode { PolygonMode::Fill };
    float m_polygonOffsetFactor { 0 };
    float m_polygonOffsetUnits { 0 };

    // Multisampling.
    bool m_enableSampleAlphaToCoverage { false };
    bool m_enableSampleAlphaToOne { false };
    bool m_enableSampleCoverage { false };
    bool m_enableSampleMask { false };
    float m_sampleCoverageValue { 1 };
    bool m_sampleCoverageInvert { false };
    std::array<GLbitfield, sampleMaskCount> m_sampleMaskValue;

    // Hints.
    HintType m_lineSmoothHint { HintType::DontCare };
    HintType m_polygonSmoothHint { HintType::DontCare };
    HintType m_textureCompressionHint { HintType::DontCare };
    HintType m_multisampleFilterHint { HintType::DontCare };
    HintType m_fragmentShaderDerivativeHint { HintType::DontCare };

    // Scissor, stencil and depth.
    Vector4i m_scissorBox {};
    StencilFace m_stencilFront;
    StencilFace m_stencilBack;
    GLuint m_stencilWriteMask { 0xFFFFFFFF };
    GLuint m_stencilBackWriteMask { 0xFFFFFFFF };
    GLint m_stencilClearValue { 0 };
    ComparisonFunction m_depthFunc { ComparisonFunction::Less };
    bool m_depthWriteMask { true };
    float m_depthClearValue { 1 };

    // Blending and colour output.
    std::array<bool, drawBufferCount> m_enableBlend {};
    BlendFunction m_blendSrcRGB { BlendFunction::One };
    BlendFunction m_blendSrcAlpha { BlendFunction::One };
    BlendFunction m_blendDstRGB { BlendFunction::Zero };
    BlendFunction m_blendDstAlpha { BlendFunction::Zero };
    BlendEquation m_blendEquationRGB { BlendEquation::Add };
    BlendEquation m_blendEquationAlpha { BlendEquation::Add };
    Vector4f m_blendColor {};
    bool m_enableColorLogicOp { false };
    LogicOp m_logicOpMode { LogicOp::Copy };
    std::array<ColorMask, drawBufferCount> m_colorWriteMask;
    Vector4f m_colorClearValue {};
    bool m_enableTextureCubeMapSeamless { false };

    // Pixel storage, queries and limits.
    PixelStorage m_unpack;
    PixelStorage m_pack;
    std::array<GLuint, queryTypeCount> m_currentQuery {};
    GLuint m_maxTextureSize { 0 };
    GLuint m_max3DTextureSize { 0 };
    GLuint m_maxCubeTextureSize { 0 };
    GLuint m_maxArrayTextureSize { 0 };
    GLuint m_maxTextureImageUnits { 0 };
    GLuint m_maxTextureUnits { 0 };
    GLuint m_maxTextureAnisotropy { 0 };
    GLuint m_maxSamples { 0 };
};

} // namespace engine
