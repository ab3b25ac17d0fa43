// Loads arbitrary bytes as an OBJ file into a free form with a material library. The bytes
// after a line "=mtl" are the material library file that every "mtllib" name opens; no other
// file exists. What was read is then used and written back out the way a mesh does.

#include "MeshFuzzChecks.h"
#include "engine/core/objects/FileStreamHooks.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/ObjVectorFile.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string materialFile;

void installFiles()
{
    static const bool installed = [] {
        engine::setCreateFileStreamHook([](const std::string& fileName, engine::FileOpenMode) -> std::unique_ptr<tk::Stream> {
            if (fileName.ends_with(".mtl") || fileName.ends_with(".MTL"))
                return std::make_unique<tk::MemoryStream>(materialFile);
            return nullptr;
        });
        engine::setFileStreamExistsHook([](const std::string& fileName) { return fileName.ends_with(".mtl"); });
        return true;
    }();
    (void)installed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::registerMeshesClasses();
    installFiles();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find("\n=mtl\n");
    const std::string_view model = bytes.substr(0, split);
    materialFile = split == std::string_view::npos ? std::string() : std::string(bytes.substr(split + 6));

    engine::MaterialLibrary library;
    engine::FreeForm form;
    form.setMaterialLibrary(&library);
    form.setIgnoreMissingTextures(size % 2 == 0);
    engine::setObjSplitFaceGroups(size % 3 == 0);
    engine::test::loadAndUse(form, "x.obj", model);
    return 0;
}
