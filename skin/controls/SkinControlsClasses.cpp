#include "skin/controls/SkinControlsClasses.h"

#include "skin/graphics/SkinGraphicsClasses.h"
#ifdef _WIN32
#include "skin/controls/NumericEdit.h"
#include "skin/controls/ScrollBar.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/Slider.h"
#include "skin/controls/UpDown.h"
#endif
#include "toolkit/base/ClassRegistry.h"

namespace skin {

void registerSkinControlsClasses()
{
    static const bool registered = [] {
        registerSkinGraphicsClasses();
#ifdef _WIN32
        tk::registerClasses({
            &NumericEdit::staticClassInfo(),
            &ScrollBar::staticClassInfo(),
            &Slider::staticClassInfo(),
            &SkinButton::staticClassInfo(),
            &SkinCheckRadioBox::staticClassInfo(),
            &SkinStdLabel::staticClassInfo(),
            &UpDown::staticClassInfo(),
        });
#endif
        return true;
    }();
    (void)registered;
}

} // namespace skin
