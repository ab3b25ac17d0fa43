// Times loading an OBJ file of about 100 MB (a wavy grid of quads with texture coordinates
// and normals) beside tinyobjloader (triangulating, as the engine's faces are drawn) and
// Assimp (no post-processing), and prints the time and peak-memory ratios (engine / peer).
// Each load runs in a process of its own, so that no reader inherits the heap another left,
// and the readers take turns going first; pin the benchmark to one core (taskset) to give
// every reader the same processor. Beside the wall time each row gives the processor time,
// which on a busy machine is the steadier of the two.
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

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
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

// A load of one file by one reader, in a process of its own.
struct Load {
    double milliseconds { 0 };
    // Processor time, user and system: on a busy machine the wall time also holds the time the
    // core gave to other processes.
    double cpuMilliseconds { 0 };
    double peakBytes { 0 };
    std::size_t faces { 0 };
};

using Reader = std::size_t (*)(const std::filesystem::path&);

const std::map<std::string, Reader>& readers()
{
    static const std::map<std::string, Reader> all {
        { "engine", [](const std::filesystem::path& p) { return std::size_t(engineTriangles(p)); } },
        { "engine-materials", [](const std::filesystem::path& p) { return std::size_t(engineTrianglesWithMaterials(p)); } },
        { "tinyobjloader", tinyTriangles },
        { "Assimp", assimpQuads },
    };
    return all;
}

double cpuMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The child's side: loads the file once and prints its wall and processor times, the memory
// it added at its peak and the faces it read.
int loadAndPrint(const std::string& reader, const std::filesystem::path& path)
{
    const long before = bench::statusKilobytes("VmRSS:");
    const double cpuStart = cpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    const std::size_t faces = readers().at(reader)(path);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpuMs = cpuMilliseconds() - cpuStart;
    std::printf("%f %f %f %zu\n", ms, cpuMs, double(bench::statusKilobytes("VmHWM:") - before) * 1024, faces);
    return 0;
}

// Runs this program again to load the file with one reader, so that no reader runs on a heap
// and pages another one left behind. The child inherits the processor affinity.
Load loadInFreshProcess(const std::string& reader, const std::filesystem::path& path)
{
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --load " + reader
        + " '" + path.string() + "'";
    Load load;
    if (std::FILE* child = popen(command.c_str(), "r")) {
        if (std::fscanf(child, "%lf %lf %lf %zu", &load.milliseconds, &load.cpuMilliseconds, &load.peakBytes, &load.faces) != 4)
            load = {};
        pclose(child);
    }
    return load;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr int Rounds = 5;

// Loads the file with our reader and each peer, each load in a fresh process, the order turned
// round every round so that no reader always goes first, and prints the medians of each
// peer's row. Returns the median face count of each reader, by name.
std::map<std::string, std::size_t> compare(const std::filesystem::path& path, const std::string& ours,
    const std::vector<std::string>& peers)
{
    std::vector<std::string> order { ours };
    order.insert(order.end(), peers.begin(), peers.end());
    std::map<std::string, std::vector<double>> ms, cpuMs, peak, faces;
    for (int round = 0; round < Rounds; ++round) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::string& reader = order[(k + std::size_t(round)) % order.size()];
            const Load load = loadInFreshProcess(reader, path);
            ms[reader].push_back(load.milliseconds);
            cpuMs[reader].push_back(load.cpuMilliseconds);
            peak[reader].push_back(load.peakBytes);
            faces[reader].push_back(double(load.faces));
        }
    }
    for (const std::string& peer : peers) {
        const double oursMs = median(ms[ours]), peerMs = median(ms[peer]);
        const double oursCpu = median(cpuMs[ours]), peerCpu = median(cpuMs[peer]);
        const double oursPeak = median(peak[ours]), peerPeak = median(peak[peer]);
        std::printf("OBJ load beside %-14s engine %8.1f ms, peer %8.1f ms, time ratio %5.2f; processor time engine "
                    "%8.1f ms, peer %8.1f ms, ratio %5.2f; peak memory engine %7.1f MB, peer %7.1f MB, ratio %5.2f\n",
            peer.c_str(), oursMs, peerMs, oursMs / peerMs, oursCpu, peerCpu, oursCpu / peerCpu, oursPeak / 1e6,
            peerPeak / 1e6, oursPeak / peerPeak);
    }
    std::map<std::string, std::size_t> medianFaces;
    for (const auto& [reader, counts] : faces)
        medianFaces[reader] = std::size_t(median(counts));
    return medianFaces;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--load")
        return loadAndPrint(argv[2], argv[3]);
    std::printf("Each load runs in a fresh process, the readers in turn, %d rounds; medians\n", Rounds);
    const auto folder = std::filesystem::temp_directory_path() / ("obj-benchmark-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "grid.obj";
    writeGrid(path);
    std::printf("OBJ file of %.1f MB\n", double(std::filesystem::file_size(path)) / 1e6);
    auto faces = compare(path, "engine", { "tinyobjloader", "Assimp" });
    const std::size_t quads = std::size_t(Side - 1) * (Side - 1);
    const bool agree = faces["engine"] == 2 * quads && faces["tinyobjloader"] == 2 * quads && faces["Assimp"] == quads;
    std::printf("  faces: engine %zu triangles, tinyobjloader %zu triangles, Assimp %zu quads, written %zu quads: %s\n",
        faces["engine"], faces["tinyobjloader"], faces["Assimp"], quads, agree ? "agree" : "DIFFER");
    std::printf("  work: all three read every position, texture coordinate and normal; the engine and\n"
                "  tinyobjloader split each quad into two triangles, Assimp keeps quads (no post-processing)\n");

    const auto switchesPath = folder / "switches.obj";
    writeSwitches(switchesPath);
    std::printf("OBJ file of %.1f MB, %d material switches\n", double(std::filesystem::file_size(switchesPath)) / 1e6, Switches);
    faces = compare(switchesPath, "engine-materials", { "tinyobjloader" });
    std::filesystem::remove_all(folder);
    const bool switchesAgree = faces["engine-materials"] == std::size_t(Switches) && faces["tinyobjloader"] == std::size_t(Switches);
    std::printf("  faces: engine %zu triangles, tinyobjloader %zu triangles, written %d: %s\n", faces["engine-materials"],
        faces["tinyobjloader"], Switches, switchesAgree ? "agree" : "DIFFER");
    std::printf("  work: both read every switch and face; the engine makes a material of each name in its\n"
                "  library (no library file) and a face group of each run of faces; tinyobjloader keeps a\n"
                "  material id per face and warns of the missing materials\n");
    return agree && switchesAgree ? 0 : 1;
}
