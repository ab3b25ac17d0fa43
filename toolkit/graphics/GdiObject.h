#pragma once

#include <functional>

#include <windows.h>

namespace tk {

// A GDI object (pen, brush, font) described by properties and created on first use. A
// property change frees the handle, after telling the canvas that has it selected to let go.
class GdiObject {
public:
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    virtual ~GdiObject();

    HGDIOBJ handle();

    std::function<void(GdiObject&)> onChange;

protected:
    GdiObject() = default;
    virtual HGDIOBJ createHandle() const = 0;
    void changed();

private:
    friend class Canvas;
    void releaseHandle();

    HGDIOBJ m_handle = nullptr;
    std::function<void()> m_onRelease; // set by the canvas that selects this object
};

} // namespace tk
