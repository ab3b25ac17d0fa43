// Times building the edge connectivity of grid meshes of growing size. The cost per
// triangle should stay flat as the mesh grows (a search of the edge list would grow with
// it). Beside it: pairing the same edges by sorting their vertex keys, a lower bound for
// any method that has to find each edge's two faces.
//
// Both sides build their structures afresh in every run and free them at its end. Where that
// memory comes from decides much of the time on this kind of machine (a page touched for the
// first time costs about ten microseconds), so each mesh is timed twice, with the same
// allocator policy for both sides: cold, every large block mapped fresh from the system and
// returned at its end (as in a process's first build), and warm, every block taken from and
// given back to a heap that keeps its pages (as in a process that builds mesh after mesh).

#include "Timing.h"
#include "engine/core/Connectivity.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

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

// The lattice number of grid point (i, j), which is what the sorting side works on.
std::uint32_t latticeIndex(int side, int i, int j)
{
    return std::uint32_t(i * (side + 1) + j);
}

// The same grid through the engine's indexed faces over the lattice's vertex numbers, which
// is what the sorting side gets: vertices welded by the caller.
void addIndexedGrid(engine::Connectivity& connectivity, int side)
{
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const int p0 = int(latticeIndex(side, i, j)), p1 = int(latticeIndex(side, i + 1, j));
            const int p2 = int(latticeIndex(side, i + 1, j + 1)), p3 = int(latticeIndex(side, i, j + 1));
            connectivity.addIndexedFace(p0, p1, p2);
            connectivity.addIndexedFace(p2, p3, p0);
        }
}

std::uint64_t edgeKey(std::uint32_t v0, std::uint32_t v1)
{
    return (std::uint64_t(std::min(v0, v1)) << 32) | std::max(v0, v1);
}

// The distinct edges of the same grid, paired by sorting their keys, in a key list of its
// own per call.
std::vector<std::uint64_t> pairEdgesBySorting(int side)
{
    std::vector<std::uint64_t> keys;
    keys.reserve(6 * std::size_t(side) * std::size_t(side));
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const std::uint32_t p0 = latticeIndex(side, i, j), p1 = latticeIndex(side, i + 1, j);
            const std::uint32_t p2 = latticeIndex(side, i + 1, j + 1), p3 = latticeIndex(side, i, j + 1);
            for (const auto& [v0, v1] : {std::pair {p0, p1}, {p1, p2}, {p2, p0}, {p2, p3}, {p3, p0}, {p0, p2}})
                keys.push_back(edgeKey(v0, v1));
        }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// The engine's edges as sorted lattice keys, its vertices numbered back to the lattice by
