/*
 * Gives windowed controls double-buffered painting: wmPaint raises m_fromWmPaint for the length of
 * the paint, and paintBuffered hands the kept bitmap to a render function and copies the result to
 * the canvas. An erase message is answered with 1 and draws nothing, unless a derived control
 * routes it to paintIntoEraseDc, which uses the flag to tell an erase inside WM_PAINT from one
 * that brings a DC of its own.
 */
#include "skin/controls/SkinControl.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/FlagScope.h"

namespace skin {

const tk::ClassInfo& SkinControl::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinControlClass), &tk::CustomControl::staticClassInfo(),
        linkProperties<SkinControl>());
    return info;
}

SkinControl::SkinControl(tk::Component* owner)
    : SkinLinkedControl(owner)
{
}

void SkinControl::paintBuffered(const std::function<void(Bitmap&)>& render)
{
    // The bitmap is resized only when the control's size has changed, so paints at one size share
    // it.
    if (m_buffer.width() != width() || m_buffer.height() != height())
        m_buffer.setSize(width(), height());
    // The rendering may run handlers that delete the control with its buffer.
    const tk::ComponentWatch<SkinControl> alive(this);
    render(m_buffer);
    if (alive)
        BitBlt(canvas().handle(), 0, 0, width(), height(), m_buffer.dc(), 0, 0, SRCCOPY);
}

void SkinControl::wndProc(tk::Message& message)
{
    if (message.msg == msg::ParentBackgroundChanged) {
        checkParentBackground();
        return;
    }
    tk::CustomControl::wndProc(message);
}

void SkinControl::wmPaint(tk::Message& message)
{
    // The paint runs handlers that may delete the control with its flag.
    const tk::FlagScope fromWmPaint(*this, m_fromWmPaint);
    tk::CustomControl::wmPaint(message);
}

void SkinControl::wmEraseBackground(tk::Message& message) { message.result = 1; }

void SkinControl::paintIntoEraseDc(tk::Message& message)
{
    if (!m_fromWmPaint && message.wParam && handleAllocated())
        paintWindow(reinterpret_cast<HDC>(message.wParam));
    message.result = 1;
}

} // namespace skin
