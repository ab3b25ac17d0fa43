#pragma once
// A material's depth test, depth writes, depth range, comparison and clamping.

#include "engine/core/gl/StateEnums.h"
#include "engine/core/objects/UpdatableObject.h"

namespace engine {

struct RenderContextInfo;

class DepthProperties : public UpdatableObject {
public:
    explicit DepthProperties(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool depthTest() const { return m_depthTest; }
    void setDepthTest(bool value);
    bool depthWrite() const { return m_depthWrite; }
    void setDepthWrite(bool value);
    // Clamped to [0, 1]; notify when the clamped value differs.
    float zNear() const { return m_zNear; }
    void setZNear(float value);
    float zFar() const { return m_zFar; }
    void setZFar(float value);
    ComparisonFunction depthCompareFunction() const { return m_compareFunction; }
    void setDepthCompareFunction(ComparisonFunction value);
    bool depthClamp() const { return m_depthClamp; }
    void setDepthClamp(bool value);

    // Depth test (when the buffer has it too), writes, function and range through the state
    // cache; clamping only where the context offers it.
    void apply(RenderContextInfo& rci) const;

    // From other depth properties, every setting; any other source is ignored.
    void assign(const tk::Persistent& source) override;

private:
    bool m_depthTest { true };
    bool m_depthWrite { true };
    float m_zNear { 0 };
    float m_zFar { 1 };
    ComparisonFunction m_compareFunction { ComparisonFunction::LessEqual };
    bool m_depthClamp { false };
};

} // namespace engine
