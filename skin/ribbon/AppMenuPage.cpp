/*
 * Places an application-menu page inside its menu and paints what lies behind its controls. Both
 * jobs lean on the menu held in m_appMenu: setBounds replaces the requested rectangle with one
 * taken from the menu's page rectangle, and wmEraseBackground asks the menu to paint before
 * falling back to a plain fill. setAppMenu stores the menu without moving the page, so the new
 * menu's rectangle takes effect at the next setBounds call.
 */
#include "skin/ribbon/AppMenuPage.h"

#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>

namespace skin {

const tk::ClassInfo& AppMenuPage::staticClassInfo()
{
    using P = AppMenuPage;
    static const tk::ClassInfo info = [] {
        std::vector<std::shared_ptr<const tk::PropertyInfo>> properties {
            tk::property<P>("DefaultWidth", &P::defaultWidth, &P::setDefaultWidth).defaultValue(0),
            tk::componentProperty<P>("FirstActiveControl", &P::firstActiveControl, &P::setFirstActiveControl),
        };
        for (auto& property : scrollProperties(false))
            properties.push_back(std::move(property));
        return tk::ClassInfo(std::string(ribbonNames::appMenuPageClass), &tk::CustomControl::staticClassInfo(),
            std::move(properties), [](tk::Component* owner) { return new AppMenuPage(owner); });
    }();
    return info;
}

AppMenuPage::AppMenuPage(tk::Component* owner)
    : ScrollingPage(owner, PageAxis::Vertical, false)
{
    // The base class is named so that the starting size skips the placing done by setBounds below.
    tk::CustomControl::setBounds(0, 0, 150, 150);
}

AppMenuPage::~AppMenuPage() = default;

void AppMenuPage::setAppMenu(AppMenu* menu) { m_appMenu.reset(menu); }

void AppMenuPage::setDefaultWidth(int width)
{
    if (width == m_defaultWidth)
        return;
    // Stored before the call because setBounds reads it to choose the width.
    m_defaultWidth = width;
    setBounds(left(), top(), width, height());
}

void AppMenuPage::setFirstActiveControl(tk::WinControl* control) { m_firstActiveControl.reset(control); }

void AppMenuPage::setBounds(int left, int top, int width, int height)
{
    if (parent() && m_appMenu) {
        const tk::Rect area = m_appMenu->menuPageRect();
        const int areaWidth = area.width();
        if (width > areaWidth || m_defaultWidth == 0)
            width = areaWidth;
        else if (m_defaultWidth < 0 || m_defaultWidth <= areaWidth)
            width = m_defaultWidth;
        else
            width = areaWidth;
        // The floor comes last, so a default width of 40, a negative one or a menu too small for a
        // page still leaves at least 100 pixels.
        width = std::max(width, minExtent);
        height = std::max(area.height(), minExtent);
        left = area.left;
        top = area.top;
    }
    ScrollingPage::setBounds(left, top, width, height);
}

const SkinData* AppMenuPage::scrollButtonSkin() const
{
    return m_appMenu && m_appMenu->appMenuSkin() ? m_appMenu->skinData() : nullptr;
}

void AppMenuPage::wmEraseBackground(tk::Message& message)
{
    if (message.wParam == 0)
        return;
    // A nonzero result tells Windows that the background needs no further erasing.
    message.result = 1;
    const HDC dc = reinterpret_cast<HDC>(message.wParam);
    if (m_appMenu && m_appMenu->paintPageBackground(*this, dc))
        return;
    tk::Canvas canvas(dc);
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::Window);
    const RECT client = clientRect();
    canvas.fillRect({ 0, 0, int(client.right), int(client.bottom) });
}

} // namespace skin
