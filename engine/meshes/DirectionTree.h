#pragma once
// A set of directions in a tree of boxes, asked whether some member lies farther than an
// angle from a given one. Boxes wholly within or wholly beyond the angle are settled at once,
// so that a question costs about the logarithm of the set's size for the sets that surfaces
// give (directions along a curve or spread over a patch), not the size itself.

#include "engine/core/math/Vector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class DirectionTree {
public:
    // Replaces the set; every direction is finite and not zero. The storage is kept for the
    // next set.
    void assign(const std::vector<Vector3f>& directions);

    // Whether a member other than the one at `own` has a cosine of `limit` or less with it.
    // Cosines are those of the members scaled to unit length, in double precision; a limit
    // that is not a number puts every other member beyond.
    bool anyBeyond(std::size_t own, double limit) const;

private:
    using Unit = std::array<double, 3>;

    struct Node {
        Unit low;
        Unit high;
        std::uint32_t begin;
        std::uint32_t end;
        // The second child follows the first's subtree; none for a leaf.
        std::int32_t second;
    };

    // The least and the most cosine that a member in the box can have with `d`.
    struct Range {
        double least;
        double most;
    };
    static Range cosineRange(const Unit& d, const Node& box);
    // Builds the node of the members at [begin, end) of m_order; gives its place.
    std::int32_t build(std::uint32_t begin, std::uint32_t end);
    static double dot(const Unit& a, const Unit& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

    std::vector<Unit> m_units;
    // The members' numbers, ordered so that each node's lie together.
    std::vector<std::uint32_t> m_order;
    std::vector<Node> m_nodes;
    mutable std::vector<std::int32_t> m_pending;
};

} // namespace engine
