/*
 * A page depends on its ribbon for its place, its scroll buttons' skin and its background. The
 * link is a watch that may be empty, so each method tests it and otherwise falls back to the
 * requested bounds, no skin or a plain face colour. In the other direction, a changed caption
 * makes the ribbon repaint, since the ribbon draws it on the tab.
 */
#include "skin/ribbon/RibbonPage.h"

#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/graphics/Canvas.h"

namespace skin {

const tk::ClassInfo& RibbonPage::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(ribbonNames::ribbonPageClass), &tk::CustomControl::staticClassInfo(),
        scrollProperties(true), [](tk::Component* owner) { return new RibbonPage(owner); });
    return info;
}

RibbonPage::RibbonPage(tk::Component* owner)
    : ScrollingPage(owner, PageAxis::Horizontal, true)
{
    setAnchors({ tk::Anchor::Left, tk::Anchor::Top, tk::Anchor::Right, tk::Anchor::Bottom });
    // Named with its class so that the override below is not run; 150 by 30 holds until the page
    // is placed.
    tk::CustomControl::setBounds(0, 0, 150, 30);
}

RibbonPage::~RibbonPage() = default;

void RibbonPage::setRibbon(Ribbon* ribbon) { m_ribbon.reset(ribbon); }

void RibbonPage::setBounds(int left, int top, int width, int height)
{
    if (parent() && m_ribbon) {
        const tk::Rect area = m_ribbon->pageRect();
        left = area.left;
        top = area.top;
        width = area.width();
        height = area.height();
    }
    ScrollingPage::setBounds(left, top, width, height);
}

const SkinData* RibbonPage::scrollButtonSkin() const
{
    const std::optional<RibbonSkin> skin = m_ribbon ? m_ribbon->ribbonSkin() : std::nullopt;
    return skin ? skin->store : nullptr;
}

bool RibbonPage::backgroundStretched() const
{
    const std::optional<RibbonSkin> skin = m_ribbon ? m_ribbon->ribbonSkin() : std::nullopt;
    return skin && skin->section.stretchEffect;
}

void RibbonPage::wmEraseBackground(tk::Message& message)
{
    // wParam carries the device context; without one the message's result is left alone.
    if (message.wParam == 0)
        return;
    if (m_ribbon && m_ribbon->paintPageBackground(*this, reinterpret_cast<HDC>(message.wParam))) {
        // A result of 1 tells Windows that the background is done, so it does not erase it again.
        message.result = 1;
        return;
    }
    tk::Canvas canvas(reinterpret_cast<HDC>(message.wParam));
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::BtnFace);
    const RECT client = clientRect();
    canvas.fillRect({ 0, 0, int(client.right), int(client.bottom) });
    message.result = 1;
}

void RibbonPage::cmTextChanged(tk::Message& message)
{
    tk::CustomControl::cmTextChanged(message);
    if (m_ribbon)
        m_ribbon->invalidate();
}

} // namespace skin
