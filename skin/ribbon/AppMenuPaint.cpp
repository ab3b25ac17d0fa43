#include "skin/ribbon/AppMenu.h"

namespace skin {

void AppMenu::paintDefaultLook(Bitmap&) {}

void AppMenu::paintSkinnedLook(Bitmap&) {}

bool AppMenu::paintPageBackground(AppMenuPage&, HDC) { return false; }

} // namespace skin
