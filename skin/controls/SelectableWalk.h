#pragma once
// The walk to the next entry a list lets the user select, shared by the ribbon's tabs, the
// application menu, the popup menus' levels and the main menu bar: each gives its own test of
// an entry and its own rule for the list's end.

#include <functional>

namespace skin {

// What a walk does at the end of the list it walks towards.
enum class WalkWrap {
    // It stops there.
    None,
    // It starts again from the other end only when it sets out from the end itself (the last
    // entry forwards, the first backwards, or from outside the list).
    FromEnd,
    // It goes on round from the other end, back to the entry it set out from.
    Always,
};

// The first entry of the count after `from` (before it when walking backwards) that
// `selectable` accepts, -1 when none does. `from` may be -1 or count, before the first and after
// the last entry; backwards, a `from` past the end counts from the end. `selectable` is asked
// entry by entry in the walk's order until it accepts one, so that it may act on the entries
// passed.
int walkToSelectable(int count, int from, bool forward, WalkWrap wrap, const std::function<bool(int)>& selectable);

} // namespace skin
