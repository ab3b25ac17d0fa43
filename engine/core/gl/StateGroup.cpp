/*
 * Starts and reads the per-list records of changed attribute groups, and switches capabilities
 * outside the tracked set by the plain rule.
 */
#include "engine/core/gl/StateGroup.h"

#include "engine/core/gl/EntryPoints.h"

#include "toolkit/base/Exception.h"

namespace engine {

void ListRecording::begin(GLuint list)
{
    // Names beyond the table have no entry to record into.
    TK_ASSERT(list >= 1 && list <= trackedListCount, "Display list name outside the tracked range");
    // List names start at 1 and the table at 0, so list 1 uses entry 0.
    m_currentList = list - 1;
    m_listStates[m_currentList].clear();
    m_insideList = true;
}

StateTypes ListRecording::touched(GLuint list) const
{
    return list >= 1 && list <= trackedListCount ? m_listStates[list - 1] : StateTypes {};
}

void StateGroup::setCapability(bool& cached, GLenum cap, bool flag)
{
    plainRule(cached, flag, [&] {
        if (flag)
            m_gl.enable(cap);
        else
            m_gl.disable(cap);
    });
}

} // namespace engine
