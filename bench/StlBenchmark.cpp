// Times loading an STL file of a million triangles, binary and ASCII, beside Assimp's import
// of the same file with no post-processing, and prints the ratio (engine / Assimp; the goal
// is at most 0.5). Also prints the memory the engine's load took at its peak against the raw
// vertex data it yields (positions and normals as floats; the goal is at most 1.2 times).
// Both loaders must find the same number of triangles; the exit code is 1 when they do not.

#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/StlVectorFile.h"
#include "LoadMeasures.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

bool compare(const char* form, const std::filesystem::path& path)
{
    int ours = 0;
    const double engineMs = bench::bestMilliseconds([&] {
        engine::MeshObjectList objects;
        engine::StlVectorFile(&objects).loadFromFile(path.string());
        ours = objects.meshObject(0)->vertices().count() / 3;
    });
    unsigned theirs = 0;
    const double peerMs = bench::bestMilliseconds([&] {
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(path.string(), 0);
        theirs = scene && scene->mNumMeshes > 0 ? scene->mMeshes[0]->mNumFaces : 0;
    });
    const double peak = bench::peakBytesDuring([&] {
        engine::MeshObjectList objects;
        engine::StlVectorFile(&objects).loadFromFile(path.string());
    });
    const double raw = double(Triangles) * 3 * 2 * sizeof(engine::Vector3f);
    std::printf("STL %-6s load, 1M triangles %10.1f ms  Assimp %10.1f ms  ratio %5.2f (goal <= 0.5)  "
                "peak memory %6.1f MB = %4.2f x raw %5.1f MB (goal <= 1.2)\n",
        form, engineMs, peerMs, engineMs / peerMs, peak / 1e6, peak / raw, raw / 1e6);
    if (ours != Triangles || theirs != unsigned(Triangles)) {
        std::printf("  triangle counts differ: engine %d, Assimp %u, written %d\n", ours, theirs, Triangles);
        return false;
    }
    return true;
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
    bool agreed = compare("binary", binary);
    agreed = compare("ASCII", ascii) && agreed;
    std::filesystem::remove_all(folder);
    return agreed ? 0 : 1;
}
