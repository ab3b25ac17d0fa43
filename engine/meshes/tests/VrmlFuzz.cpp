// Loads arbitrary bytes as a VRML file into a free form with a material library, then uses
// what was read the way a mesh does.

#include "MeshFuzzChecks.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/VrmlParser.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::registerMeshesClasses();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The parser alone, keeping placeholders for what it skips.
    try {
        engine::VrmlParser parser;
        parser.setAllowUnknownNodes(true);
        parser.parse(text);
    } catch (const engine::VrmlParseError&) {
    }

    engine::MaterialLibrary library;
    engine::FreeForm form;
    if (size % 2 == 0)
        form.setMaterialLibrary(&library);
    engine::test::loadAndUse(form, "x.wrl", text);
    return 0;
}
