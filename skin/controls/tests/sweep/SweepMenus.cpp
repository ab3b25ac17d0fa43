#include "SweepMenus.h"

#include "skin/graphics/SkinMessages.h"

#include <memory>

namespace skin::sweep {

namespace {

// An open grid: it has no window, so there is nothing to give back when it goes.
class SweepGrid : public ImagesMenuPopup {
public:
    void dispose(std::unique_ptr<ImagesMenuPopup>) override {}
};

} // namespace

bool SweepMenus::popupMenu(SkinPopupRequest& request)
{
    if (request.needsSkin && !request.skinData)
        return false;
    // A menu shown closes the one open, as the form library's does.
    if (m_popupOpen)
        closePopupMenu();
    m_popupOpen = true;
    m_popupControl.reset(request.control);
    m_onMenuClose = request.onMenuClose;
    request.taken = true;
    return true;
}

void SweepMenus::closePopupMenu()
{
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    tk::WinControl* control = m_popupControl.get();
    m_popupControl.reset(nullptr);
    const tk::NotifyEvent handler = m_onMenuClose;
    m_onMenuClose.clear();
    // As the form library's menu tells it: through the window, or straight to a control without one.
    if (control && control->handleAllocated())
        SendMessageW(control->handle(), msg::CloseSkinMenu, 0, 0);
    else if (control)
        control->perform(msg::CloseSkinMenu);
    handler(nullptr);
}

bool SweepMenus::popupImagesMenu(SkinImagesMenu& menu, const tk::Rect&)
{
    menu.setPopup(std::make_unique<SweepGrid>());
    m_imagesMenu.reset(&menu);
    return true;
}

void SweepMenus::closeImagesMenu(int choice)
{
    SkinImagesMenu* menu = m_imagesMenu.get();
    m_imagesMenu.reset(nullptr);
    if (!menu || !menu->isOpen())
        return;
    if (choice >= 0)
        menu->itemIndex = choice;
    menu->closePopup(choice >= 0);
}

SweepMenus& sweepMenus()
{
    static SweepMenus* const menus = [] {
        auto installed = std::make_unique<SweepMenus>();
        SweepMenus* kept = installed.get();
        setSkinMenus(std::move(installed));
        return kept;
    }();
    return *menus;
}

} // namespace skin::sweep
