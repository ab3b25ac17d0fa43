/*
 * Finds the tab to select by walking the visibility list forwards or backwards without wrapping at
 * its ends.
 */
#include "skin/ribbon/RibbonTabRules.h"

#include "skin/controls/SelectableWalk.h"

namespace skin::ribbonTabs {

namespace {
int tabCount(const std::vector<bool>& visible) { return int(visible.size()); }
} // namespace

// Starting at -1 makes index 0 the first candidate.
int firstVisible(const std::vector<bool>& visible) { return nextVisible(visible, -1); }

int lastVisible(const std::vector<bool>& visible) { return priorVisible(visible, tabCount(visible)); }

int nextVisible(const std::vector<bool>& visible, int index)
{
    return walkToSelectable(tabCount(visible), index, true, WalkWrap::None, [&](int i) { return bool(visible[i]); });
}

int priorVisible(const std::vector<bool>& visible, int index)
{
    return walkToSelectable(tabCount(visible), index, false, WalkWrap::None, [&](int i) { return bool(visible[i]); });
}

int afterHiding(const std::vector<bool>& visible, int hidden)
{
    // Later tabs win: with tabs 0 and 2 visible, hiding 1 gives 2; with only 0 visible, the
    // forward walk gives -1 and the backward one 0.
    const int next = nextVisible(visible, hidden);
    return next >= 0 ? next : priorVisible(visible, hidden);
}

} // namespace skin::ribbonTabs
