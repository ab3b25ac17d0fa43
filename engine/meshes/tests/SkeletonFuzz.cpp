// Reads arbitrary bytes as a skeleton followed by a native mesh file (a little-endian 32-bit
// length, that many bytes of skeleton stream, then the mesh file), then uses them the way an
// animated mesh does: every read object writes back to the bytes it was read from, frames
// pose the bones, the skin and morph targets follow, ragdoll mode goes on and off.

#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/SkeletonMeshObject.h"
#include "toolkit/base/MemoryStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Whatever was read writes back and reads again to the same bytes.
template <typename Object>
void checkRoundTrip(const Object& object)
{
    const std::string image = object.saveToString();
    Object again;
    again.loadFromString(image);
    if (again.saveToString() != image)
        std::abort();
}

// Runs one animation step; refusals (frames of unequal sizes, indices out of range) are
// exceptions, never crashes.
template <typename Step>
void attempt(Step step)
{
    try {
        step();
    } catch (const tk::Exception&) {
    }
}

void animate(engine::FreeForm& form)
{
    engine::Skeleton& skeleton = form.skeleton();
    const int frames = std::min(skeleton.frames().count(), 4);
    for (int i = 0; i < frames; ++i)
        attempt([&] {
            skeleton.morphTo(i);
            skeleton.morphMesh(true);
        });
    attempt([&] {
        skeleton.lerp(0, frames - 1, 0.5f);
        skeleton.morphMesh(false);
    });
    attempt([&] {
        const engine::BlendedLerpInfo blend[] = { { 0, 1, 0.25f, 0.5f }, { frames - 1, 0, 0.75f, 1 } };
        skeleton.blendedLerps(blend);
        skeleton.morphMesh(true);
    });
    attempt([&] { skeleton.makeSkeletalTranslationStatic(0, frames - 1); });
    attempt([&] { skeleton.makeSkeletalRotationDelta(0, frames - 1); });
    attempt([&] {
        skeleton.startRagdoll();
        skeleton.morphMesh(true);
        skeleton.stopRagdoll();
        skeleton.morphMesh(true);
    });
    engine::MeshObjectList& objects = form.meshObjects();
    attempt([&] { objects.morphTo(0); });
    attempt([&] { objects.lerp(0, objects.morphTargetCount() - 1, 0.5f); });
    objects.saveToString();
    skeleton.saveToString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::registerMeshesClasses();
    std::uint32_t skeletonSize = 0;
    if (size >= sizeof skeletonSize)
        std::memcpy(&skeletonSize, data, sizeof skeletonSize);
    const std::string_view rest(reinterpret_cast<const char*>(data) + std::min(size, sizeof skeletonSize),
        size - std::min(size, sizeof skeletonSize));
    const std::string_view skeletonBytes = rest.substr(0, skeletonSize);
    const std::string_view meshBytes = rest.substr(skeletonBytes.size());

    engine::FreeForm form;
    try {
        form.skeleton().loadFromString(skeletonBytes);
        checkRoundTrip(form.skeleton());
    } catch (const tk::Exception&) {
    }
    tk::MemoryStream mesh(meshBytes);
    mesh.setName("x.s3dm");
    try {
        form.addDataFromStream("x.s3dm", mesh);
        checkRoundTrip(form.meshObjects());
    } catch (const tk::Exception&) {
        if (form.meshObjects().count() != 0)
            std::abort();
    }
    animate(form);
    return 0;
}
