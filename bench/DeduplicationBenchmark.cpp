// Times merging the equal vertices of a triangle soup of about a million vertices into an
// index list, beside meshoptimizer's vertex remap, which does the same job. Both must find
// the same number of distinct vertices.

#include "Timing.h"
#include "engine/meshes/MeshIndexUtils.h"

#include <meshoptimizer.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The triangles of a side x side grid of quads on a wavy surface, three vertices each, so
// that every inner lattice point occurs six times.
std::unique_ptr<engine::AffineVectorList> gridSoup(int side)
{
    auto soup = std::make_unique<engine::AffineVectorList>();
    soup->setCapacity(6 * side * side);
    const auto point = [](int i, int j) {
        return engine::Vector3f { 0.01f * float(i), 0.01f * float(j), 0.001f * float((i * 7 + j * 13) % 31) };
    };
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            soup->add(point(i, j), point(i + 1, j), point(i + 1, j + 1));
            soup->add(point(i, j), point(i + 1, j + 1), point(i, j + 1));
        }
    return soup;
}

} // namespace

int main()
{
    const int side = 409;
    const auto soupList = gridSoup(side);
    const engine::AffineVectorList& soup = *soupList;
    const std::size_t vertices = static_cast<std::size_t>(soup.count());

    int ours = 0;
    const double oursNs = bench::bestNanosecondsPerItem(
        [&] {
            const auto indices = engine::buildDeduplicatedIndices(soup);
            ours = 0;
            for (int i = 0; i < indices->count(); ++i)
                ours += indices->get(i) == i;
        },
        &ours, vertices, 5);

    std::vector<unsigned int> remap(vertices);
    std::size_t theirs = 0;
    const double theirsNs = bench::bestNanosecondsPerItem(
        [&] { theirs = meshopt_generateVertexRemap(remap.data(), nullptr, vertices, soup.list(), vertices, 12); },
        remap.data(), vertices, 5);

    std::printf("%-34s %10s %12s %10s\n", "de-duplication", "vertices", "time (ms)", "distinct");
    std::printf("%-34s %10zu %12.1f %10d\n", "buildDeduplicatedIndices", vertices, oursNs * vertices * 1e-6, ours);
    std::printf("%-34s %10zu %12.1f %10zu\n", "meshopt_generateVertexRemap", vertices, theirsNs * vertices * 1e-6,
        theirs);
    std::printf("time ratio (ours / meshoptimizer): %.2f; distinct vertices %s\n", oursNs / theirsNs,
        static_cast<std::size_t>(ours) == theirs ? "agree" : "DIFFER");
    std::printf("work: both hash every position and map it to the first equal one; the engine also makes its index\n"
                "list in a new object each run, meshoptimizer writes into a remap table made beforehand\n");
    return static_cast<std::size_t>(ours) == theirs ? 0 : 1;
}
