/*
 * Checks a set of enum values stored as bits, where the value of each enumerator is the number of
 * its bit. Building, changing and combining sets are compared by members or by the raw bits, and
 * visiting is checked for order.
 */
#include "toolkit/base/FlagSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Edge { Left, Top, Right, Bottom };
using Edges = tk::FlagSet<Edge>;

TEST(FlagSet, MembersAreBitsNumberedByTheirValues)
{
    constexpr Edges leftTop { Edge::Left, Edge::Top };
    // Left is 0 and Top is 1, so the bits are 1 + 2 = 3; likewise 12 below is 4 + 8, Right and
    // Bottom.
    static_assert(leftTop.bits() == 3);
    EXPECT_TRUE(leftTop.contains(Edge::Top));
    EXPECT_FALSE(leftTop.contains(Edge::Right));
    EXPECT_EQ(Edges::fromBits(12), (Edges { Edge::Right, Edge::Bottom }));
    EXPECT_TRUE(Edges {}.empty());

    Edges edges = Edge::Right;
    edges.insert(Edge::Left);
    edges.erase(Edge::Right);
    EXPECT_EQ(edges, Edges(Edge::Left));
    edges.clear();
    EXPECT_TRUE(edges.empty());
}

TEST(FlagSet, UnionIntersectionAndDifference)
{
    const Edges leftTop { Edge::Left, Edge::Top };
    EXPECT_EQ(leftTop | Edge::Bottom, (Edges { Edge::Left, Edge::Top, Edge::Bottom }));
    EXPECT_EQ((leftTop & Edges { Edge::Top, Edge::Right }), Edges(Edge::Top));
    EXPECT_EQ(leftTop - Edge::Left, Edges(Edge::Top));
    // Removing a member that isn't in the set changes nothing.
    EXPECT_EQ(leftTop - Edge::Right, leftTop);
    Edges all = leftTop;
    all |= Edges { Edge::Right, Edge::Bottom };
    EXPECT_EQ(all.bits(), 15u);
}

TEST(FlagSet, VisitsMembersInOrderOfTheirValues)
{
    std::vector<Edge> visited;
    Edges { Edge::Bottom, Edge::Left, Edge::Right }.forEach([&](Edge edge) { visited.push_back(edge); });
    EXPECT_EQ(visited, (std::vector<Edge> { Edge::Left, Edge::Right, Edge::Bottom }));
}

} // namespace
