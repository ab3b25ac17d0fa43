// Times loading a large 3DS model (300 meshes of 6962 faces each, with texture coordinates,
// smoothing groups, two materials of four per mesh and a mesh matrix) into a free form with a
// material library and no window, beside Assimp's 3DS importer with no post-processing, both
// from the same file on disk with warm caches, and prints the time and peak-memory ratios
// (engine / Assimp). Both import smoothing-group normals, so the vertex counts differ by design:
// the engine keeps the file's shared vertices and copies one only where it meets another
// smoothing group or a face without one, while Assimp gives every face corner a vertex of its
// own and splits each mesh by material. The exit code is 1 when the face counts differ from
// those written or the engine's vertex count differs from what its splitting must yield.

#include "engine/formats3ds/import/Formats3DSClasses.h"
#include "engine/meshes/FreeForm.h"
#include "engine/textures/MaterialLibrary.h"
#include "ChunkFixtures.h"
#include "LoadMeasures.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int Meshes = 300;
constexpr int Materials = 4;
// Each mesh is a wavy grid of Side x Side vertices, two triangles per cell.
constexpr int Side = 60;
constexpr int Cells = Side - 1;
constexpr int FacesPerMesh = 2 * Cells * Cells;
// Rows of cells in a smoothing band; the last band has no smoothing group (flat faces).
constexpr int BandRows = 10;
constexpr int FlatBand = Cells / BandRows;

std::uint32_t smoothingMask(int row)
{
    const int band = row / BandRows;
    return band == FlatBand ? 0 : 1u << band;
}

std::string materialName(int index)
{
    return "Material" + std::to_string(index);
}

// The faces of a grid, row by row, two per cell; the corners of cell (row, column) are a (row,
// column), b (row + 1, column), c (row + 1, column + 1) and d (row, column + 1).
std::vector<engine::Face3DS> gridFaces()
{
    std::vector<engine::Face3DS> faces;
    for (int row = 0; row < Cells; ++row)
        for (int column = 0; column < Cells; ++column) {
            const auto a = static_cast<std::uint16_t>(row * Side + column);
            const auto b = static_cast<std::uint16_t>(a + Side);
            faces.push_back({ a, b, static_cast<std::uint16_t>(b + 1), 7 });
            faces.push_back({ a, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1), 7 });
        }
    return faces;
}

void writeMaterial(engine::test::ChunkBuilder& b, int index)
{
    using engine::ChunkTag;
    const auto shade = static_cast<std::uint8_t>(60 * index);
    b.chunk(ChunkTag::MatEntry, [&] {
        b.stringChunk(ChunkTag::MatName, materialName(index));
        b.chunk(ChunkTag::MatAmbient, [&] { b.byteColorChunk(ChunkTag::Color24, 40, 40, shade); });
        b.chunk(ChunkTag::MatDiffuse, [&] { b.byteColorChunk(ChunkTag::Color24, 200, shade, 50); });
        b.chunk(ChunkTag::MatSpecular, [&] { b.byteColorChunk(ChunkTag::Color24, 255, 255, 255); });
        b.chunk(ChunkTag::MatShininess, [&] { b.shortChunk(ChunkTag::IntPercentage, 40); });
    });
}

// Mesh m: a grid tile placed beside the others; the left half of its cells takes material
// m, the right half material m + 1.
void writeMesh(engine::test::ChunkBuilder& b, int m, const std::vector<engine::Face3DS>& faces)
{
    using engine::ChunkTag;
    const float x0 = 30.0f * float(m % 20), y0 = 30.0f * float(m / 20);
    std::vector<engine::Point3DS> points;
    std::vector<engine::TexVert3DS> coords;
    for (int i = 0; i < Side; ++i)
        for (int j = 0; j < Side; ++j) {
            points.push_back({ x0 + 0.5f * float(j), y0 + 0.5f * float(i), 2.0f * std::sin(0.2f * float(i + j + m)) });
            coords.push_back({ float(j) / Cells, float(i) / Cells });
        }
    std::vector<std::uint16_t> left, right;
    std::vector<std::uint32_t> masks;
    for (int face = 0; face < FacesPerMesh; ++face) {
        const int row = face / (2 * Cells), column = face / 2 % Cells;
        (column < Cells / 2 ? left : right).push_back(static_cast<std::uint16_t>(face));
        masks.push_back(smoothingMask(row));
    }
    b.meshObject("Tile" + std::to_string(m), [&] {
        b.pointArrayChunk(points);
        b.texVertsChunk(coords);
        b.faceArrayChunk(faces, [&] {
            b.materialGroupChunk(materialName(m % Materials), left);
            b.materialGroupChunk(materialName((m + 1) % Materials), right);
            b.smoothGroupChunk(masks);
        });
        b.chunk(ChunkTag::MeshMatrix, [&] {
            for (float value : { 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 })
                b.out().writeSingle(value);
        });
    });
}

