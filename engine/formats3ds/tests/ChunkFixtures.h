#pragma once
// 3DS files for the tests and the fuzz target's seeds, all made with the chunk writer: a
// builder for files of any shape, a reader loaded from such bytes, and the named fixtures.

#include "engine/formats3ds/ChunkWriter.h"
#include "engine/formats3ds/File3DS.h"
#include "toolkit/base/MemoryStream.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::test {

// The code page the fixtures' texts are written in and read back with (Cyrillic), pinned so
// that the tests do not follow the machine's locale.
constexpr int FixtureCodePage = 1251;

// Writes chunks into memory: chunk() writes a header, whatever its body writes (the chunk's
// data and children), and then the chunk's length.
class ChunkBuilder {
public:
    ChunkBuilder() : m_writer(m_stream, FixtureCodePage) { }

    ChunkWriter& out() { return m_writer; }
    void chunk(ChunkTag tag, const std::function<void()>& body = {});

    void stringChunk(ChunkTag tag, std::string_view text);
    void shortChunk(ChunkTag tag, std::int16_t value);
    void integerChunk(ChunkTag tag, std::int32_t value);
    void floatChunk(ChunkTag tag, float value);
    void colorChunk(ChunkTag tag, float r, float g, float b);
    void byteColorChunk(ChunkTag tag, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void pointChunk(ChunkTag tag, Point3DS point);
    // A key-framer node: NODE_ID (unless `id` is negative), NODE_HDR, then what `body` writes.
    void node(ChunkTag tag, int id, std::string_view name, std::int16_t parent, const std::function<void()>& body = {},
        std::uint16_t flags1 = 0, std::uint16_t flags2 = 0);
    // A track of the keys, each key header followed by what `value` writes for it.
    void track(ChunkTag tag, const std::vector<KeyHeader3DS>& keys, const std::function<void(int key)>& value = {},
        std::uint16_t flags = 0);
    // A chunk holding the bytes as they are.
    void rawChunk(ChunkTag tag, const std::vector<std::uint8_t>& bytes);
    void pointArrayChunk(const std::vector<Point3DS>& points);
    void texVertsChunk(const std::vector<TexVert3DS>& coords);
    // A FACE_ARRAY of the faces, followed by what `children` writes.
    void faceArrayChunk(const std::vector<Face3DS>& faces, const std::function<void()>& children = {});
    void materialGroupChunk(std::string_view material, const std::vector<std::uint16_t>& faces);
    void smoothGroupChunk(const std::vector<std::uint32_t>& masks);
    // A NAMED_OBJECT holding a triangle mesh whose N_TRI_OBJECT holds what `body` writes.
    void meshObject(std::string_view name, const std::function<void()>& body);

    std::string bytes() const { return m_stream.dataString(); }

private:
    tk::MemoryStream m_stream;
    ChunkWriter m_writer;
};

// The bytes of a file whose top chunk is `tag`, holding what `body` writes.
std::string buildFile(ChunkTag tag, const std::function<void(ChunkBuilder&)>& body);

// A reader loaded from bytes (with the fixtures' code page), and the stream it reads from.
struct LoadedFile {
    explicit LoadedFile(std::string_view bytes, const std::string& name = "fixture.3ds");
    LoadedFile(const LoadedFile&) = delete;
    LoadedFile& operator=(const LoadedFile&) = delete;

    tk::MemoryStream stream;
    File3DS file;
};

// The message of the Error3DS that the action raises; "no error" when it raises none.
std::string error3DSMessage(const std::function<void()>& action);

// A mesh file with an editor section (settings, a material, a mesh, a spot light, a camera
// and a viewport layout), a key-framer section with tracks of every kind, and extra data.
std::string sceneFile();
// Object nodes named in Cyrillic, with instance names and parents: "Двигатель" (the mesh of
// the editor section) holds "Коробка", which holds two instances of "Опора".
std::string hierarchyFile();
// An extra-data section whose entries hold values, a group, a value reaching beyond its entry
// and a tag that ends its entry.
std::string xdataFile();
// Chunks with nothing in them: empty containers, an empty name, arrays and tracks of no
// items, switches without data.
std::string emptyChunksFile();
// A mesh file whose top chunk claims far more than the file holds, and so do a mesh's
// procedure data (beyond its mesh too) and the last chunk, a smoothing group.
std::string overlongChunksFile();
// Every setting the extractions read: two materials (one with a map of every kind and
// procedural data, one with the fall-off turned inwards), a mesh "Корпус" with every array,
// an omni light "Лампа", a spot light "Прожектор" and a camera "Камера" with a 50 mm lens;
// a key framer with segment 10 to 20 and a node of every kind, two of them instances of the
// mesh's node, and target nodes whose parents are other nodes.
std::string objectsFile();
// Objects of unusual shape that a reader must still take: a mesh whose smoothing masks,
// texture vertices and a material group fall short, one whose smoothing chunk is empty, a
// light without settings, a camera with a lens of 0, a reversed segment, and camera and spot
// nodes without targets.
std::string unusualObjectsFile();
// Well-formed but odd: meshes and lights sharing names, a strip split by smoothing masks of
// every bit, degenerate faces, a lens below 0, a negative segment, a node naming no object
// and one that is its own parent.
std::string repeatedNamesFile();
// `count` objects of every kind (at most 5000, for the nodes' IDs): materials, a mesh of one
// face per material, each face a material group of its own, small meshes of a face of one
// material each, omni lights, spot lights and cameras, and a key-framer node for each mesh,
// light, camera and target: node i of a kind moves its object to (0, 0, i) and its target to
// (1, 0, i). An import must find each object's material, motion and nodes without searching
// them all.
std::string manyObjectsFile(int count);
// A material library of two materials.
std::string materialLibraryFile();
// A project file: an editor section and settings chunks of the program's own.
std::string projectFile();
// `depth` nested chunks below the top chunk, the innermost holding a name.
std::string deepFile(int depth);

// Every named fixture with a file name for it.
std::vector<std::pair<std::string, std::string>> seedFiles();

} // namespace engine::test
