// Writes a 3DS model of one triangle with the library's chunk writer, then loads it into a free
// form. A program that links the library reads 3DS models and projects with no registration
// call.
#include "engine/formats3ds/reader/ChunkWriter.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshObject.h"
#include "toolkit/base/FileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// A chunk: its header, then what `body` writes (its data and its child chunks), then its length.
void chunk(engine::ChunkWriter& out, engine::ChunkTag tag, const std::function<void()>& body)
{
    const auto start = out.position();
    out.writeHeader(tag, 0);
    body();
    out.finishHeader(start, out.position());
}

void writeTriangleModel(const std::string& fileName)
{
    tk::FileStream file(fileName, tk::FileMode::Create);
    engine::ChunkWriter out(file, 1252);
    using engine::ChunkTag;
    chunk(out, ChunkTag::M3dmagic, [&] {
        chunk(out, ChunkTag::Mdata, [&] {
            chunk(out, ChunkTag::NamedObject, [&] {
                out.writeString("Triangle");
                chunk(out, ChunkTag::NTriObject, [&] {
                    chunk(out, ChunkTag::PointArray, [&] {
                        out.writeWord(3);
                        out.writePoint({ 0, 0, 0 });
                        out.writePoint({ 2, 0, 0 });
                        out.writePoint({ 0, 3, 0 });
                    });
                    chunk(out, ChunkTag::FaceArray, [&] {
                        out.writeWord(1);
                        out.writeFace({ 0, 1, 2, 0 });
                    });
                });
            });
        });
    });
}

} // namespace

TEST(EngineFormats3DSExample, LoadsA3DSFile)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "formats3ds-example.3ds";
    writeTriangleModel(file.string());
    engine::FreeForm form;
    form.loadFromFile(file.string());
    ASSERT_EQ(form.meshObjects().count(), 1);
    EXPECT_EQ(form.meshObjects().meshObject(0)->vertices().count(), 3);
    EXPECT_NE(form.meshObjects().findMeshByName("Triangle"), nullptr);
    std::filesystem::remove(file);
}
