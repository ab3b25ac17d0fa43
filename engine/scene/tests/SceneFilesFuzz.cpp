// Loads arbitrary bytes as a scene file: the binary form (behind a resource header when the
// bytes start with one) or else the text form. A load either succeeds, and the scene it gives
// saves and loads again, or throws a tk::Exception and leaves only the empty root behind.

#include "engine/scene/Scene.h"
#include "engine/scene/SceneClasses.h"
#include "toolkit/base/BaseNames.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/ResourceHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void loadBinaryOrText(engine::Scene& scene, tk::MemoryStream& input)
{
    tk::skipResourceHeader(input);
    char signature[4] {};
    const std::int64_t start = input.position();
    const bool binary = input.read(signature, 4) == 4 && std::string_view(signature, 4) == tk::names::streamSignature;
    input.setPosition(start);
    if (binary) {
        scene.loadFromStream(input);
        return;
    }
    tk::MemoryStream converted;
    converted.setName(input.name());
    tk::objectTextToBinary(input, converted);
    converted.setPosition(0);
    scene.loadFromStream(converted);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (engine::registerSceneClasses(), true);
    (void)registered;
    tk::MemoryStream input(std::string_view(reinterpret_cast<const char*>(data), size));
    input.setName("fuzz.scene");
    engine::Scene scene;
    try {
        loadBinaryOrText(scene, input);
    } catch (const tk::Exception&) {
        if (scene.objects().count() != 0 || scene.componentCount() != 1)
            std::abort();
        return 0;
    }
    tk::MemoryStream saved;
    scene.saveToStream(saved);
    saved.setPosition(0);
    engine::Scene again;
    again.loadFromStream(saved);
    return 0;
}
