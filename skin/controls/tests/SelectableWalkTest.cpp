#include "skin/controls/SelectableWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skin::WalkWrap;
using skin::walkToSelectable;

// A list given as its entries' selectability ("1" selectable, "0" not).
int walk(const std::string& list, int from, bool forward, WalkWrap wrap)
{
    return walkToSelectable(int(list.size()), from, forward, wrap, [&](int i) { return list[std::size_t(i)] == '1'; });
}

// Each caller's rule at the list's ends, row by row: the ribbon's tabs and the application
// menu stop there, a popup menu level starts again from the other end only when it sets out
// from the end, the main menu bar always goes round.
TEST(SelectableWalk, EachCallersRuleAtTheEnds)
{
    struct Row {
        const char* what;
        std::string list;
        int from;
        bool forward;
        WalkWrap wrap;
        int expected;
    };
    const std::vector<Row> rows {
        { "tabs: the next visible tab skips hidden ones", "1011", 0, true, WalkWrap::None, 2 },
        { "tabs: from no tab, the first visible one", "0011", -1, true, WalkWrap::None, 2 },
        { "tabs: nothing after the last", "1101", 3, true, WalkWrap::None, -1 },
        { "tabs: nothing before a start below -1", "1111", -3, true, WalkWrap::None, -1 },
        { "tabs: the prior visible tab skips hidden ones", "1011", 2, false, WalkWrap::None, 0 },
        { "tabs: from past the end, the last visible one", "1010", 9, false, WalkWrap::None, 2 },
        { "tabs: nothing before the first", "1111", 0, false, WalkWrap::None, -1 },
        { "application menu: the first item", "0101", -1, true, WalkWrap::None, 1 },
        { "application menu: the last item", "0101", 4, false, WalkWrap::None, 3 },
        { "application menu: the next stops at the end", "1100", 1, true, WalkWrap::None, -1 },
        { "popup: from the last on to the first", "0101", 3, true, WalkWrap::FromEnd, 1 },
        { "popup: from the middle no further than the end", "1010", 2, true, WalkWrap::FromEnd, -1 },
        { "popup: from no item, the first", "0110", -1, true, WalkWrap::FromEnd, 1 },
        { "popup: back from the first on to the last", "1010", 0, false, WalkWrap::FromEnd, 2 },
        { "popup: back from no item, the last", "1010", -1, false, WalkWrap::FromEnd, 2 },
        { "popup: back from the middle no further than the start", "0011", 2, false, WalkWrap::FromEnd, -1 },
        { "menu bar: from the last round to the first", "01101", 4, true, WalkWrap::Always, 1 },
        { "menu bar: back from the first round to the last", "01101", 1, false, WalkWrap::Always, 4 },
        { "menu bar: the next after the middle", "01101", 2, true, WalkWrap::Always, 4 },
        { "menu bar: a lone item comes back to itself", "001", 2, true, WalkWrap::Always, 2 },
        { "menu bar: no item at all", "000", 1, true, WalkWrap::Always, -1 },
        { "an empty list", "", -1, true, WalkWrap::Always, -1 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(walk(row.list, row.from, row.forward, row.wrap), row.expected) << row.what;
}

// The entries are asked in the walk's order, each once, up to the one taken: the popup levels
// scroll as the walk passes their shown ends.
TEST(SelectableWalk, AsksTheEntriesInTheWalksOrderUpToTheOneTaken)
{
    struct Row {
        int from;
        bool forward;
        WalkWrap wrap;
        std::vector<int> asked;
    };
    const std::string list = "00100";
    for (const Row& row : std::vector<Row> {
             { 3, true, WalkWrap::FromEnd, { 4 } },
             { 4, true, WalkWrap::FromEnd, { 0, 1, 2 } },
             { 3, true, WalkWrap::Always, { 4, 0, 1, 2 } },
             { 1, false, WalkWrap::Always, { 0, 4, 3, 2 } },
             { 2, true, WalkWrap::Always, { 3, 4, 0, 1, 2 } },
         }) {
        std::vector<int> asked;
        walkToSelectable(int(list.size()), row.from, row.forward, row.wrap, [&](int i) {
            asked.push_back(i);
            return list[std::size_t(i)] == '1';
        });
        EXPECT_EQ(asked, row.asked) << "from " << row.from << (row.forward ? " forwards" : " backwards");
    }
}

} // namespace
