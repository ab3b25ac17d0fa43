/*
 * Remembers the current context and its activation depth, takes it out of use, and later repeats
 * activate() until that depth is reached again.
 */
#include "engine/core/gl/ContextSuspension.h"

#include "engine/core/gl/Context.h"
#include "engine/core/system/Logger.h"

namespace engine {

ContextSuspension::ContextSuspension(const Context* except)
{
    Context* current = currentContext();
    if (!current || current == except)
        return;
    m_context = current;
    m_depth = current->activationCount();
    current->setActive(false);
}

ContextSuspension::~ContextSuspension()
{
    if (m_resumed)
        return;
    try {
        resume();
    } catch (const std::exception& error) {
        globalLogger().logError(error.what());
    }
}

void ContextSuspension::resume()
{
    // Set before any work, so that a failure below is not followed by a second attempt from the
    // destructor.
    m_resumed = true;
    if (Context* left = currentContext(); left && left != m_context)
        left->setActive(false);
    if (!m_context)
        return;
    while (m_context->activationCount() < m_depth)
        m_context->activate();
}

} // namespace engine
