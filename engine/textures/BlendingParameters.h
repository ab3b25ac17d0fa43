#pragma once
// The alpha test and blend functions of a material in the custom blending mode. While the
// blend function is not separate, the alpha factors follow the colour factors.

#include "engine/core/gl/StateEnums.h"
#include "engine/core/objects/UpdatableObject.h"

namespace engine {

struct RenderContextInfo;

class BlendingParameters : public UpdatableObject {
public:
    explicit BlendingParameters(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool useAlphaFunc() const { return m_useAlphaFunc; }
    void setUseAlphaFunc(bool value);
    bool useBlendFunc() const { return m_useBlendFunc; }
    void setUseBlendFunc(bool value);
    bool separateBlendFunc() const { return m_separateBlendFunc; }
    // Turning it off copies the colour factors into the alpha factors.
    void setSeparateBlendFunc(bool value);
    ComparisonFunction alphaFuncType() const { return m_alphaFuncType; }
    void setAlphaFuncType(ComparisonFunction value);
    float alphaFuncRef() const { return m_alphaFuncRef; }
    void setAlphaFuncRef(float value);
    BlendFunction blendFuncSFactor() const { return m_blendFuncSFactor; }
    void setBlendFuncSFactor(BlendFunction value);
    BlendFunction blendFuncDFactor() const { return m_blendFuncDFactor; }
    void setBlendFuncDFactor(BlendFunction value);
    // Ignored while the blend function is not separate.
    BlendFunction alphaBlendFuncSFactor() const { return m_alphaBlendFuncSFactor; }
    void setAlphaBlendFuncSFactor(BlendFunction value);
    BlendFunction alphaBlendFuncDFactor() const { return m_alphaBlendFuncDFactor; }
    void setAlphaBlendFuncDFactor(BlendFunction value);

    void apply(RenderContextInfo& rci) const;

    // From other blending parameters; any other source raises the assignment error.
    void assign(const tk::Persistent& source) override;

private:
    bool m_useAlphaFunc { false };
    bool m_useBlendFunc { true };
    bool m_separateBlendFunc { false };
    ComparisonFunction m_alphaFuncType { ComparisonFunction::Greater };
    float m_alphaFuncRef { 0 };
    BlendFunction m_blendFuncSFactor { BlendFunction::SrcAlpha };
    BlendFunction m_blendFuncDFactor { BlendFunction::OneMinusSrcAlpha };
    BlendFunction m_alphaBlendFuncSFactor { BlendFunction::SrcAlpha };
    BlendFunction m_alphaBlendFuncDFactor { BlendFunction::OneMinusSrcAlpha };
};

} // namespace engine
