#pragma once
// Points a holder's reference to another component at a new one, moving the free
// notification along, so that the holder hears when the referenced component goes.

#include "toolkit/base/Component.h"

namespace tk {

// Answers false when the reference already pointed there.
template <typename T>
bool replaceReference(Component& holder, T*& reference, T* target)
{
    if (reference == target)
        return false;
    if (reference)
        reference->removeFreeNotification(&holder);
    reference = target;
    if (target)
        target->freeNotification(&holder);
    return true;
}

} // namespace tk
