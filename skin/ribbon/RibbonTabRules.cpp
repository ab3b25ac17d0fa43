#include "skin/ribbon/RibbonTabRules.h"

#include <algorithm>

namespace skin::ribbonTabs {

namespace {
int tabCount(const std::vector<bool>& visible) { return int(visible.size()); }
} // namespace

int firstVisible(const std::vector<bool>& visible) { return nextVisible(visible, -1); }

int lastVisible(const std::vector<bool>& visible) { return priorVisible(visible, tabCount(visible)); }

int nextVisible(const std::vector<bool>& visible, int index)
{
    for (int i = index + 1; i >= 0 && i < tabCount(visible); ++i)
        if (visible[i])
            return i;
    return -1;
}

int priorVisible(const std::vector<bool>& visible, int index)
{
    for (int i = std::min(index, tabCount(visible)) - 1; i >= 0; --i)
        if (visible[i])
            return i;
    return -1;
}

int afterHiding(const std::vector<bool>& visible, int hidden)
{
    const int next = nextVisible(visible, hidden);
    return next >= 0 ? next : priorVisible(visible, hidden);
}

} // namespace skin::ribbonTabs
