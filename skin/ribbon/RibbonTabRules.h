#pragma once
// Which tab the ribbon selects when the user moves along its row or a tab hides: rules over
// the tabs' visibility only, free of windows. Every answer is an index into the list or -1.

#include <vector>

namespace skin::ribbonTabs {

int firstVisible(const std::vector<bool>& visible);
int lastVisible(const std::vector<bool>& visible);
// The first visible tab after `index` (from the first for -1), -1 when there is none.
int nextVisible(const std::vector<bool>& visible, int index);
// The nearest visible tab before `index`, -1 when there is none.
int priorVisible(const std::vector<bool>& visible, int index);
// The tab that takes the selection when the selected tab `hidden` hides: the first visible
// one after it, else the nearest visible one before it, else -1.
int afterHiding(const std::vector<bool>& visible, int hidden);
// `index` when it names a tab, else -1.
inline int checked(int index, int count) { return index >= 0 && index < count ? index : -1; }

} // namespace skin::ribbonTabs
