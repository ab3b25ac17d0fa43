/*
 * Passes the class descriptions of the components that layouts can name to registerClasses in one
 * batch. Asking each class for its description through a function call builds it on demand, so the
 * order in which source files initialise their statics does not matter.
 */
#include "toolkit/gui/GuiClasses.h"

#include "toolkit/base/ClassRegistry.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/CustomControl.h"
#include "toolkit/gui/Dialogs.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GraphicControl.h"
#include "toolkit/gui/GroupBox.h"
#include "toolkit/gui/Image.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MaskEdit.h"
#include "toolkit/gui/Memo.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/Panel.h"
#include "toolkit/gui/PopupMenu.h"
#include "toolkit/gui/RadioGroup.h"
#include "toolkit/gui/SpeedButton.h"
#include "toolkit/gui/StaticText.h"
#include "toolkit/gui/Timer.h"

namespace tk {

void registerGuiClasses()
{
    // The initialiser of a local static runs on the first call only, even when threads race. If
    // registration throws, the static stays uninitialised and the next call tries again.
    static const bool registered = [] {
        registerClasses({
            &Form::staticClassInfo(),
            &MainMenu::staticClassInfo(),
            &PopupMenu::staticClassInfo(),
            &MenuItem::staticClassInfo(),
            &Timer::staticClassInfo(),
            &Panel::staticClassInfo(),
            &GroupBox::staticClassInfo(),
            &Label::staticClassInfo(),
            &StaticText::staticClassInfo(),
            &SpeedButton::staticClassInfo(),
            &Edit::staticClassInfo(),
            &MaskEdit::staticClassInfo(),
            &Memo::staticClassInfo(),
            &ComboBox::staticClassInfo(),
            &RadioGroup::staticClassInfo(),
            &PageControl::staticClassInfo(),
            &TabSheet::staticClassInfo(),
            &ImageListComponent::staticClassInfo(),
            &Image::staticClassInfo(),
            &SaveDialog::staticClassInfo(),
        });
        // The value carries no information; it only gives the static something to be initialised
        // with.
        return true;
    }();
    (void)registered;
}

} // namespace tk
