/*
 * Publishes the mask as a property, turning it between the stored wide string and a narrow one;
 * nothing here holds input against it.
 */
#include "toolkit/gui/MaskEdit.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"

namespace tk {

const ClassInfo& CustomMaskEdit::staticClassInfo()
{
    static const ClassInfo info("TCustomMaskEdit", &CustomEdit::staticClassInfo(),
        {
            property<CustomMaskEdit>(
                "EditMask", [](const CustomMaskEdit& e) { return fromWide(e.editMask()); },
                [](CustomMaskEdit& e, std::string mask) { e.setEditMask(toWide(mask)); }),
        });
    return info;
}

const ClassInfo& MaskEdit::staticClassInfo()
{
    // The list of own properties is empty. This record has a function that creates the control,
    // which the base's record lacks.
    static const ClassInfo info("TMaskEdit", &CustomMaskEdit::staticClassInfo(), {},
        [](Component* owner) { return new MaskEdit(owner); });
    return info;
}

} // namespace tk
