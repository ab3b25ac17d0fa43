#include "toolkit/gui/LayoutReader.h"

#include "toolkit/base/ObjectText.h"
#include "toolkit/gui/GuiNames.h"

namespace tk {

void readLayout(Stream& stream, Component& root)
{
    registerGuiClasses();
    readComponentStream(stream, &root);
}

} // namespace tk
