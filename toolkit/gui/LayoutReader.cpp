#include "toolkit/gui/LayoutReader.h"

#include "toolkit/base/Reader.h"
#include "toolkit/gui/GuiNames.h"

namespace tk {

void readLayout(Stream& stream, Component& root)
{
    registerGuiClasses();
    Reader reader(stream);
    reader.readRootComponent(&root);
}

} // namespace tk
