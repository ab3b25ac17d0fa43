#include "skin/graphics/ParentBackground.h"

#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Messages.h"
#include "toolkit/gui/WinControl.h"

namespace skin {

// The library's numbers stay clear of the toolkit's component and reflected messages.
static_assert(msg::QuerySkinSupport > tk::cm::Last && msg::PaintIntoDc > tk::cm::Last);
static_assert(msg::PaintIntoDc2 > tk::cm::Last && msg::PaintIntoDc2 < tk::cn::ReflectBase);

void notifyParentBackgroundChanged(tk::WinControl& parent)
{
    for (tk::Control* child : parent.controls()) {
        if (!dynamic_cast<ParentBackgroundReceiver*>(child))
            continue;
        auto* windowed = dynamic_cast<tk::WinControl*>(child);
        if (windowed && windowed->handleAllocated())
            SendMessageW(windowed->handle(), msg::ParentBackgroundChanged, 0, 0);
        else
            child->perform(msg::ParentBackgroundChanged);
    }
}

} // namespace skin
