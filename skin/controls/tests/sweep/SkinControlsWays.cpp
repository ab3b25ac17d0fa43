/*
 * Registers the ways of the skinned controls group by group, and builds a class's own list from
 * its parent class's.
 */
#include "SkinSweep.h"

#include "SweepMenus.h"

#include <algorithm>

namespace skin::sweep {

namespace {

// The parent's ways are copied as they stand at the call, so they must be registered before;
// without a parent or an entry the list is empty.
std::vector<Way> baseWays(const Sweep& sweep, const tk::ClassInfo& info, const std::string& event)
{
    const std::vector<Way>* ways = info.parent() ? sweep.waysFor(*info.parent(), event) : nullptr;
    return ways ? *ways : std::vector<Way> {};
}

} // namespace

void ownWays(Sweep& sweep, const tk::ClassInfo& info, const std::string& event, const std::vector<std::string>& dropped,
    std::vector<Way> more)
{
    std::vector<Way> ways = baseWays(sweep, info, event);
    // Only inherited ways are dropped: a name matching none is ignored, and more is added
    // unfiltered.
    std::erase_if(ways, [&](const Way& way) { return std::find(dropped.begin(), dropped.end(), way.name) != dropped.end(); });
    ways.insert(ways.end(), more.begin(), more.end());
    sweep.addWays(info.name(), event, std::move(ways));
}

void addSkinControlsWays(Sweep& sweep)
{
    sweepMenus();
    addSkinPlacements(sweep);
    addSkinFocusWays(sweep);
    addValueControlWays(sweep);
    // The code-assigned events first: the menu buttons' ways take those of their bases.
    addSkinCodeEvents(sweep);
    addButtonAndMenuWays(sweep);
    // The framed edit's inherited OnEnter and OnResize ways are in already, from the focus ways.
    addPanelEditAndStoreWays(sweep);
}

} // namespace skin::sweep
