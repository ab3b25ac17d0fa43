// Times loading an OBJ file of about 100 MB (a wavy grid of quads with texture coordinates
// and normals) beside tinyobjloader (triangulating, as the engine's faces are drawn) and
// Assimp (no post-processing), and prints the time and peak-memory ratios (engine / peer).
// Then a file of some 18 MB of short "usemtl" switches between two materials, each before one
// triangle, beside tinyobjloader: the engine loads it into a mesh with a material library, a
// face group per switch. The loaders must agree on the number of faces; the exit code is 1
// when they do not.

#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/ObjVectorFile.h"
#include "engine/textures/MaterialLibrary.h"
#include "LoadMeasures.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <tiny_obj_loader.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Side = 780;

void writeGrid(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    std::fprintf(file, "# a wavy grid\ng grid\n");
    for (int i = 0; i < Side; ++i)
        for (int j = 0; j < Side; ++j) {
            const float z = 3.0f * std::sin(0.05f * float(i + 2 * j));
            std::fprintf(file, "v %g %g %g\nvt %g %g\nvn %g %g %g\n", 0.5 * i, 0.5 * j, z, double(i) / Side,
                double(j) / Side, -0.15 * std::cos(0.05 * (i + 2 * j)), -0.3 * std::cos(0.05 * (i + 2 * j)), 1.0);
        }
    for (int i = 0; i + 1 < Side; ++i)
        for (int j = 0; j + 1 < Side; ++j) {
            const int a = i * Side + j + 1, b = a + Side, c = b + 1, d = a + 1;
            std::fprintf(file, "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c, d, d, d);
        }
    std::fclose(file);
}

constexpr int Switches = 923076;

// The file of many material switches: a triangle's vertices, then "usemtl" lines of two
// materials in turn, each followed by a face.
void writeSwitches(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    std::fprintf(file, "v 0 0 0\nv 1 0 0\nv 0 1 0\n");
    for (int i = 0; i < Switches; ++i)
        std::fputs(i % 2 ? "usemtl blue\nf 3 2 1\n" : "usemtl red\nf 1 2 3\n", file);
    std::fclose(file);
}

int engineTriangles(const std::filesystem::path& path)
{
    engine::MeshObjectList objects;
    engine::ObjVectorFile(&objects).loadFromFile(path.string());
    return objects.triangleCount();
}

// Loads into a free form with a material library, as a scene's models load.
int engineTrianglesWithMaterials(const std::filesystem::path& path)
{
    engine::MaterialLibrary library;
    engine::FreeForm form;
    form.setMaterialLibrary(&library);
    form.loadFromFile(path.string());
    return form.meshObjects().triangleCount();
}

std::size_t tinyTriangles(const std::filesystem::path& path)
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.string().c_str()))
        return 0;
    std::size_t faces = 0;
    for (const tinyobj::shape_t& shape : shapes)
        faces += shape.mesh.num_face_vertices.size();
    return faces;
}

std::size_t assimpQuads(const std::filesystem::path& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path.string(), 0);
    std::size_t faces = 0;
    for (unsigned m = 0; scene && m < scene->mNumMeshes; ++m)
        faces += scene->mMeshes[m]->mNumFaces;
    return faces;
}

void report(const char* peer, double engineMs, double peerMs, double enginePeak, double peerPeak)
{
    std::printf("OBJ load beside %-14s engine %8.1f ms, peer %8.1f ms, time ratio %5.2f; "
                "peak memory engine %7.1f MB, peer %7.1f MB, ratio %5.2f\n",
        peer, engineMs, peerMs, engineMs / peerMs, enginePeak / 1e6, peerPeak / 1e6, enginePeak / peerPeak);
}

} // namespace

int main()
{
    const auto folder = std::filesystem::temp_directory_path() / "obj-benchmark";
    std::filesystem::create_directories(folder);
    const auto path = folder / "grid.obj";
    writeGrid(path);
    std::printf("OBJ file of %.1f MB\n", double(std::filesystem::file_size(path)) / 1e6);

    int ours = 0;
    std::size_t tiny = 0, assimp = 0;
    const double engineMs = bench::bestMilliseconds([&] { ours = engineTriangles(path); });
    const double tinyMs = bench::bestMilliseconds([&] { tiny = tinyTriangles(path); });
    const double assimpMs = bench::bestMilliseconds([&] { assimp = assimpQuads(path); });
    const double enginePeak = bench::peakBytesDuring([&] { engineTriangles(path); });
    const double tinyPeak = bench::peakBytesDuring([&] { tinyTriangles(path); });
    const double assimpPeak = bench::peakBytesDuring([&] { assimpQuads(path); });
    report("tinyobjloader", engineMs, tinyMs, enginePeak, tinyPeak);
    report("Assimp", engineMs, assimpMs, enginePeak, assimpPeak);

    const std::size_t quads = std::size_t(Side - 1) * (Side - 1);
    const bool agree = std::size_t(ours) == 2 * quads && tiny == 2 * quads && assimp == quads;
    std::printf("  faces: engine %d triangles, tinyobjloader %zu triangles, Assimp %zu quads, written %zu quads: %s\n",
        ours, tiny, assimp, quads, agree ? "agree" : "DIFFER");
    std::printf("  work: all three read every position, texture coordinate and normal; the engine and\n"
                "  tinyobjloader split each quad into two triangles, Assimp keeps quads (no post-processing);\n"
                "  all allocate fresh memory each run (default allocator, cold on both sides)\n");

    const auto switchesPath = folder / "switches.obj";
    writeSwitches(switchesPath);
    std::printf("OBJ file of %.1f MB, %d material switches\n", double(std::filesystem::file_size(switchesPath)) / 1e6, Switches);
    int oursSwitched = 0;
    std::size_t tinySwitched = 0;
    const double switchedMs = bench::bestMilliseconds([&] { oursSwitched = engineTrianglesWithMaterials(switchesPath); });
    const double tinySwitchedMs = bench::bestMilliseconds([&] { tinySwitched = tinyTriangles(switchesPath); });
    const double switchedPeak = bench::peakBytesDuring([&] { engineTrianglesWithMaterials(switchesPath); });
    const double tinySwitchedPeak = bench::peakBytesDuring([&] { tinyTriangles(switchesPath); });
    report("tinyobjloader", switchedMs, tinySwitchedMs, switchedPeak, tinySwitchedPeak);
    std::filesystem::remove_all(folder);
    const bool switchesAgree = oursSwitched == Switches && tinySwitched == std::size_t(Switches);
    std::printf("  faces: engine %d triangles, tinyobjloader %zu triangles, written %d: %s\n", oursSwitched, tinySwitched,
        Switches, switchesAgree ? "agree" : "DIFFER");
    std::printf("  work: both read every switch and face; the engine makes a material of each name in its\n"
                "  library (no library file) and a face group of each run of faces; tinyobjloader keeps a\n"
                "  material id per face and warns of the missing materials\n");
    return agree && switchesAgree ? 0 : 1;
}
