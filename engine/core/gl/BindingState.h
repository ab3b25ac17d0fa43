#pragma once
// Buffer, vertex-array, framebuffer and program bindings, texture units and their bindings,
// samplers and texture matrices, as the state cache believes GL holds them. Bindings follow the
// plain rule (they are not display-list state); the active unit and texture and sampler
// bindings follow the change rule under the texture group.

#include "engine/core/gl/StateGroup.h"
#include "engine/core/gl/TextureFormat.h"
#include "engine/core/math/Matrix.h"

#include <array>

namespace engine {

class GlLimits;

class BindingState : public StateGroup {
public:
    static constexpr int textureUnitCount = 48;
    static constexpr int textureTargetCount = 12;
    static constexpr int indexedBindingCount = 75;
    static constexpr int trackedTextureMatrixCount = 4;

    BindingState(EntryPoints& gl, ListRecording& recording, GlLimits& limits);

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
    // Vertex data inside a display list must come from client memory: unbinds the vertex
    // buffers when vertex buffer objects exist.
    void releaseVertexBuffers(int vertexAttribCount);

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
    bool enableTextureCubeMapSeamless() const { return m_enableTextureCubeMapSeamless; }
    void setEnableTextureCubeMapSeamless(bool flag);
    void setTextureMatrix(const Matrix4f& matrix);
    void resetTextureMatrix();
    void resetAllTextureMatrix();
    void resetTexture(int unit);
    // Unbinds every texture of every unit the driver offers and ends on unit 0.
    void resetCurrentTexture();

private:
    struct IndexedBinding {
        GLuint buffer { 0 };
        GLintptr offset { 0 };
        GLsizeiptr size { 0 };
    };

    void bindBuffer(GLuint& cached, GLenum target, GLuint name);
    void bindVertexBuffer(GLuint& cached, GLenum target, GLuint name);
    void unbindTextures(int unit);
    IndexedBinding& indexedBinding(BufferBindingTarget target, int index);
    void setGenericBinding(BufferBindingTarget target, GLuint buffer);

    GlLimits& m_limits;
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

    std::array<std::array<GLuint, textureTargetCount>, textureUnitCount> m_textureBinding {};
    std::array<std::array<double, textureTargetCount>, textureUnitCount> m_textureBindingTime {};
    std::array<std::array<bool, textureTargetCount>, textureUnitCount> m_activeTextureEnabling {};
    std::array<GLuint, textureUnitCount> m_samplerBinding {};
    GLuint m_activeTexture { 0 };
    bool m_enableTextureCubeMapSeamless { false };
    std::array<bool, trackedTextureMatrixCount> m_textureMatrixIsIdentity {};
};

} // namespace engine
