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

// The same grid through the engine's indexed faces over the lattice's vertex numbers, which
// is what the sorting side gets: vertices welded by the caller.
void addIndexedGrid(engine::Connectivity& connectivity, int side)
{
    const auto index = [side](int i, int j) { return i * (side + 1) + j; };
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const int p0 = index(i, j), p1 = index(i + 1, j), p2 = index(i + 1, j + 1), p3 = index(i, j + 1);
            connectivity.addIndexedFace(p0, p1, p2);
            connectivity.addIndexedFace(p2, p3, p0);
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
    std::printf("%-10s %12s %12s %12s %9s %9s %9s\n", "triangles", "faces ns", "indexed ns", "sorting ns", "faces/s",
                "indexed/s", "edges");
    bool agree = true;
    // Per column the time per triangle of the smallest and of the largest mesh.
    double first[3] = {}, last[3] = {};
    for (const int side : {177, 354, 708}) {
        const std::size_t triangles = 2u * side * side;
        int edges = 0, indexedEdges = 0;
        std::size_t sortedEdges = 0;
        std::vector<std::uint64_t> keys;
        double faces = 1e300, indexed = 1e300, sorting = 1e300;
        // The three in turn, three rounds of best of three, so that all see the same load.
        for (int round = 0; round < 3; ++round) {
            faces = std::min(faces, bench::bestNanosecondsPerItem(
                [&] {
                    engine::Connectivity connectivity(true);
                    addGrid(connectivity, side);
                    edges = connectivity.edgeCount();
                },
                &edges, triangles, 3));
            indexed = std::min(indexed, bench::bestNanosecondsPerItem(
                [&] {
                    engine::Connectivity connectivity(false);
                    addIndexedGrid(connectivity, side);
                    indexedEdges = connectivity.edgeCount();
                },
                &indexedEdges, triangles, 3));
            sorting = std::min(sorting, bench::bestNanosecondsPerItem([&] { sortedEdges = pairEdgesBySorting(side, keys); },
                &sortedEdges, triangles, 3));
        }
        agree = agree && std::size_t(edges) == sortedEdges && std::size_t(indexedEdges) == sortedEdges;
        std::printf("%-10zu %12.1f %12.1f %12.1f %9.2f %9.2f %9d\n", triangles, faces, indexed, sorting, faces / sorting,
                    indexed / sorting, edges);
        if (first[0] == 0)
            first[0] = faces, first[1] = indexed, first[2] = sorting;
        last[0] = faces, last[1] = indexed, last[2] = sorting;
    }
    std::printf("%-10s %12.2f %12.2f %12.2f\n", "growth", last[0] / first[0], last[1] / first[1], last[2] / first[2]);
    std::printf("\nns per triangle. faces: addQuad with points (the engine welds equal points and computes\n"
                "face normals); indexed: addIndexedFace over vertex numbers welded beforehand; sorting:\n"
                "pairing the same edges by sorting their vertex keys. /s: time over the sorting time.\n"
                "growth: time per triangle of the largest mesh over that of the smallest.\n");
    return agree ? 0 : 1;
}
