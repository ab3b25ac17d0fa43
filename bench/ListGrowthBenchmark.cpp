// Times appending a million points one at a time to the engine's point list through each of
// its ways of growing (adding an item, adding nulls, raising the count, adding another list,
// reserving one more and then adding), beside the standard library's vector growing the same
// way (push_back, resize, insert; push_back for the last), and prints both times and their
// ratio (engine / vector).
// A list that grows to exactly what it needs copies itself at every step unless its buffer
// grows geometrically under the exact capacity it reports. The exit code is 1 when a side
// ends with other points than the ones appended.

#include "engine/core/objects/AffineVectorList.h"
#include "LoadMeasures.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int Points = 1000000;

using engine::AffineVectorList;
using engine::Vector3f;

Vector3f point(int i)
{
    return { float(i), 1, 2 };
}

struct Row {
    const char* name;
    void (*engine)(AffineVectorList& list, const AffineVectorList& one, int i);
    void (*vector)(std::vector<Vector3f>& list, int i);
};

const Row rows[] = {
    { "add an item", [](AffineVectorList& list, const AffineVectorList&, int i) { list.add(point(i)); },
        [](std::vector<Vector3f>& list, int i) { list.push_back(point(i)); } },
    { "add a null",
        [](AffineVectorList& list, const AffineVectorList&, int i) {
            list.addNulls(1);
            list.put(i, point(i));
        },
        [](std::vector<Vector3f>& list, int i) {
            list.resize(list.size() + 1);
            list[std::size_t(i)] = point(i);
        } },
    { "raise the count",
        [](AffineVectorList& list, const AffineVectorList&, int i) {
            list.setCount(i + 1);
            list.put(i, point(i));
        },
        [](std::vector<Vector3f>& list, int i) {
            list.resize(std::size_t(i) + 1);
            list[std::size_t(i)] = point(i);
        } },
    { "add a list of one",
        [](AffineVectorList& list, const AffineVectorList& one, int i) {
            list.add(one);
            list.put(i, point(i));
        },
        [](std::vector<Vector3f>& list, int i) {
            const Vector3f one[] = { point(i) };
            list.insert(list.end(), one, one + 1);
        } },
    { "reserve one, add",
        [](AffineVectorList& list, const AffineVectorList&, int i) {
            list.adjustCapacityToAtLeast(i + 1);
            list.add(point(i));
        },
        [](std::vector<Vector3f>& list, int i) { list.push_back(point(i)); } },
};

} // namespace

int main()
{
    std::printf("%d points (12 bytes each) appended one at a time, best of 3 runs\n", Points);
    std::printf("%-18s %10s %10s %7s\n", "growth", "engine ms", "vector ms", "ratio");
    AffineVectorList one;
    one.add(point(0));
    bool agree = true;
    for (const Row& row : rows) {
        bool same = true;
        const double engineMs = bench::bestMilliseconds([&] {
            AffineVectorList list;
            for (int i = 0; i < Points; ++i)
                row.engine(list, one, i);
            same = same && list.count() == Points && list.get(Points - 1) == point(Points - 1);
        });
        const double vectorMs = bench::bestMilliseconds([&] {
            std::vector<Vector3f> list;
            for (int i = 0; i < Points; ++i)
                row.vector(list, i);
            same = same && list.size() == std::size_t(Points) && list.back() == point(Points - 1);
        });
        std::printf("%-18s %10.1f %10.1f %7.2f%s\n", row.name, engineMs, vectorMs, engineMs / vectorMs,
            same ? "" : "  DIFFER");
        agree = agree && same;
    }
    std::printf("ratio: engine time / vector time. The vector grows geometrically on every row (its own reserve\n"
                "would grow to exactly what is asked and copy at every step, so the last row pushes back instead).\n");
    return agree ? 0 : 1;
}
