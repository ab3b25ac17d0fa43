#pragma once
// The skinned menus as the sweep shows them. The form library draws them, above this library,
// through the menus seam (SkinMenusSeam.h); the sweep stands in for it there as that library
// does towards this one. A popup menu shows (the request is kept) and closes when a case says,
// as a click elsewhere closes it: the control it was shown for hears msg::CloseSkinMenu, then
// the menu's close handler runs. An images menu's grid opens (the menu's setPopup) and closes
// with or without a choice (the menu's closePopup).

#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinMenusSeam.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/WinControl.h"

namespace skin::sweep {

class SweepMenus : public SkinMenus {
public:
    bool popupMenu(SkinPopupRequest& request) override;
    bool popupImagesMenu(SkinImagesMenu& menu, const tk::Rect& screen) override;

    bool popupOpen() const { return m_popupOpen; }
    // Closes the open popup menu as a click elsewhere does.
    void closePopupMenu();
    // Closes the open grid of an images menu, taking the entry `choice` (none when -1).
    void closeImagesMenu(int choice);

private:
    bool m_popupOpen { false };
    tk::ComponentWatch<tk::WinControl> m_popupControl;
    tk::NotifyEvent m_onMenuClose;
    tk::ComponentWatch<SkinImagesMenu> m_imagesMenu;
};

// The sweep's menus, installed on first use.
SweepMenus& sweepMenus();

} // namespace skin::sweep
