/*
 * Declares a cache that answers its getters from fields alone, without querying the driver.
 * Stencil getters without Back in their name read the front fields, and those with it the back
 * ones. The setters that take a face go through setStencilSeparate, while the others use the
 * change rule inherited from StateGroup. The initial field values are GL's own defaults, so a new
 * object agrees with a fresh context before any setter has run.
 */
#pragma once
// The stencil test of both faces, the stencil write masks and clear value, and the depth test,
// write mask and clear value, as the state cache believes GL holds them. Setters follow the
// change rule under the stencil-buffer and depth-buffer groups.

#include "engine/core/gl/StateGroup.h"

#include <functional>

namespace engine {

class DepthStencilState : public StateGroup {
public:
    DepthStencilState(EntryPoints& gl, ListRecording& recording) : StateGroup(gl, recording) {}

    ComparisonFunction stencilFunc() const { return m_stencilFront.function; }
    GLint stencilRef() const { return m_stencilFront.reference; }
    // GL ANDs this with both the reference and the stored stencil value before comparing them:
    // reference 0x13 with mask 0x0F compares as 3.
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

    ComparisonFunction depthFunc() const { return m_depthFunc; }
    void setDepthFunc(ComparisonFunction value);
    bool depthWriteMask() const { return m_depthWriteMask; }
    void setDepthWriteMask(bool flag);
    float depthClearValue() const { return m_depthClearValue; }
    void setDepthClearValue(float value);

private:
    // The settings GL keeps separately for front and back faces. The defaults let every fragment
    // pass and leave the stencil buffer unchanged.
    struct StencilFace {
        ComparisonFunction function { ComparisonFunction::Always };
        GLint reference { 0 };
        GLuint valueMask { 0xFFFFFFFF };
        StencilOp fail { StencilOp::Keep };
        StencilOp passDepthFail { StencilOp::Keep };
        StencilOp passDepthPass { StencilOp::Keep };
    };

    // Runs store on the front face, the back face or both, as face asks, or on neither while a
    // list is being recorded; the caller makes the GL call.
    void setStencilSeparate(CullFaceMode face, const std::function<void(StencilFace&)>& store);

    StencilFace m_stencilFront;
    StencilFace m_stencilBack;
    // All bits are writable at first; a cleared bit protects that bit plane from stencil writes
    // and from clears as well.
    GLuint m_stencilWriteMask { 0xFFFFFFFF };
    GLuint m_stencilBackWriteMask { 0xFFFFFFFF };
    GLint m_stencilClearValue { 0 };
    ComparisonFunction m_depthFunc { ComparisonFunction::Less };
    bool m_depthWriteMask { true };
    float m_depthClearValue { 1 };
};

} // namespace engine
