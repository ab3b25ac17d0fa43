#pragma once
// The walk over the other members of a control's group: the controls of its own class beside
// it under its parent with the same group index. The calls a walk makes (a button brought up, a
// box unchecked) repaint and click, and their handlers may delete any member or the parent with
// all of them: the walk goes over watched members and ends once the control it started from
// went.

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/WinControl.h"

namespace skin {

// Calls `call` with each other member of `member`'s group still there, in the parent's order.
// False when `member` went meanwhile.
template <typename T, typename Call>
bool forEachOfGroup(T& member, Call call)
{
    tk::WinControl* parent = member.parent();
    if (!parent)
        return true;
    const int group = member.groupIndex();
    const tk::ComponentWatch<T> alive(&member);
    const tk::ComponentWatchList<tk::Control> others(parent->controls(), [&member, group](tk::Control* control) {
        const auto* other = dynamic_cast<T*>(control);
        return other && other != &member && other->groupIndex() == group;
    });
    for (size_t i = 0; i < others.size() && alive; ++i)
        if (auto* other = dynamic_cast<T*>(others[i]))
            call(*other);
    return static_cast<bool>(alive);
}

} // namespace skin