void writeModel(const std::filesystem::path& path)
{
    using engine::ChunkTag;
    const std::vector<engine::Face3DS> faces = gridFaces();
    const std::string bytes = engine::test::buildFile(ChunkTag::M3dmagic, [&](engine::test::ChunkBuilder& b) {
        b.integerChunk(ChunkTag::M3dVersion, 3);
        b.chunk(ChunkTag::Mdata, [&] {
            b.integerChunk(ChunkTag::MeshVersion, 3);
            b.floatChunk(ChunkTag::MasterScale, 1);
            for (int i = 0; i < Materials; ++i)
                writeMaterial(b, i);
            for (int m = 0; m < Meshes; ++m)
                writeMesh(b, m, faces);
        });
    });
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The vertices the engine's normals must leave in one mesh: a vertex per smoothing group that
// uses it and one per corner of a face without a group (the first of them keeps the stored
// vertex).
long expectedEngineVerticesPerMesh(const std::vector<engine::Face3DS>& faces)
{
    std::vector<std::set<int>> groups(Side * Side);
    long flatCorners = 0;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const std::uint32_t mask = smoothingMask(int(f) / (2 * Cells));
        for (int corner : { faces[f].v1, faces[f].v2, faces[f].v3 })
            if (mask == 0)
                ++flatCorners;
            else
                groups[std::size_t(corner)].insert(int(mask));
    }
    long count = flatCorners;
    for (const std::set<int>& used : groups)
        count += long(used.size());
    return count;
}

struct Counts {
    long meshes = 0;
    long faces = 0;
    long vertices = 0;
};

Counts engineLoad(const std::filesystem::path& path)
{
    engine::MaterialLibrary materials;
    engine::FreeForm model;
    model.setMaterialLibrary(&materials);
    model.loadFromFile(path.string());
    const engine::MeshObjectList& objects = model.meshObjects();
    Counts counts { objects.count(), objects.triangleCount(), 0 };
    for (int i = 0; i < objects.count(); ++i)
        counts.vertices += objects.meshObject(i)->vertices().count();
    return counts;
}

Counts assimpLoad(const std::filesystem::path& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path.string(), 0);
    Counts counts;
    for (unsigned m = 0; scene && m < scene->mNumMeshes; ++m) {
        ++counts.meshes;
        counts.faces += scene->mMeshes[m]->mNumFaces;
        counts.vertices += scene->mMeshes[m]->mNumVertices;
    }
    return counts;
}

} // namespace

int main()
{
    engine::registerFormats3DSClasses();
    const auto folder = std::filesystem::temp_directory_path() / "model3ds-benchmark";
    std::filesystem::create_directories(folder);
    const auto path = folder / "tiles.3ds";
    writeModel(path);
    const long faces = long(Meshes) * FacesPerMesh;
    std::printf("3DS file of %.1f MB: %d meshes of %d faces and %d vertices with texture coordinates, %d smoothing "
                "bands (one flat), %d materials; %ld faces, %ld vertices stored\n",
        double(std::filesystem::file_size(path)) / 1e6, Meshes, FacesPerMesh, Side * Side, FlatBand + 1, Materials,
        faces, long(Meshes) * Side * Side);

    Counts ours, theirs;
    const double engineMs = bench::bestMilliseconds([&] { ours = engineLoad(path); });
    const double assimpMs = bench::bestMilliseconds([&] { theirs = assimpLoad(path); });
    const double enginePeak = bench::peakBytesDuring([&] { engineLoad(path); });
    const double assimpPeak = bench::peakBytesDuring([&] { assimpLoad(path); });
    std::filesystem::remove_all(folder);
    std::printf("3DS load beside Assimp  engine %8.1f ms, Assimp %8.1f ms, time ratio %5.2f; "
                "peak memory engine %7.1f MB, Assimp %7.1f MB, ratio %5.2f\n",
        engineMs, assimpMs, engineMs / assimpMs, enginePeak / 1e6, assimpPeak / 1e6, enginePeak / assimpPeak);
    std::printf("  engine: %ld mesh objects, %ld faces, %ld vertices (stored ones plus copies where smoothing "
                "groups meet and at flat faces)\n",
        ours.meshes, ours.faces, ours.vertices);
    std::printf("  Assimp: %ld meshes (one per material of a mesh), %ld faces, %ld vertices (%.2f per face)\n",
        theirs.meshes, theirs.faces, theirs.vertices, double(theirs.vertices) / double(theirs.faces));

    const long engineVertices = long(Meshes) * expectedEngineVerticesPerMesh(gridFaces());
    const bool agree = ours.faces == faces && theirs.faces == faces && ours.vertices == engineVertices;
    std::printf("  outputs: written %ld faces; engine %ld faces and %ld vertices (expected %ld); Assimp %ld faces: %s\n",
        faces, ours.faces, ours.vertices, engineVertices, theirs.faces, agree ? "agree" : "DIFFER");
    std::printf("  work: both read the same chunks and compute smoothing-group normals; the engine also builds its\n"
                "  material library, Assimp splits meshes by material; fresh memory on both sides each run\n");
    return agree ? 0 : 1;
}
