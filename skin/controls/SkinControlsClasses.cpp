/*
 * Registers the skinned control classes once per run through the initializer of a function-local
 * static: the first call runs the lambda, and later calls find the static set and do nothing. The
 * skin data classes are registered on every platform and go first; the controls follow on Windows.
 */
#include "skin/controls/SkinControlsClasses.h"

#include "skin/data/SkinDataClasses.h"
#ifdef _WIN32
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinMenuButton.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinNumericEdit.h"
#include "skin/controls/SkinPaintPanel.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinUpDown.h"
#endif
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinControlsClasses()
{
    // The language runs this initializer once even when two threads arrive together: the second
    // waits for the first. The returned true merely gives the static a value to hold.
    static const bool registered = [] {
        registerSkinDataClasses();
#ifdef _WIN32
        tk::registerClasses({
            &SkinMenuButton::staticClassInfo(),
            &SkinMenuSpeedButton::staticClassInfo(),
            &SkinNumericEdit::staticClassInfo(),
            &SkinScrollBar::staticClassInfo(),
            &SkinSlider::staticClassInfo(),
            &SkinButton::staticClassInfo(),
            &SkinCheckRadioBox::staticClassInfo(),
            &SkinCustomEdit::staticClassInfo(),
            &SkinImagesMenu::staticClassInfo(),
            &SkinPaintPanel::staticClassInfo(),
            &SkinPanel::staticClassInfo(),
            &SkinPopupMenu::staticClassInfo(),
            &SkinStatusBar::staticClassInfo(),
            &SkinStdLabel::staticClassInfo(),
            &SkinSpeedButton::staticClassInfo(),
            &SkinUpDown::staticClassInfo(),
        });
#endif
        return true;
    }();
    (void)registered;
}

} // namespace skin
