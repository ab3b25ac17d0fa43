// Loads arbitrary bytes as a 3DS file, then uses whatever was read: the dump at every level,
// the settings readers, the indexing lists and node lookups, every extraction list (materials,
// objects, key-framer motions and settings), the data of every chunk, and a copy of the tree;
// then imports the bytes into a mesh without a window and plays, measures and streams what it
// loaded. A damaged file may only raise the reader's own errors (and the import the errors of
// the objects it names), never anything else.

#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/BinaryWriter.h"
#include "engine/formats3ds/import/Formats3DSClasses.h"
#include "engine/formats3ds/import/Import3DSOptions.h"
#include "engine/formats3ds/reader/ChunkDump.h"
#include "engine/formats3ds/reader/ChunkLists3DS.h"
#include "engine/formats3ds/reader/Error3DS.h"
#include "engine/formats3ds/reader/ExtractionLists3DS.h"
#include "engine/formats3ds/reader/File3DS.h"
#include "engine/formats3ds/reader/KeyFramer3DS.h"
#include "engine/meshes/FreeForm.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/StringList.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace {

template <class Use>
void tolerate(Use use)
{
    try {
        use();
    } catch (const engine::Error3DS&) {
    } catch (const tk::ReadError&) {
    }
}

// Asks for every record of a list, each on its own: a damaged record must not keep the
// others from being extracted.
void useEach(int count, const std::function<void(int)>& use)
{
    for (int i = 0; i < count; ++i)
        tolerate([&] { use(i); });
}

void useExtractions(engine::File3DS& file)
{
    engine::MaterialList3DS& materials = file.materials();
    useEach(materials.count(), [&](int i) { materials.materialByName(materials.material(i)->nameStr); });
    engine::ObjectList3DS& objects = file.objects();
    useEach(objects.meshCount(), [&](int i) { objects.mesh(i); });
    useEach(objects.omniLightCount(), [&](int i) { objects.omniLight(i); });
    useEach(objects.spotLightCount(), [&](int i) { objects.spotLight(i); });
    useEach(objects.cameraCount(), [&](int i) { objects.camera(i); });
    file.databaseRelease();
    file.meshRelease();
    engine::KeyFramer3DS& keyFramer = file.keyFramer();
    useEach(keyFramer.meshMotionCount(), [&](int i) { keyFramer.meshMotion(i); });
    useEach(keyFramer.omniLightMotionCount(), [&](int i) { keyFramer.omniLightMotion(i); });
    useEach(keyFramer.spotLightMotionCount(), [&](int i) { keyFramer.spotLightMotion(i); });
    useEach(keyFramer.cameraMotionCount(), [&](int i) { keyFramer.cameraMotion(i); });
    tolerate([&] { keyFramer.ambientLightMotion(); });
    tolerate([&] { keyFramer.segmentFrameCount(); });
}

void useLists(engine::File3DS& file)
{
    for (int i = 0; i < engine::materialEntryCount(file); ++i) {
        if (engine::Chunk3DS* entry = engine::findMaterialEntryByIndex(file, i))
            engine::readPercentage(file, *entry);
    }
    engine::refreshNamedObjectList(file);
    tk::StringList names;
    for (auto tag = engine::ChunkTag::AmbientNodeTag; tag <= engine::ChunkTag::SpotlightNodeTag;
         tag = static_cast<engine::ChunkTag>(static_cast<int>(tag) + 1)) {
        engine::listNodeNamesOfTag(file, tag, names);
        for (int i = 0; i < engine::countNodesOfTag(file, tag); ++i)
            engine::findNodeByIndexAndTag(file, i, tag);
        if (names.count() > 0)
            engine::findNodeByNameAndTag(file, names[names.count() - 1], tag);
    }
}

// Loads the bytes into a free form with material libraries, animated, then sets frames,
// measures the mesh and takes its objects through their stream form. The input's length
// picks the other switches, so that every one of them meets every kind of file.
void useImport(std::string_view bytes)
{
    engine::registerFormats3DSClasses();
    engine::import3DSOptions() = {};
    engine::import3DSOptions().animate = true;
    engine::import3DSOptions().convertZUpToYUp = (bytes.size() & 1) != 0;
    engine::import3DSOptions().useMultiTexture = (bytes.size() & 2) != 0;
    engine::import3DSOptions().staticFrame = (bytes.size() & 4) != 0 ? 1 : -1;
    engine::MaterialLibrary materials;
    engine::MaterialLibrary lightmaps;
    engine::FreeForm mesh;
    mesh.setMaterialLibrary(&materials);
    mesh.setLightmapLibrary(&lightmaps);
    mesh.setIgnoreMissingTextures(true);
    try {
        tk::MemoryStream stream(bytes);
        mesh.loadFromStream("fuzz.3ds", stream);
    } catch (const tk::Exception&) {
        return;
    }
    engine::MeshObjectList& objects = mesh.meshObjects();
    for (int frame : { 0, 1, 7 })
        objects.morphTo(frame);
    engine::Vector3f min;
    engine::Vector3f max;
    objects.getExtents(min, max);
    objects.extractTriangles();
    tk::MemoryStream stored;
    engine::BinaryWriter writer(stored);
    objects.writeToFiler(writer);
    stored.setPosition(0);
    engine::BinaryReader reader(stored);
    engine::FreeForm copy;
    copy.meshObjects().readFromFiler(reader);
    copy.meshObjects().morphTo(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tk::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    stream.setName("fuzz.3ds");
    engine::File3DS file;
    file.setCodePage(1251);
    tolerate([&] { file.loadFromStream(stream); });
    for (auto level : { engine::DumpLevel3DS::Terse, engine::DumpLevel3DS::Medium, engine::DumpLevel3DS::Maximum }) {
        tk::StringList lines;
        tolerate([&] { file.dumpDataBase(lines, level); });
    }
    tolerate([&] {
        file.meshSettings();
        file.atmosphere();
        file.background();
        file.viewport();
    });
    tolerate([&] { useLists(file); });
    tolerate([&] { useExtractions(file); });
    if (file.topChunk()) {
        engine::visitChunkTree(*file.topChunk(),
            [&](engine::Chunk3DS& chunk, int) { tolerate([&] { file.readChunkData(chunk); }); });
        std::unique_ptr<engine::Chunk3DS> copy = engine::cloneChunkTree(file.topChunk());
        tk::StringList lines;
        tolerate([&] { engine::dumpChunkTree(file, lines, *copy, engine::DumpLevel3DS::Medium, 0); });
    }
    tolerate([&] { file.loadFromStream(stream); });
    useImport(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
