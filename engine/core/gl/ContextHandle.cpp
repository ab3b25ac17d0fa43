/*
 * Keeps one GL object name per rendering context in m_records, where entry 0 is a permanent record
 * with no context and name 0 that stands for "not found". Lookups go through findRecord, with
 * m_last caching the index used last, so code that adds or removes records has to keep m_last in
 * step. allocateHandle adds a record for the current context and fills it from a sharing context
 * or from doAllocateHandle; destroyHandle and releaseCurrentContextName take names away again. The
 * changed flag of a record marks a pending upload, set by notifyChangesOfData and cleared by
 * notifyDataUpdated.
 */
#include "engine/core/gl/ContextHandle.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/ContextSuspension.h"
#include "engine/core/system/Logger.h"

namespace engine {

void throwAllocationFailed()
{
    throw ContextError("Auto-allocation failed");
}

ContextHandle::ContextHandle()
{
    contextManager().registerHandle(*this);
}

ContextHandle::~ContextHandle()
{
    // The derived part is already gone here, so its doDestroyHandle can no longer be reached and
    // no name is deleted.
    contextManager().unregisterHandle(*this);
}

std::size_t ContextHandle::findRecord(const Context* context) const
{
    if (m_records[m_last].context == context)
        return m_last;
    for (std::size_t i = 1; i < m_records.size(); ++i) {
        if (m_records[i].context == context)
            return i;
    }
    // Entry 0 keeps name 0, so callers may read the name without testing whether a record was
    // found.
    return 0;
}

ContextHandle::Record& ContextHandle::currentRecord()
{
    if (m_records[m_last].context != currentContext())
        m_last = findRecord(currentContext());
    return m_records[m_last];
}

void ContextHandle::eraseRecord(std::size_t index)
{
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing shifts later records down by one: with m_last 3, erasing 1 makes it 2, while erasing
    // 3 itself falls back to entry 0.
    if (m_last == index)
        m_last = 0;
    else if (m_last > index)
        --m_last;
}

GLuint ContextHandle::handle()
{
    return currentRecord().name;
}

GLuint ContextHandle::allocateHandle()
{
    Context* context = currentContext();
    const GLuint existing = handle();
    if (existing != 0 || !context)
        return existing;
    m_records.push_back({context, 0, false});
    const std::size_t index = m_records.size() - 1;
    m_last = index;
    bool taken = false;
    if (isShareable()) {
        const auto& group = context->sharedContexts();
        for (std::size_t member = group.size(); member-- > 0 && !taken;) {
            const Record& sharer = m_records[findRecord(group[member])];
            // Skips the record just added, which is still nameless, and group members without a
            // record, which resolve to entry 0.
            if (sharer.name == 0)
                continue;
            m_records[index].name = sharer.name;
            // Sharers use the same GL object, so an upload still owed by one is owed here too; a
            // freshly made name below starts as changed.
            m_records[index].changed = sharer.changed;
            ++context->m_ownedHandlesCount;
            taken = true;
        }
    }
    if (!taken) {
        const GLuint name = doAllocateHandle();
        m_records[index].name = name;
        m_records[index].changed = name != 0;
        if (name != 0)
            ++context->m_ownedHandlesCount;
    }
    const GLuint name = m_records[index].name;
    if (name == 0)
        globalLogger().logError("No active rendering context");
    else if (onPrepare)
        contextManager().notifyPreparationNeed();
    return name;
}

void ContextHandle::deleteName(Context& context, GLuint& name)
{
    if (!contextActivationFailed() && isValidName(name))
        doDestroyHandle(name);
    // The count drops even when the GL deletion was skipped, because the callers discard the
    // record either way.
    --context.m_ownedHandlesCount;
}

void ContextHandle::destroyHandle()
{
    ContextSuspension suspension;
    while (m_records.size() > 1) {
        Record record = m_records.back();
        if (record.name != 0) {
            record.context->activate();
            deleteName(*record.context, record.name);
            record.context->deactivate();
        }
        m_records.pop_back();
    }
    m_last = 0;
    // Resuming explicitly lets a failure reach the caller; the suspension's destructor would only
    // log it.
    suspension.resume();
}

bool ContextHandle::heldByAnotherSharer(const Context& context) const
{
    for (const Context* member : context.sharedContexts()) {
        if (member != &context && m_records[findRecord(member)].name != 0)
            return true;
    }
    return false;
}

void ContextHandle::releaseCurrentContextName()
{
    Context* context = currentContext();
    if (!context)
        return;
    const bool stillUsed = isShareable() && heldByAnotherSharer(*context);
    for (std::size_t i = m_records.size(); i-- > 1;) {
        if (m_records[i].context != context)
            continue;
        if (m_records[i].name != 0) {
            GLuint name = m_records[i].name;
            // The shared object stays alive for the other holders, so just this context's count is
            // given up.
            if (stillUsed)
                --context->m_ownedHandlesCount;
            else
                deleteName(*context, name);
            eraseRecord(i);
        }
        return;
    }
}

void ContextHandle::forgetContext(const Context& context)
{
    // Runs backwards so that erasing does not shift records still to be visited.
    for (std::size_t i = m_records.size(); i-- > 1;) {
        if (m_records[i].context == &context)
            eraseRecord(i);
    }
}

bool ContextHandle::isAllocatedForContext(const Context* context)
{
    if (!context)
        context = currentContext();
    return context && m_records[findRecord(context)].name != 0;
}

Context* ContextHandle::renderingContext() const
{
    Context* context = currentContext();
    Context* first = nullptr;
    for (std::size_t i = m_records.size(); i-- > 1;) {
        if (m_records[i].name == 0)
            continue;
        if (m_records[i].context == context)
            return context;
        // The walk goes from the newest record to the oldest, so this ends as the earliest one
        // with a name.
        first = m_records[i].context;
    }
    return first;
}

bool ContextHandle::isDataNeedUpdate()
{
    const Record& record = currentRecord();
    return record.name == 0 || record.changed;
}

bool ContextHandle::isDataCompletelyUpdated() const
{
    for (std::size_t i = 1; i < m_records.size(); ++i) {
        if (m_records[i].context && m_records[i].name != 0 && m_records[i].changed)
            return false;
    }
    return true;
}

void ContextHandle::notifyDataUpdated()
{
    Context* context = currentContext();
    if (!context)
        return;
    if (!isShareable()) {
        Record& record = currentRecord();
        if (record.name != 0)
            record.changed = false;
        return;
    }
    for (const Context* member : context->sharedContexts()) {
        const std::size_t index = findRecord(member);
        if (index != 0 && m_records[index].name != 0)
            m_records[index].changed = false;
    }
}

void ContextHandle::notifyChangesOfData()
{
    for (std::size_t i = 1; i < m_records.size(); ++i)
        m_records[i].changed = true;
    if (onPrepare)
        contextManager().notifyPreparationNeed();
}

bool ContextHandle::isShared() const
{
    const Context* context = currentContext();
    return isShareable() && context && heldByAnotherSharer(*context);
}

} // namespace engine
