// Times building the edge connectivity of grid meshes of growing size. The cost per
// triangle should stay flat as the mesh grows (a search of the edge list would grow with
// it). Beside it: pairing the same edges by sorting their vertex keys, a lower bound for
// any method that has to find each edge's two faces.

#include "Timing.h"
#include "engine/core/Connectivity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// A side x side grid of quads, two triangles each.
void addGrid(engine::Connectivity& connectivity, int side)
{
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const float x = float(i), y = float(j);
            connectivity.addQuad({x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0});
        }
}

// The edges of the same grid, paired by sorting (vertex indices of a (side + 1)^2 lattice).
std::size_t pairEdgesBySorting(int side, std::vector<std::uint64_t>& keys)
{
    keys.clear();
    const auto index = [side](int i, int j) { return std::uint32_t(i * (side + 1) + j); };
    const auto add = [&keys](std::uint32_t v0, std::uint32_t v1) {
        keys.push_back((std::uint64_t(std::min(v0, v1)) << 32) | std::max(v0, v1));
    };
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const std::uint32_t p0 = index(i, j), p1 = index(i + 1, j), p2 = index(i + 1, j + 1), p3 = index(i, j + 1);
            add(p0, p1), add(p1, p2), add(p2, p0);
            add(p2, p3), add(p3, p0), add(p0, p2);
        }
    std::sort(keys.begin(), keys.end());
    return static_cast<std::size_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
}

} // namespace

int main()
{
    std::printf("%-12s %14s %14s %10s\n", "triangles", "build (ms)", "ns/triangle", "edges");
    for (const int side : {177, 354, 708}) {
        const std::size_t triangles = 2u * side * side;
        int edges = 0;
        const double perTriangle = bench::bestNanosecondsPerItem(
            [&] {
                engine::Connectivity connectivity(true);
                addGrid(connectivity, side);
                edges = connectivity.edgeCount();
            },
            &edges, triangles, 3);
        std::printf("%-12zu %14.1f %14.1f %10d\n", triangles, perTriangle * triangles * 1e-6, perTriangle, edges);
    }

    const int side = 708;
    const std::size_t triangles = 2u * side * side;
    std::vector<std::uint64_t> keys;
    std::size_t edges = 0;
    const double perTriangle = bench::bestNanosecondsPerItem([&] { edges = pairEdgesBySorting(side, keys); }, &edges,
        triangles, 3);
    std::printf("%-12zu %14.1f %14.1f %10zu  (edge pairing by sorting keys)\n", triangles,
        perTriangle * triangles * 1e-6, perTriangle, edges);
}
