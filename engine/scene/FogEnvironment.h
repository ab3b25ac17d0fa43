#pragma once
// The fog parameters of a render buffer, sent to its context before a frame when the
// buffer's fog is on. The GL fog switch itself is the buffer's.

#include "engine/core/objects/Color.h"
#include "engine/core/objects/UpdatableObject.h"

#include <memory>

namespace engine {

class Context;

enum class FogMode { Linear, Exp, Exp2 };
// Default: the context's own distance mode; EyeRadial, EyePlane: those of GL_NV_fog_distance.
enum class FogDistance { Default, EyeRadial, EyePlane };

class FogEnvironment : public UpdatableObject {
public:
    explicit FogEnvironment(tk::Persistent* owner = nullptr);
    ~FogEnvironment() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The alpha of the colour is the density of the exponential modes.
    Color& fogColor() const { return *m_fogColor; }
    void setFogColor(const Color* value);
    float fogStart() const { return m_fogStart; }
    void setFogStart(float value);
    float fogEnd() const { return m_fogEnd; }
    void setFogEnd(float value);
    FogMode fogMode() const { return m_fogMode; }
    void setFogMode(FogMode value);
    FogDistance fogDistance() const { return m_fogDistance; }
    void setFogDistance(FogDistance value);

    // The colour takes no part.
    bool isAtDefaultValues() const;
    // Sends the parameters to the context, activating it for the duration when it is not
    // active; nothing without a context.
    void applyFog(Context* context) const;

    void assign(const tk::Persistent& source) override;

private:
    std::unique_ptr<Color> m_fogColor;
    float m_fogStart { 10 };
    float m_fogEnd { 1000 };
    FogMode m_fogMode { FogMode::Linear };
    FogDistance m_fogDistance { FogDistance::Default };
};

} // namespace engine
