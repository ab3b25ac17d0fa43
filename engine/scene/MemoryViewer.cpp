/*
 * Renders a scene off screen, creating its context on demand. Each render first makes sure that a
 * context exists, and changing the buffer count drops the current one so that the next render
 * builds another with the new count.
 */
#include "engine/scene/MemoryViewer.h"

#include "engine/scene/SceneBuffer.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>

namespace engine {

const tk::ClassInfo& MemoryViewer::staticClassInfo()
{
    using C = MemoryViewer;
    static const tk::ClassInfo info("TGLMemoryViewer", &NonVisualViewer::staticClassInfo(),
        {
            tk::property<C>("BufferCount", &C::bufferCount, &C::setBufferCount).defaultValue(1),
        },
        [](tk::Component* owner) { return new MemoryViewer(owner); });
    return info;
}

MemoryViewer::MemoryViewer(tk::Component* owner)
    : NonVisualViewer(owner)
{
}

void MemoryViewer::setBufferCount(int value)
{
    // Clamped before the comparison, so asking for 9 when 4 is stored keeps the context.
    value = std::clamp(value, 1, 4);
    if (value == m_bufferCount)
        return;
    m_bufferCount = value;
    buffer().destroyRc();
}

void MemoryViewer::instantiateRenderingContext()
{
    // An existing context also keeps its viewport; the size is read when a context is made.
    if (buffer().rcInstantiated())
        return;
    buffer().setViewPort(0, 0, width(), height());
    buffer().createRc(nullptr, true, m_bufferCount);
}

void MemoryViewer::render(BaseSceneObject* baseObject)
{
    instantiateRenderingContext();
    buffer().render(baseObject);
}

} // namespace engine
