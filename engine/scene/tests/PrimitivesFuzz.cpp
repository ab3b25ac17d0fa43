// Reads arbitrary text as a stored tree of scene objects, then draws every object of it
// against the recording GL and casts a ray at it: any outcome but a tk::Exception is a fault.

#include "QuadricRecorder.h"

#include "engine/scene/BaseSceneObject.h"
#include "engine/scene/SceneClasses.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/ObjectText.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (engine::registerSceneClasses(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<tk::Component> read;
    try {
        read.reset(tk::componentFromText(text, nullptr));
    } catch (const tk::Exception&) {
        return 0;
    }
    auto* root = dynamic_cast<engine::BaseSceneObject*>(read.get());
    if (!root)
        return 0;
    engine::test::QuadricRecorder recorder;
    const std::function<void(engine::BaseSceneObject&)> visit = [&](engine::BaseSceneObject& object) {
        try {
            object.buildList(recorder.rci());
            engine::Vector4f point;
            engine::Vector4f normal;
            object.rayCastIntersect({ 0.3f, 5, 0.2f, 1 }, { -0.01f, -1, 0.02f, 0 }, &point, &normal);
            object.axisAlignedDimensionsUnscaled();
        } catch (const tk::Exception&) {
        }
        recorder.clear();
        for (int i = 0; i < object.count(); ++i)
            visit(*object.child(i));
    };
    visit(*root);
    return 0;
}
