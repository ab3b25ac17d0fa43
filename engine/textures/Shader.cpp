/*
 * Brackets the drawing done by concrete shaders. apply() sets up the current context when
 * m_virtualHandle says its data is stale, then runs doApply(); unApply() runs doUnApply(), and the
 * caller repeats it as long as another pass is asked for. A change goes through notifyChange(),
 * which tells the library items using the shader and makes the set-up stale, unless an update
 * bracket is open. Enabling is refused while the shader is applied, so apply() and unApply() see
 * the same state.
 */
#include "engine/textures/Shader.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/textures/LibMaterial.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>

namespace engine {

Shader::Shader(tk::Component* owner) : UpdatableComponent(owner)
{
    // The handle only records, per context, whether the shader is set up there.
    m_virtualHandle.onAllocate = [](VirtualHandle&, GLuint& name) { name = 1; };
    m_virtualHandle.onDestroy = [](VirtualHandle&, GLuint& name) { name = 0; };
}

// The user list is emptied and m_usersGone set before setShader(nullptr) runs, so a call back into
// registerUser() or unregisterUser() leaves the members alone. The derived part is already
// destroyed here, so finalizeShader() reaches the base's empty doFinalize().
Shader::~Shader()
{
    m_virtualHandle.destroyHandle();
    finalizeShader();
    std::vector<LibMaterial*> users = std::move(m_users);
    m_usersGone = true;
    for (auto user = users.rbegin(); user != users.rend(); ++user)
        (*user)->setShader(nullptr);
}

const tk::ClassInfo& Shader::staticClassInfo()
{
    using S = Shader;
    static const tk::ClassInfo info("TGLShader", &UpdatableComponent::staticClassInfo(),
        {
            tk::property<S>("Enabled", &S::enabled, &S::setEnabled).defaultValue(true),
        },
        ownedFactoryOf<S>());
    return info;
}

void Shader::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const Shader*>(&source);
    if (!other) {
        UpdatableComponent::assign(source);
        return;
    }
    m_shaderStyle = other->m_shaderStyle;
    m_failedInitAction = other->m_failedInitAction;
    setEnabled(other->m_enabled);
}

void Shader::setEnabled(bool value)
{
    TK_ASSERT(!shaderActive(), "Shader is active.");
    if (value == m_enabled)
        return;
    m_enabled = value;
    notifyChange(this);
}

void Shader::endUpdate()
{
    // Only the outermost endUpdate() notifies, whether or not anything changed.
    --m_updateCount;
    if (m_updateCount == 0)
        notifyChange(this);
}

void Shader::notifyChange(tk::Persistent*)
{
    if (m_updateCount != 0)
        return;
    // Copied because a notified item may register or unregister users while the loop runs.
    const std::vector<LibMaterial*> users = m_users;
    for (auto user = users.rbegin(); user != users.rend(); ++user)
        (*user)->notifyUsers();
    finalizeShader();
}

void Shader::registerUser(LibMaterial& user)
{
    if (m_usersGone || std::find(m_users.begin(), m_users.end(), &user) != m_users.end())
        return;
    m_users.push_back(&user);
}

void Shader::unregisterUser(LibMaterial& user)
{
    if (!m_usersGone)
        std::erase(m_users, &user);
}

void Shader::initializeShader(RenderContextInfo& rci, tk::Persistent* sender)
{
    m_virtualHandle.allocateHandle();
    // Marked updated only after doInitialize() returns: when it throws, the next apply() tries
    // again.
    if (m_virtualHandle.isDataNeedUpdate()) {
        doInitialize(rci, sender);
        m_virtualHandle.notifyDataUpdated();
    }
}

void Shader::finalizeShader()
{
    m_virtualHandle.notifyChangesOfData();
    doFinalize();
}

void Shader::apply(RenderContextInfo& rci, tk::Persistent* sender)
{
    TK_ASSERT(!shaderActive(), "Unbalanced shader application.");
    if (m_enabled && m_virtualHandle.isDataNeedUpdate())
        initializeShader(rci, sender);
    if (m_enabled)
        doApply(rci, sender);
    // Set for a disabled shader too, so that unApply() stays balanced; not reached when doApply()
    // throws.
    m_shaderActive = true;
    m_appliedInFrame = FrameWatch::innermost();
}

bool Shader::shaderActive() const
{
    // Frame 0 means applied outside a frame: only unApply() ends that.
    return m_shaderActive && (m_appliedInFrame == 0 || FrameWatch::beingDrawn(m_appliedInFrame));
}

bool Shader::unApply(RenderContextInfo& rci)
{
    TK_ASSERT(shaderActive(), "Unbalanced shader application.");
    if (!m_enabled) {
        m_shaderActive = false;
        return false;
    }
    const bool again = doUnApply(rci);
    if (!again)
        m_shaderActive = false;
    return again;
}

std::string Shader::notSupportedMessage() const
{
    const std::string shown = name().empty() ? className() : name();
    return "Your hardware/driver doesn't support shader \"" + shown + "\"!";
}

void Shader::handleFailedInitialization(const std::string& lastErrorMessage)
{
    switch (m_failedInitAction) {
    case ShaderFailedInitAction::SilentDisable:
        return;
    case ShaderFailedInitAction::RaiseStandardException:
        throw ShaderException(notSupportedMessage());
    case ShaderFailedInitAction::RaiseHandledException:
        // Reported as handled: nothing reaches the caller.
        return;
    case ShaderFailedInitAction::ReRaiseException:
        throw ShaderException(lastErrorMessage.empty() ? notSupportedMessage() : lastErrorMessage);
    }
    TK_ASSERT(false, "Error: Unknown type!");
}

} // namespace engine