// their position; an edge listed twice appears twice, so that the comparison sees it.
std::vector<std::uint64_t> latticeEdges(const engine::Connectivity& connectivity, int side)
{
    const engine::Vector3f* points = connectivity.vertices().list();
    const std::int32_t* ends = connectivity.edgeVertices().list();
    std::vector<std::uint64_t> keys;
    for (int edge = 0; edge < connectivity.edgeCount(); ++edge) {
        const engine::Vector3f& a = points[ends[2 * edge]];
        const engine::Vector3f& b = points[ends[2 * edge + 1]];
        keys.push_back(edgeKey(latticeIndex(side, int(a.x), int(a.y)), latticeIndex(side, int(b.x), int(b.y))));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Whether every edge has the faces a grid gives it: two inside, one on the border.
bool facesPaired(const engine::Connectivity& connectivity, int side)
{
    int open = 0;
    for (int edge = 0; edge < connectivity.edgeCount(); ++edge)
        open += connectivity.edgeFaces().list()[2 * edge + 1] < 0 ? 1 : 0;
    return open == 4 * side;
}

enum class Memory { Cold, Warm };

// The same policy for both sides: cold maps every block above 128 kB fresh and unmaps it when
// freed; warm keeps every page in the heap once it has been touched.
void useMemory(Memory memory)
{
    if (memory == Memory::Cold) {
        mallopt(M_MMAP_MAX, 65536);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    } else {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, -1);
    }
}

// Bytes of pages the process touched for the first time while `body` ran, per triangle: the
// part of the time that a fresh page's first write costs, which does not depend on the load.
template <class Body>
double freshBytesPerTriangle(Body&& body, std::size_t triangles)
{
    rusage before {}, after {};
    getrusage(RUSAGE_SELF, &before);
    body();
    getrusage(RUSAGE_SELF, &after);
    return double(after.ru_minflt - before.ru_minflt) * double(sysconf(_SC_PAGESIZE)) / double(triangles);
}

struct Row {
    double faces { 1e300 }, indexed { 1e300 }, sorting { 1e300 };
    double facesBytes { 0 }, indexedBytes { 0 }, sortingBytes { 0 };
    bool agree { true };
};

Row measure(int side)
{
    const std::size_t triangles = 2u * side * side;
    Row row;
    int edges = 0, indexedEdges = 0;
    std::size_t sortedEdges = 0;
    const auto buildWelded = [&] {
        engine::Connectivity connectivity(true);
        addGrid(connectivity, side);
        edges = connectivity.edgeCount();
    };
    const auto buildIndexed = [&] {
        engine::Connectivity connectivity(false);
        addIndexedGrid(connectivity, side);
        indexedEdges = connectivity.edgeCount();
    };
    const auto sortKeys = [&] { sortedEdges = pairEdgesBySorting(side).size(); };
    // The three in turn, three rounds of best of three, so that all see the same load.
    for (int round = 0; round < 3; ++round) {
        row.faces = std::min(row.faces, bench::bestNanosecondsPerItem(buildWelded, &edges, triangles, 3));
        row.indexed = std::min(row.indexed, bench::bestNanosecondsPerItem(buildIndexed, &indexedEdges, triangles, 3));
        row.sorting = std::min(row.sorting, bench::bestNanosecondsPerItem(sortKeys, &sortedEdges, triangles, 3));
    }
    row.facesBytes = freshBytesPerTriangle(buildWelded, triangles);
    row.indexedBytes = freshBytesPerTriangle(buildIndexed, triangles);
    row.sortingBytes = freshBytesPerTriangle(sortKeys, triangles);
    // The outputs, once more outside the timing: the same edges on all three, each with its
    // faces.
    const std::vector<std::uint64_t> sorted = pairEdgesBySorting(side);
    engine::Connectivity welded(true), indexed(false);
    addGrid(welded, side);
    addIndexedGrid(indexed, side);
    std::vector<std::uint64_t> indexedKeys(indexed.edgeVertices().count() / 2);
    for (std::size_t edge = 0; edge < indexedKeys.size(); ++edge)
        indexedKeys[edge] = edgeKey(std::uint32_t(indexed.edgeVertices().list()[2 * edge]),
            std::uint32_t(indexed.edgeVertices().list()[2 * edge + 1]));
    std::sort(indexedKeys.begin(), indexedKeys.end());
    row.agree = latticeEdges(welded, side) == sorted && indexedKeys == sorted && facesPaired(welded, side)
        && facesPaired(indexed, side) && sortedEdges == sorted.size();
    return row;
}

} // namespace

int main()
{
    std::printf("%-10s %-6s %12s %12s %12s %9s %9s %18s %s\n", "triangles", "memory", "faces ns", "indexed ns",
        "sorting ns", "faces/s", "indexed/s", "fresh B f/i/s", "same edges");
    bool agree = true;
    for (const Memory memory : {Memory::Cold, Memory::Warm}) {
        useMemory(memory);
        const char* name = memory == Memory::Cold ? "cold" : "warm";
        // Per column the time per triangle of the smallest and of the largest mesh.
        Row first, last;
        bool firstRow = true;
        for (const int side : {177, 354, 708}) {
            const Row row = measure(side);
            agree = agree && row.agree;
            std::printf("%-10zu %-6s %12.1f %12.1f %12.1f %9.2f %9.2f %6.1f %5.1f %5.1f %s\n", std::size_t(2) * side * side,
                name, row.faces, row.indexed, row.sorting, row.faces / row.sorting, row.indexed / row.sorting,
                row.facesBytes, row.indexedBytes, row.sortingBytes, row.agree ? "yes" : "NO");
            if (firstRow)
                first = row, firstRow = false;
            last = row;
        }
        std::printf("%-10s %-6s %12.2f %12.2f %12.2f\n", "growth", name, last.faces / first.faces,
            last.indexed / first.indexed, last.sorting / first.sorting);
    }
    std::printf("\nns per triangle, each side building its structures afresh in every run. faces: addQuad with\n"
                "points (the engine welds equal points, computes face normals, and keeps per edge its two\n"
                "faces); indexed: addIndexedFace over vertex numbers welded beforehand (edges and their\n"
                "faces); sorting: the same edges' vertex keys sorted and made unique (no faces, no\n"
                "normals). /s: time over the sorting time. growth: time per triangle of the largest mesh\n"
                "over that of the smallest. same edges: all three find the same edges, and the engine\n"
                "gives each inner edge two faces and each border edge one.\n"
                "memory: cold, blocks above 128 kB mapped fresh for every run; warm, pages kept and reused.\n"
                "fresh B f/i/s: bytes of pages touched for the first time per triangle by one run of faces,\n"
                "indexed and sorting; a first touch costs about 10 us a page here, more under load. The\n"
                "engine asks the system for the pages of its large lists and tables a stretch at a time\n"
                "(counted here too); the sorting side's key vector takes its pages by first writes.\n");
    return agree ? 0 : 1;
}
