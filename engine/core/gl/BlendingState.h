/*
 * Getters answer from the members without asking GL, so they are right only while this state is
 * changed through the setters here. Factors and equations are stored as separate RGB and alpha
 * values, which lets the combined and the separate setters share one record. The draw-buffer
 * switches and masks live in fixed arrays, read through a checked at() and written by index.
 */
#pragma once
// Blending, the alpha test, the logic operation, colour write masks and the colour clear
// value, as the state cache believes GL holds them. Setters follow the change rule under the
// colour-buffer group; the per-draw-buffer switches and masks follow the plain rule.

#include "engine/core/gl/StateGroup.h"
#include "engine/core/math/Vector.h"

#include <array>

namespace engine {

class BlendingState : public StateGroup {
public:
    // Size of both per-buffer arrays, so valid indices run from 0 to 15. It is a fixed cache size,
    // not a limit queried from GL, and an implementation may offer fewer draw buffers.
    static constexpr int drawBufferCount = 16;

    BlendingState(EntryPoints& gl, ListRecording& recording);

    // A bad index throws std::out_of_range; a negative one does too, because it converts to a huge
    // unsigned value.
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
    bool colorWriting() const { return m_colorWriting; }
    void setColorWriting(bool flag);
    Vector4f colorClearValue() const { return m_colorClearValue; }
    void setColorClearValue(const Vector4f& value);
    GLenum clampReadColor() const { return m_clampReadColor; }
    void setClampReadColor(GLenum value);

private:
    std::array<bool, drawBufferCount> m_enableBlend {};
    // One and Zero with the Add equation amount to no blending: a source of 0.25 over a
    // destination of 0.75 gives 0.25 * 1 + 0.75 * 0 = 0.25.
    BlendFunction m_blendSrcRGB { BlendFunction::One };
    BlendFunction m_blendSrcAlpha { BlendFunction::One };
    BlendFunction m_blendDstRGB { BlendFunction::Zero };
    BlendFunction m_blendDstAlpha { BlendFunction::Zero };
    BlendEquation m_blendEquationRGB { BlendEquation::Add };
    BlendEquation m_blendEquationAlpha { BlendEquation::Add };
    Vector4f m_blendColor {};
    // With Always each fragment passes, so the reference below has no effect until another
    // function is set.
    ComparisonFunction m_alphaFunc { ComparisonFunction::Always };
    float m_alphaRef { 0 };
    bool m_enableColorLogicOp { false };
    LogicOp m_logicOpMode { LogicOp::Copy };
    // Filled by the constructor, because the starting value is a full mask for each buffer rather
    // than a default-constructed one.
    std::array<ColorMask, drawBufferCount> m_colorWriteMask;
    bool m_colorWriting { false };
    Vector4f m_colorClearValue {};
    // Also set by the constructor. It is a raw GL constant, passed to glClampColor without a
    // toGl() conversion.
    GLenum m_clampReadColor;
};

} // namespace engine
