#pragma once
// The children a layout stores below a control that makes a part of its own (the ribbon's
// application button, the application menu's scroll bar): its base's children without that
// part, which a reader would otherwise add a second time beside the one the control makes.

#include "toolkit/base/Component.h"

#include <functional>

namespace skin {

inline std::function<void(tk::Component*)> withoutOwnPart(const tk::Component* part,
    const std::function<void(tk::Component*)>& proc)
{
    return [part, &proc](tk::Component* child) {
        if (child != part)
            proc(child);
    };
}

} // namespace skin
