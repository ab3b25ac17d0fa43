/*
 * Wraps the system's STATIC window class as a toolkit control. Alignment and border end up as
 * window styles in createParams(), so a changed value rebuilds the window through recreateWnd().
 */
#include "toolkit/gui/StaticText.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/GuiNames.h"

namespace tk {

const ClassInfo& StaticText::staticClassInfo()
{
    static const ClassInfo info("TStaticText", &WinControl::staticClassInfo(),
        {
            enumProperty<StaticText>("Alignment", &StaticText::alignment, &StaticText::setAlignment, guiNames().alignment)
                .defaultValue(0),
            enumProperty<StaticText>("BorderStyle", &StaticText::borderStyle, &StaticText::setBorderStyle,
                guiNames().staticBorder)
                .defaultValue(0),
        },
        [](Component* owner) { return new StaticText(owner); });
    return info;
}

StaticText::StaticText(Component* owner)
    : WinControl(owner)
{
    setParentColor(true);
    setBounds(0, 0, 65, 17);
}

void StaticText::setAlignment(Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    // Stays last: recreating the window runs handlers that may delete this control.
    recreateWnd();
}

void StaticText::setBorderStyle(StaticBorder border)
{
    if (border == m_border)
        return;
    m_border = border;
    recreateWnd();
}

void StaticText::createParams(CreateParams& params)
{
    WinControl::createParams(params);
    params.className = L"STATIC";
    params.systemClass = true;
    // Indexed by Alignment, so the order must stay Left, Right, Center: Center is 2 and picks
    // SS_CENTER.
    static constexpr DWORD alignments[] = { SS_LEFT, SS_RIGHT, SS_CENTER };
    // Without SS_NOTIFY a static window answers hit tests as transparent, and its mouse messages
    // go to the parent.
    params.style |= alignments[static_cast<int>(m_alignment)] | SS_NOTIFY;
    if (m_border == StaticBorder::Single)
        params.style |= WS_BORDER;
    else if (m_border == StaticBorder::Sunken)
        params.exStyle |= WS_EX_STATICEDGE;
}

} // namespace tk
