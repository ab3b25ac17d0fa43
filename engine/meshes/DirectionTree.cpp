#include "engine/meshes/DirectionTree.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Members of a leaf, compared one by one.
constexpr std::uint32_t LeafSize = 8;
// A box is settled only when its bounds clear the limit by more than the rounding of a
// cosine, so that the members' own cosines decide every close case.
constexpr double Slack = 1e-9;

} // namespace

void DirectionTree::assign(const std::vector<Vector3f>& directions)
{
    m_units.resize(directions.size());
    m_order.resize(directions.size());
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const Vector3f& d = directions[i];
        const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        m_units[i] = { d.x / length, d.y / length, d.z / length };
        m_order[i] = static_cast<std::uint32_t>(i);
    }
    m_nodes.clear();
    if (!directions.empty())
        build(0, static_cast<std::uint32_t>(directions.size()));
}

std::int32_t DirectionTree::build(std::uint32_t begin, std::uint32_t end)
{
    const auto place = static_cast<std::int32_t>(m_nodes.size());
    Node node { m_units[m_order[begin]], m_units[m_order[begin]], begin, end, -1 };
    for (std::uint32_t i = begin + 1; i < end; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            const double value = m_units[m_order[i]][std::size_t(axis)];
            node.low[std::size_t(axis)] = std::min(node.low[std::size_t(axis)], value);
            node.high[std::size_t(axis)] = std::max(node.high[std::size_t(axis)], value);
        }
    m_nodes.push_back(node);
    if (end - begin <= LeafSize)
        return place;
    // Halves at the median of the widest extent; the depth stays near log2 of the size.
    std::size_t widest = 0;
    for (std::size_t axis = 1; axis < 3; ++axis)
        if (node.high[axis] - node.low[axis] > node.high[widest] - node.low[widest])
            widest = axis;
    const std::uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(m_order.begin() + begin, m_order.begin() + middle, m_order.begin() + end,
        [&](std::uint32_t a, std::uint32_t b) { return m_units[a][widest] < m_units[b][widest]; });
    build(begin, middle);
    const std::int32_t second = build(middle, end);
    m_nodes[std::size_t(place)].second = second;
    return place;
}

DirectionTree::Range DirectionTree::cosineRange(const Unit& d, const Node& box)
{
    Range range { 0, 0 };
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double a = d[axis] * box.low[axis];
        const double b = d[axis] * box.high[axis];
        range.least += std::min(a, b);
        range.most += std::max(a, b);
    }
    return range;
}

bool DirectionTree::anyBeyond(std::size_t own, double limit) const
{
    if (std::isnan(limit))
        return m_units.size() > 1;
    const Unit& d = m_units[own];
    m_pending.assign(1, 0);
    while (!m_pending.empty()) {
        const std::int32_t place = m_pending.back();
        m_pending.pop_back();
        const Node& node = m_nodes[std::size_t(place)];
        const Range range = cosineRange(d, node);
        if (range.least > limit + Slack)
            continue;
        // `own` has a cosine of about 1 with itself, which no limit exceeds: a box wholly
        // beyond holds other members only.
        if (range.most < limit - Slack)
            return true;
        if (node.second < 0) {
            for (std::uint32_t i = node.begin; i < node.end; ++i)
                if (m_order[i] != own && !(dot(d, m_units[m_order[i]]) > limit))
                    return true;
            continue;
        }
        // The child that reaches farther from `own` is looked at first.
        const std::int32_t first = place + 1;
        const bool firstFarther = cosineRange(d, m_nodes[std::size_t(first)]).least
            < cosineRange(d, m_nodes[std::size_t(node.second)]).least;
        m_pending.push_back(firstFarther ? node.second : first);
        m_pending.push_back(firstFarther ? first : node.second);
    }
    return false;
}

} // namespace engine
