/*
 * Runs a picking pass through GL's selection mode and turns its hit records back into objects.
 * start() enters the mode, setCurrentObject() files each object under a running number that is
 * both its GL name and its index in m_objectStack, stop() collects the hit count, and
 * fillPickingList() uses the names as indices again. That order is fixed, and the fill uses up the
 * object table.
 */
#include "engine/core/gl/SelectRenderModeTechnique.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"

#include <algorithm>

namespace engine {

namespace {

// A window depth as GL stores it (0 .. 2^32 - 1) as 0 .. 1.
float depthOf(std::uint32_t z)
{
    // Halving first maps 2^32 - 1 to 2^31 - 1 and so to exactly 1; 0x80000000 gives about 0.5.
    return static_cast<float>(double(z >> 1) / 2147483647.0);
}

} // namespace

bool SelectRenderModeTechnique::isSupported()
{
    return currentGl().supports(GlVersion::V1_1);
}

void SelectRenderModeTechnique::setObjectCountGuess(int guess)
{
    m_objectCountGuess = std::max(guess, minimumGuess);
}

UpdatableComponent* SelectRenderModeTechnique::currentObject() const
{
    return m_currentName < m_objectStack.size() ? m_objectStack[m_currentName] : nullptr;
}

void SelectRenderModeTechnique::setCurrentObject(UpdatableComponent* object)
{
    if (m_currentName == m_objectStack.size())
        m_objectStack.resize(2 * m_objectStack.size(), nullptr);
    m_objectStack[m_currentName] = object;
    currentGl().loadName(m_currentName);
    ++m_currentName;
}

void SelectRenderModeTechnique::start()
{
    EntryPoints& gl = currentGl();
    // GL is told the smaller size and never writes the 32 entries beyond it.
    m_selectSize = static_cast<std::size_t>(m_objectCountGuess) * 4;
    m_buffer.assign(m_selectSize + 32, 0);
    // GL demands the buffer before GL_SELECT is entered and keeps the pointer, so m_buffer must
    // not be resized until stop().
    gl.selectBuffer(static_cast<GLsizei>(m_selectSize), m_buffer.data());
    gl.renderMode(GL_SELECT);
    gl.initNames();
    m_currentName = 0;
    m_objectStack.assign(initialObjectSlots, nullptr);
    // glLoadName replaces the top of the name stack and fails on an empty one, so
    // setCurrentObject() needs this entry.
    gl.pushName(0);
}

bool SelectRenderModeTechnique::stop()
{
    EntryPoints& gl = currentGl();
    gl.flush();
    // Leaving GL_SELECT returns the number of hit records, negative on overflow. A guess of 8 then
    // becomes 16, and the next start() offers GL 64 entries instead of 32.
    m_hits = gl.renderMode(GL_RENDER);
    if (m_hits < 0)
        setObjectCountGuess(m_objectCountGuess * 2);
    return m_hits >= 0;
}

void SelectRenderModeTechnique::fillPickingList(PickList& list)
{
    list.clear();
    PickList::Filling filling(list);
    const std::size_t size = std::min(m_selectSize, m_buffer.size());
    std::size_t at = 0;
    for (int hit = 0; hit < m_hits && size - at >= 3; ++hit) {
        const std::uint32_t nameCount = m_buffer[at];
        const std::uint32_t zMin = m_buffer[at + 1];
        const std::uint32_t zMax = m_buffer[at + 2];
        at += 3;
        if (nameCount > size - at)
            break;
        const std::uint32_t* names = m_buffer.data() + at;
        // Advancing before the next check lets `continue` step over an unusable record as a whole.
        at += nameCount;
        if (nameCount == 0 || names[0] >= m_currentName)
            continue;
        // Names {3, 7} give the object in slot 3 with the sub-object list {7}.
        list.addHit(m_objectStack[names[0]], std::vector<std::int32_t>(names + 1, names + nameCount), depthOf(zMin),
            depthOf(zMax));
    }
    // The names are spent: a second fill finds no objects for them.
    m_objectStack.assign(initialObjectSlots, nullptr);
    m_currentName = 0;
}

} // namespace engine
