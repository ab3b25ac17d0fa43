// Times loading an STL file of a million triangles, binary and ASCII, beside Assimp's import
// of the same file with no post-processing, and prints the ratio (engine / Assimp; the goal
// is at most 0.5) on cold memory (every load gets fresh pages from the system, as a first
// load in a program does) and on warm memory (the allocator hands back pages an earlier load
// touched). Both loaders do the same work: read the file, parse the facets and store three
// corners and three copies of the facet normal per triangle; the engine also checks each
// facet's winding against its normal. The triangles are compared with Assimp's (count and
// largest difference), the ASCII numbers with a correctly rounded parse of the text, and the
// engine's peak memory during the load with the raw vertex data it yields (positions and
// normals as floats; the goal is at most 1.2 times). The exit code is 1 when the loaders
// find different triangles.

#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/StlVectorFile.h"
#include "LoadMeasures.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Triangles = 1'000'000;

// A wavy grid's triangles, each with its outward normal.
template <class Facet>
void forEachFacet(Facet&& facet)
{
    const int side = 708; // 2 * 708 * 707 is just over a million triangles
    int made = 0;
    const auto point = [](int i, int j) {
        return engine::Vector3f { 0.5f * float(i), 0.5f * float(j), 3.0f * std::sin(0.05f * float(i + 2 * j)) };
    };
    for (int i = 0; i < side && made < Triangles; ++i)
        for (int j = 0; j < side && made < Triangles; ++j) {
            facet(point(i, j), point(i + 1, j), point(i + 1, j + 1));
            if (++made < Triangles)
                facet(point(i, j), point(i + 1, j + 1), point(i, j + 1)), ++made;
        }
}

engine::Vector3f normalOf(const engine::Vector3f& a, const engine::Vector3f& b, const engine::Vector3f& c)
{
    const engine::Vector3f u = b - a, v = c - a;
    engine::Vector3f n { u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x };
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return length > 0 ? engine::Vector3f { n.x / length, n.y / length, n.z / length } : n;
}

void writeBinary(const std::filesystem::path& path)
{
    engine::MeshObjectList objects;
    auto* object = new engine::MeshObject(&objects);
    object->vertices().setCapacity(3 * Triangles);
    forEachFacet([&](const engine::Vector3f& a, const engine::Vector3f& b, const engine::Vector3f& c) {
        object->vertices().add(a, b, c);
    });
    engine::StlVectorFile(&objects).saveToFile(path.string());
}

void writeAscii(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    std::fprintf(file, "solid grid\n");
    forEachFacet([&](const engine::Vector3f& a, const engine::Vector3f& b, const engine::Vector3f& c) {
        const engine::Vector3f n = normalOf(a, b, c);
        std::fprintf(file, "  facet normal %e %e %e\n    outer loop\n", n.x, n.y, n.z);
        for (const engine::Vector3f& p : { a, b, c })
            std::fprintf(file, "      vertex %e %e %e\n", p.x, p.y, p.z);
        std::fprintf(file, "    endloop\n  endfacet\n");
    });
    std::fprintf(file, "endsolid grid\n");
    std::fclose(file);
}

// Cold: every large block comes straight from the system, so its pages are fresh. Warm: freed
// blocks stay in the heap and the next load reuses their pages.
void useColdMemory()
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
}

void useWarmMemory()
{
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// A loaded model: per corner, its position and normal, x y z each.
struct Corners {
    std::vector<float> positions;
    std::vector<float> normals;
};

Corners engineLoad(const std::filesystem::path& path)
{
    engine::MeshObjectList objects;
    engine::StlVectorFile(&objects).loadFromFile(path.string());
    const engine::MeshObject& mesh = *objects.meshObject(0);
    const auto floats = [](const engine::AffineVectorList& list) {
        const float* first = &list.list()->x;
        return std::vector<float>(first, first + 3 * list.count());
    };
    return { floats(mesh.vertices()), floats(mesh.normals()) };
}

Corners assimpLoad(const std::filesystem::path& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path.string(), 0);
    Corners corners;
    for (unsigned m = 0; scene && m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        for (unsigned v = 0; v < mesh.mNumVertices; ++v)
            for (int k = 0; k < 3; ++k) {
                corners.positions.push_back(mesh.mVertices[v][k]);
                corners.normals.push_back(mesh.mNormals ? mesh.mNormals[v][k] : 0.0f);
            }
    }
    return corners;
}

void loadOnly(const std::filesystem::path& path, bool peer)
{
    if (peer) {
        Assimp::Importer importer;
        importer.ReadFile(path.string(), 0);
    } else {
        engine::MeshObjectList objects;
        engine::StlVectorFile(&objects).loadFromFile(path.string());
    }
}

// The best times of the engine's and Assimp's loads on cold or on warm memory. The two load in
// turn, three times each, so that both see the same state of the machine: here a load's time
// can move by half from one stretch of seconds to the next. A warm run follows an untimed load
// of each side, which leaves its pages behind.
struct LoadTimes {
    double engineMs = 1e300;
    double peerMs = 1e300;
};

