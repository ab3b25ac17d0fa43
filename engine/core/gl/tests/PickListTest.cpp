/*
 * Checks the order in which a pick list keeps its hits: sorted in after each hit, appended during
 * a filling and sorted at its end, or left in arrival order. The sort type is shared by all lists
 * and set by constructing one, so each test starts by building a list with the order it needs.
 * Lookups by object and by index are checked on the sorted lists.
 */
#include "engine/core/gl/PickList.h"

#include "engine/core/objects/UpdatableComponent.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<float> nearDepths(const PickList& list)
{
    // Depths come back in the list's current order, so comparing them checks the sorting itself.
    std::vector<float> depths;
    for (int i = 0; i < list.count(); ++i)
        depths.push_back(list.nearDepth(i));
    return depths;
}

TEST(PickListTest, KeepsTheSharedOrderAfterEveryHit)
{
    PickList list(PickSortType::MinDepth);
    for (const float depth : {0.5f, 0.25f, 0.75f, 0.1f}) {
        list.addHit(nullptr, {}, depth, 1);
        std::vector<float> depths = nearDepths(list);
        EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end()));
    }
    EXPECT_EQ(nearDepths(list), (std::vector<float> {0.1f, 0.25f, 0.5f, 0.75f}));

    // A new list in GL's order switches sorting off for every list.
    const PickList unsorted(PickSortType::Default);
    EXPECT_EQ(PickList::sortType(), PickSortType::Default);
    list.addHit(nullptr, {}, 0.0f, 1);
    // The smallest depth so far lands at index 4, behind the four sorted hits, because the list
    // now appends.
    EXPECT_EQ(list.nearDepth(4), 0.0f);
}

TEST(PickListTest, AFillingAppendsAndSortsOnceAtItsEnd)
{
    PickList list(PickSortType::MinDepth);
    {
        // The inner scope matters: the sort happens when the filling is destroyed, so the check
        // inside still sees arrival order.
        PickList::Filling filling(list);
        for (const float depth : {0.5f, 0.25f, 0.75f, 0.1f})
            list.addHit(nullptr, {}, depth, 1);
        EXPECT_EQ(nearDepths(list), (std::vector<float> {0.5f, 0.25f, 0.75f, 0.1f}));
    }
    EXPECT_EQ(nearDepths(list), (std::vector<float> {0.1f, 0.25f, 0.5f, 0.75f}));
    // Outside a filling every hit is sorted in again.
    list.addHit(nullptr, {}, 0.3f, 1);
    EXPECT_EQ(nearDepths(list), (std::vector<float> {0.1f, 0.25f, 0.3f, 0.5f, 0.75f}));
}

TEST(PickListTest, SortsByNameIgnoringCaseOrByFarthestDepth)
{
    UpdatableComponent beta;
    beta.setName("beta");
    UpdatableComponent alpha;
    alpha.setName("ALPHA");
    UpdatableComponent gamma;
    gamma.setName("Gamma");

    // Ignoring case gives ALPHA, beta, Gamma. A plain character comparison would put Gamma before
    // beta, since capitals come first in ASCII.
    PickList byName(PickSortType::Name);
    byName.addHit(&gamma, {}, 0, 0.2f);
    byName.addHit(&beta, {1, 2}, 0, 0.9f);
    byName.addHit(&alpha, {}, 0, 0.5f);
    EXPECT_EQ(byName.hit(0), &alpha);
    EXPECT_EQ(byName.hit(1), &beta);
    EXPECT_EQ(byName.subObjects(1), (std::vector<std::int32_t> {1, 2}));
    EXPECT_EQ(byName.findObject(&gamma), 2);
    EXPECT_EQ(byName.findObject(nullptr), -1);

    // This switches the shared order to far depth. Smaller far depths come first, so gamma at 0.2
    // precedes beta at 0.9.
    PickList byFarDepth(PickSortType::MaxDepth);
    byFarDepth.addHit(&beta, {}, 0, 0.9f);
    byFarDepth.addHit(&gamma, {}, 0, 0.2f);
    EXPECT_EQ(byFarDepth.hit(0), &gamma);
    EXPECT_EQ(byFarDepth.farDepth(1), 0.9f);
    EXPECT_EQ(byFarDepth.findObject(&alpha), -1);
    // Two hits give the valid indices 0 and 1, so 2 throws, whereas a failed object search returns
    // -1.
    EXPECT_THROW(byFarDepth.record(2), tk::ListError);
}

} // namespace
} // namespace engine
