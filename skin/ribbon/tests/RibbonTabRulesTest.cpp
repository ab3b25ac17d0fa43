#include "skin/ribbon/RibbonTabRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace skin::ribbonTabs;

// 'x' a visible tab, '.' a hidden one.
struct RuleCase {
    std::string visible;
    int from;
    int next, prior, afterHide;
};

class RibbonTabRules : public testing::TestWithParam<RuleCase> {};

TEST_P(RibbonTabRules, MoveAlongVisibleTabsOnly)
{
    const RuleCase& c = GetParam();
    std::vector<bool> tabs;
    for (char tab : c.visible)
        tabs.push_back(tab == 'x');
    EXPECT_EQ(nextVisible(tabs, c.from), c.next);
    EXPECT_EQ(priorVisible(tabs, c.from), c.prior);
    EXPECT_EQ(afterHiding(tabs, c.from), c.afterHide);
}

INSTANTIATE_TEST_SUITE_P(Cases, RibbonTabRules,
    testing::Values(
        // The hidden tab's right neighbour wins, then the nearest one to its left.
        RuleCase { "xxx", 1, 2, 0, 2 },
        RuleCase { "xx.", 1, -1, 0, 0 },
        RuleCase { ".x.x", 1, 3, -1, 3 },
        // No tab visible: nothing to move to.
        RuleCase { "..", 0, -1, -1, -1 },
        RuleCase { "", 0, -1, -1, -1 },
        // Indices outside the list.
        RuleCase { "xx", 5, -1, 1, 1 },
        RuleCase { "xx", -1, 0, -1, 0 }));

TEST(RibbonTabEnds, FirstAndLastVisible)
{
    const std::vector<bool> tabs { false, true, true, false };
    EXPECT_EQ(firstVisible(tabs), 1);
    EXPECT_EQ(lastVisible(tabs), 2);
    EXPECT_EQ(firstVisible({}), -1);
    EXPECT_EQ(checked(3, 3), -1);
    EXPECT_EQ(checked(-2, 3), -1);
    EXPECT_EQ(checked(2, 3), 2);
}

} // namespace
