#include "toolkit/graphics/GdiObject.h"

namespace tk {

GdiObject::~GdiObject()
{
    releaseHandle();
}

HGDIOBJ GdiObject::handle()
{
    if (!m_handle)
        m_handle = createHandle();
    return m_handle;
}

void GdiObject::releaseHandle()
{
    if (!m_handle)
        return;
    if (m_onRelease)
        m_onRelease();
    DeleteObject(m_handle); // harmless for the stock object of a clear brush

    m_handle = nullptr;
}

void GdiObject::changed()
{
    releaseHandle();
    if (onChange)
        onChange(*this);
}

} // namespace tk
