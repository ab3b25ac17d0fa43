/*
 * Paints the button exactly as its base class SkinMenuButton does.
 */
#include "skin/ribbon/AppButton.h"

namespace skin {

void AppButton::paint() { SkinMenuButton::paint(); }

} // namespace skin
