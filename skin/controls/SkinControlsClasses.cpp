#include "skin/controls/SkinControlsClasses.h"

#include "skin/data/SkinDataClasses.h"
#ifdef _WIN32
#include "skin/controls/MenuButton.h"
#include "skin/controls/MenuSpeedButton.h"
#include "skin/controls/NumericEdit.h"
#include "skin/controls/ScrollBar.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinPaintPanel.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/Slider.h"
#include "skin/controls/SpeedButton.h"
#include "skin/controls/UpDown.h"
#endif
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinControlsClasses()
{
    static const bool registered = [] {
        registerSkinDataClasses();
#ifdef _WIN32
        tk::registerClasses({
            &MenuButton::staticClassInfo(),
            &MenuSpeedButton::staticClassInfo(),
            &NumericEdit::staticClassInfo(),
            &ScrollBar::staticClassInfo(),
            &Slider::staticClassInfo(),
            &SkinButton::staticClassInfo(),
            &SkinCheckRadioBox::staticClassInfo(),
            &SkinImagesMenu::staticClassInfo(),
            &SkinPaintPanel::staticClassInfo(),
            &SkinPanel::staticClassInfo(),
            &SkinPopupMenu::staticClassInfo(),
            &SkinStatusBar::staticClassInfo(),
            &SkinStdLabel::staticClassInfo(),
            &SpeedButton::staticClassInfo(),
            &UpDown::staticClassInfo(),
        });
#endif
        return true;
    }();
    (void)registered;
}

} // namespace skin
