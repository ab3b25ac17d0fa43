#include "skin/controls/SkinControl.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/graphics/SkinData.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"

namespace skin {

const tk::ClassInfo& SkinControl::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinControlClass), &tk::CustomControl::staticClassInfo(),
        {
            tk::property<SkinControl>(
                "HintTitle", [](const SkinControl& c) { return tk::fromWide(c.hintTitle()); },
                [](SkinControl& c, std::string text) { c.setHintTitle(tk::toWide(text)); }),
            tk::property<SkinControl>("HintImageIndex", &SkinControl::hintImageIndex, &SkinControl::setHintImageIndex)
                .defaultValue(0),
            tk::componentProperty<SkinControl>("SkinData", &SkinControl::skinData, &SkinControl::setSkinData),
            tk::property<SkinControl>("SkinDataName", &SkinControl::skinDataName, &SkinControl::setSkinDataName),
            tk::eventProperty<SkinControl>("OnMouseEnter", &SkinControl::onMouseEnter),
            tk::eventProperty<SkinControl>("OnMouseLeave", &SkinControl::onMouseLeave),
        });
    return info;
}

SkinControl::SkinControl(tk::Component* owner)
    : tk::CustomControl(owner)
{
}

void SkinControl::setSkinData(SkinData* skinData)
{
    if (m_skinData)
        m_skinData->removeFreeNotification(this);
    m_skinData = skinData;
    if (!m_skinData)
        return;
    m_skinData->freeNotification(this);
    if (!m_skinData->empty() && !hasState(tk::ComponentState::Designing))
        changeSkinData();
}

void SkinControl::getSkinData()
{
    m_index = m_skinData && !m_skinData->empty() ? m_skinData->controlIndex(m_skinDataName) : -1;
}

void SkinControl::beforeChangeSkinData() { m_index = -1; }

void SkinControl::changeSkinData()
{
    getSkinData();
    repaint();
}

void SkinControl::paint()
{
    if (width() <= 0 || height() <= 0)
        return;
    getSkinData();
    paintBuffered([this](Bitmap& buffer) {
        if (m_index == -1)
            paintDefault(buffer);
        else
            paintSkinned(buffer);
    });
}

void SkinControl::paintBuffered(const std::function<void(Bitmap&)>& render)
{
    if (m_buffer.width() != width() || m_buffer.height() != height())
        m_buffer.setSize(width(), height());
    render(m_buffer);
    BitBlt(canvas().handle(), 0, 0, width(), height(), m_buffer.dc(), 0, 0, SRCCOPY);
}

void SkinControl::notification(tk::Component* component, tk::Operation operation)
{
    tk::CustomControl::notification(component, operation);
    if (operation == tk::Operation::Remove && component == m_skinData)
        m_skinData = nullptr;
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
    m_fromWmPaint = true;
    try {
        tk::CustomControl::wmPaint(message);
    } catch (...) {
        m_fromWmPaint = false;
        throw;
    }
    m_fromWmPaint = false;
}

void SkinControl::wmEraseBackground(tk::Message& message) { message.result = 1; }

void SkinControl::cmMouseEnter(tk::Message& message)
{
    tk::CustomControl::cmMouseEnter(message);
    if (!hasState(tk::ComponentState::Designing))
        onMouseEnter(this);
}

void SkinControl::cmMouseLeave(tk::Message& message)
{
    tk::CustomControl::cmMouseLeave(message);
    if (!hasState(tk::ComponentState::Designing))
        onMouseLeave(this);
}

} // namespace skin