LoadTimes loadMilliseconds(const std::filesystem::path& path, bool warm)
{
    if (warm) {
        useWarmMemory();
        loadOnly(path, false);
        loadOnly(path, true);
    } else {
        useColdMemory();
    }
    LoadTimes best;
    for (int round = 0; round < 3; ++round) {
        best.engineMs = std::min(best.engineMs, bench::bestMilliseconds([&] { loadOnly(path, false); }, 1));
        best.peerMs = std::min(best.peerMs, bench::bestMilliseconds([&] { loadOnly(path, true); }, 1));
    }
    return best;
}

float largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

// The numbers of the facet normal and vertex lines, each parsed by strtof, which rounds
// correctly, in the order a loader stores them (a normal three times, once per corner).
Corners correctlyRounded(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    Corners corners;
    std::vector<float> normal;
    const char* p = text.c_str();
    while ((p = std::strpbrk(p, "nv"))) {
        const bool isNormal = std::strncmp(p, "normal ", 7) == 0, isVertex = std::strncmp(p, "vertex ", 7) == 0;
        p += isNormal || isVertex ? 7 : 1;
        if (!isNormal && !isVertex)
            continue;
        std::vector<float> numbers;
        for (int k = 0; k < 3; ++k)
            numbers.push_back(std::strtof(p, const_cast<char**>(&p)));
        if (isNormal)
            normal = numbers;
        else {
            corners.positions.insert(corners.positions.end(), numbers.begin(), numbers.end());
            corners.normals.insert(corners.normals.end(), normal.begin(), normal.end());
        }
    }
    return corners;
}

long roundingDifferences(const Corners& loaded, const Corners& correct)
{
    long count = 0;
    for (const auto& [a, b] : { std::pair { &loaded.positions, &correct.positions }, { &loaded.normals, &correct.normals } })
        for (std::size_t i = 0; i < std::min(a->size(), b->size()); ++i)
            count += (*a)[i] != (*b)[i];
    return count;
}

bool compare(const char* form, const std::filesystem::path& path, bool ascii)
{
    const LoadTimes cold = loadMilliseconds(path, false), warm = loadMilliseconds(path, true);
    useColdMemory();
    const double peak = bench::peakBytesDuring([&] { loadOnly(path, false); });
    const double peerPeak = bench::peakBytesDuring([&] { loadOnly(path, true); });
    const double raw = double(Triangles) * 3 * 2 * sizeof(engine::Vector3f);
    for (const auto& [memory, times] : { std::pair { "cold", cold }, { "warm", warm } })
        std::printf("%-6s %-4s %10.1f %10.1f %7.2f\n", form, memory, times.engineMs, times.peerMs, times.engineMs / times.peerMs);

    const Corners ours = engineLoad(path), theirs = assimpLoad(path);
    const bool sameCount = ours.positions.size() == theirs.positions.size()
        && ours.positions.size() == std::size_t(9) * Triangles;
    std::printf("  triangles: engine %zu, Assimp %zu; largest difference: positions %g, normals %g\n",
        ours.positions.size() / 9, theirs.positions.size() / 9, largestDifference(ours.positions, theirs.positions),
        largestDifference(ours.normals, theirs.normals));
    if (ascii) {
        const Corners correct = correctlyRounded(path);
        std::printf("  numbers that differ from a correctly rounded parse (of %zu): engine %ld, Assimp %ld\n",
            correct.positions.size() + correct.normals.size(), roundingDifferences(ours, correct),
            roundingDifferences(theirs, correct));
    }
    std::printf("  peak memory during the load: engine %.1f MB = %.2f x the raw %.1f MB (goal <= 1.2), Assimp %.1f MB\n",
        peak / 1e6, peak / raw, raw / 1e6, peerPeak / 1e6);
    return sameCount;
}

} // namespace

int main()
{
    const auto folder = std::filesystem::temp_directory_path() / "stl-benchmark";
    std::filesystem::create_directories(folder);
    const auto binary = folder / "grid-binary.stl";
    const auto ascii = folder / "grid-ascii.stl";
    writeBinary(binary);
    writeAscii(ascii);
    std::printf("STL load, 1M triangles (best of 3, the two loading in turn; ms; ratio engine / Assimp, goal <= 0.5)\n");
    std::printf("%-6s %-4s %10s %10s %7s\n", "form", "mem", "engine", "Assimp", "ratio");
    bool agreed = compare("binary", binary, false);
    agreed = compare("ASCII", ascii, true) && agreed;
    std::printf("Same work on both sides: the whole file read and parsed, positions and per-corner normals stored;\n"
                "Assimp reads the file whole into memory, the engine a block at a time, and the engine also\n"
                "orders each facet's corners by its normal. Cold, the engine asks for its output's pages a stretch\n"
                "ahead of its writes, as large pages where the system offers them; Assimp's come with first writes.\n");
    std::filesystem::remove_all(folder);
    return agreed ? 0 : 1;
}
