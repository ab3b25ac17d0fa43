#include "skin/controls/SkinPressControl.h"

#include "skin/controls/SectionWatch.h"
#include "skin/graphics/EffectBitmap.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Messages.h"
#include "toolkit/gui/ShortCut.h"

namespace skin {

SkinPressControl::SkinPressControl(tk::Component* owner)
    : SkinCustomControl(owner)
{
    for (tk::ControlStyle style : { tk::ControlStyle::CaptureMouse, tk::ControlStyle::Opaque })
        setStyle(style, true);
    // Clicks come from the control's own press logic, never from the toolkit's.
    setStyle(tk::ControlStyle::ClickEvents, false);
}

void SkinPressControl::setCanFocused(bool canFocused)
{
    m_canFocused = canFocused;
    setTabStop(canFocused);
}

bool SkinPressControl::isFocused() { return m_canFocused && handleAllocated() && GetFocus() == handle(); }

void SkinPressControl::morphOrRepaint()
{
    if (morphingApplies() && m_index != -1)
        startMorph();
    else
        repaint();
}

void SkinPressControl::startMorph()
{
    if (!m_morphTimer.running())
        m_morphTimer.start(morphInterval);
}

void SkinPressControl::morphTick()
{
    getSkinData();
    const bool active = morphActive();
    if (m_index == -1 || !morphingApplies()) {
        m_morphKf = active ? 1 : 0;
        stopMorph();
        return;
    }
    const MorphTick tick = skin::morphTick(m_morphKf, active);
    m_morphKf = tick.factor;
    if (tick.stop)
        stopMorph();
    repaint();
}

void SkinPressControl::drawMorph(Bitmap& target, const std::function<void(Bitmap&, bool active)>& render, MorphKind kind)
{
    Bitmap normal;
    Bitmap active;
    normal.setSize(width(), height());
    active.setSize(width(), height());
    // Each look's paint handler may delete the control or its store.
    const SectionWatch section(*this, skinData());
    render(normal, false);
    if (!section.intact())
        return;
    render(active, true);
    if (!section.intact())
        return;
    const std::unique_ptr<EffectBitmap> from = EffectBitmap::fromBitmap(normal.handle());
    const std::unique_ptr<EffectBitmap> to = EffectBitmap::fromBitmap(active.handle());
    morphImages(*from, *to, m_morphKf, kind);
    from->draw(target.dc(), 0, 0);
}

void SkinPressControl::wndProc(tk::Message& message)
{
    if (m_canFocused) {
        if ((message.msg == WM_LBUTTONDOWN || message.msg == WM_LBUTTONDBLCLK)
            && !hasState(tk::ComponentState::Designing) && !isFocused()) {
            // The press takes the focus first; command notifications sent meanwhile are not
            // the control's, and a press whose focus was refused is dropped.
            // OnEnter may delete the control, which then takes no press.
            const tk::ComponentWatch<SkinPressControl> alive(this);
            m_clicksDisabled = true;
            setFocus();
            if (!alive)
                return;
            m_clicksDisabled = false;
            if (!isFocused())
                return;
        } else if (message.msg == tk::cn::Command && m_clicksDisabled) {
            return;
        }
    }
    SkinCustomControl::wndProc(message);
}

void SkinPressControl::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // A second press soon after the first comes as a double click, which the toolkit does not
    // capture: the control holds the mouse itself so that the release comes back to it.
    if (button == tk::MouseButton::Left && enabled() && handleAllocated())
        SetCapture(handle());
    SkinCustomControl::mouseDown(button, shift, x, y);
}

void SkinPressControl::cmDialogChar(tk::Message& message)
{
    if (tk::isAccel(static_cast<wchar_t>(message.wParam), text()) && canFocus() && m_canFocused) {
        // OnEnter may delete the control: the key is taken all the same.
        const tk::ComponentWatch<SkinPressControl> alive(this);
        message.result = 1;
        setFocus();
        if (alive)
            accelerated();
        return;
    }
    SkinCustomControl::cmDialogChar(message);
}

void SkinPressControl::cmTextChanged(tk::Message& message)
{
    SkinCustomControl::cmTextChanged(message);
    repaint();
}

void SkinPressControl::cmEnabledChanged(tk::Message& message)
{
    // Disabling the focused control moves the focus away, and OnExit may delete it.
    const tk::ComponentWatch<SkinPressControl> alive(this);
    SkinCustomControl::cmEnabledChanged(message);
    if (!alive)
        return;
    if (morphingApplies()) {
        stopMorph();
        m_morphKf = 0;
    }
    m_mouseIn = false;
    repaint();
}

} // namespace skin
