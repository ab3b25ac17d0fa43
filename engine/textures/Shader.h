#pragma once
// The base of components that take over or extend the drawing of a library item. It brackets
// the concrete work: set-up once per rendering context and again after every change, balanced
// apply and unapply, enabling, the items that use it, and what a failed set-up does.
// Concrete shaders override the four do...() hooks.

#include "engine/core/gl/VirtualHandle.h"
#include "engine/core/objects/UpdatableComponent.h"
#include "toolkit/base/Exception.h"

#include <string>
#include <vector>

namespace engine {

class LibMaterial;
struct RenderContextInfo;

// Where a library item calls the shader: before its material (and unapplied last), after it
// (and unapplied first), or instead of it.
enum class ShaderStyle { HighLevel, LowLevel, Replace };
enum class ShaderFailedInitAction { SilentDisable, RaiseStandardException, RaiseHandledException, ReRaiseException };

class ShaderException : public tk::Exception {
    using tk::Exception::Exception;
};

class Shader : public UpdatableComponent {
public:
    explicit Shader(tk::Component* owner = nullptr);
    // Each former user loses its shader.
    ~Shader() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // From another shader: style, failure action and enabled state.
    void assign(const tk::Persistent& source) override;

    bool enabled() const { return m_enabled; }
    // Throws tk::AssertionFailed "Shader is active." between apply() and the last unApply().
    void setEnabled(bool value);
    ShaderStyle shaderStyle() const { return m_shaderStyle; }
    void setShaderStyle(ShaderStyle value) { m_shaderStyle = value; }
    ShaderFailedInitAction failedInitAction() const { return m_failedInitAction; }
    void setFailedInitAction(ShaderFailedInitAction value) { m_failedInitAction = value; }
    // Between apply() and the last unApply(). A frame whose walk ended (a handler deleted what it
    // drew) takes nothing off: what it applied is no longer active once that frame is over.
    bool shaderActive() const;

    // Sets up the current context when needed, then the shader's state.
    void apply(RenderContextInfo& rci, tk::Persistent* sender);
    // True asks the caller to draw again and call unApply() again.
    bool unApply(RenderContextInfo& rci);

    void beginUpdate() { ++m_updateCount; }
    void endUpdate();
    // Outside an update bracket: the users' users hear of it, and every context sets the
    // shader up again at its next apply().
    void notifyChange(tk::Persistent* sender) override;

    void registerUser(LibMaterial& user);
    void unregisterUser(LibMaterial& user);
    const std::vector<LibMaterial*>& users() const { return m_users; }

    virtual std::string notSupportedMessage() const;
    virtual bool shaderSupported() const { return true; }

protected:
    virtual void doInitialize(RenderContextInfo&, tk::Persistent*) {}
    virtual void doApply(RenderContextInfo&, tk::Persistent*) {}
    // True asks for another pass; the base asks for none.
    virtual bool doUnApply(RenderContextInfo&) { return false; }
    virtual void doFinalize() {}
    // Called by concrete shaders whose set-up failed; acts by failedInitAction().
    virtual void handleFailedInitialization(const std::string& lastErrorMessage = {});

    void initializeShader(RenderContextInfo& rci, tk::Persistent* sender);
    void finalizeShader();

private:
    bool m_enabled { true };
    std::vector<LibMaterial*> m_users;
    bool m_usersGone { false };
    VirtualHandle m_virtualHandle;
    ShaderStyle m_shaderStyle { ShaderStyle::LowLevel };
    int m_updateCount { 0 };
    bool m_shaderActive { false };
    // The frame the shader was applied in (FrameWatch::innermost()), 0 outside any.
    unsigned long long m_appliedInFrame { 0 };
    ShaderFailedInitAction m_failedInitAction { ShaderFailedInitAction::RaiseStandardException };
};

} // namespace engine
