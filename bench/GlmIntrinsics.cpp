/*
 * Runs glm's matrix, vector, quaternion and ray routines over arrays of the engine's records. Most
 * functions cast those arrays to glm types in place, which the static assertions and the alignment
 * checks in view permit, and loop through computeEachCase or on their own. The macros must come
 * before the first glm include, because glm reads them while its headers are preprocessed.
 */
#define GLM_FORCE_INTRINSICS
#define GLM_FORCE_DEFAULT_ALIGNED_GENTYPES
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/intersect.hpp>

#include "CaseLoop.h"
#include "GlmIntrinsics.h"
#include "GlmRays.h"

#include <cassert>
#include <cstdint>

namespace glm_intrinsics {

namespace {

// Stops the build when glm would fall back to scalar code or packed types.
static_assert(GLM_CONFIG_SIMD == GLM_ENABLE && GLM_CONFIG_ALIGNED_GENTYPES == GLM_ENABLE);
static_assert(alignof(glm::mat4) == 16 && alignof(glm::vec4) == 16 && alignof(glm::quat) == 16);
static_assert(sizeof(glm::mat4) == sizeof(engine::Matrix4f) && sizeof(glm::vec4) == sizeof(engine::Vector4f));
using PackedVec3 = glm::vec<3, float, glm::packed_highp>;
// The default vec3 is padded to 16 bytes here, so a cast array of 12-byte points would drift from
// the second element on.
static_assert(sizeof(PackedVec3) == sizeof(engine::Vector3f));
// glm keeps a quaternion's x, y, z, w in that order, as the engine does.
static_assert(sizeof(glm::quat) == sizeof(engine::Quaternion));

// The engine's records seen as glm's aligned types: same bytes, checked alignment.
template <class Glm, class Record>
const Glm* view(const Record* records)
{
    // Checking the first record is enough, since the sizes are multiples of 16.
    assert(reinterpret_cast<std::uintptr_t>(records) % alignof(Glm) == 0);
    return reinterpret_cast<const Glm*>(records);
}

template <class Glm, class Record>
Glm* view(Record* records)
{
    assert(reinterpret_cast<std::uintptr_t>(records) % alignof(Glm) == 0);
    return reinterpret_cast<Glm*>(records);
}

} // namespace

// Tests run from the widest set down, because an AVX2 build of glm sets the AVX and SSE4.1 bits
// too.
const char* instructionSets()
{
#if GLM_ARCH & GLM_ARCH_AVX2_BIT
    return "AVX2";
#elif GLM_ARCH & GLM_ARCH_AVX_BIT
    return "AVX";
#elif GLM_ARCH & GLM_ARCH_SSE41_BIT
    return "SSE4.1";
#else
    return "SSE2";
#endif
}

void multiply(const engine::Matrix4f* a, const engine::Matrix4f* b, engine::Matrix4f* product, std::size_t count,
              int placement)
{
    // Reading rows as columns transposes both matrices, and a transposed product reverses its
    // factors.
    bench::computeEachCase(placement, view<glm::mat4>(product), count, [](const glm::mat4& ga, const glm::mat4& gb) { return gb * ga; },
                           view<glm::mat4>(a), view<glm::mat4>(b));
}

void inverse(const engine::Matrix4f* matrices, engine::Matrix4f* inverses, std::size_t count, int placement)
{
    // Nothing is swapped here: the inverse of a transpose is the transpose of the inverse.
    bench::computeEachCase(placement, view<glm::mat4>(inverses), count, [](const glm::mat4& m) { return glm::inverse(m); },
                           view<glm::mat4>(matrices));
}

void transform(const engine::Matrix4f& m, const engine::Vector4f* points, engine::Vector4f* transformed,
               std::size_t count, int placement)
{
    // The local copy, captured by value, cannot be changed by writes to the output.
    const glm::mat4 gm = *view<glm::mat4>(&m);
    bench::computeEachCase(placement, view<glm::vec4>(transformed), count, [gm](const glm::vec4& v) { return gm * v; },
                           view<glm::vec4>(points));
}

void transformPoints(const engine::Matrix4f& m, const engine::Vector3f* points, engine::Vector3f* transformed,
                     std::size_t count, int placement)
{
    const glm::mat4 gm = *view<glm::mat4>(&m);
    // The w of 1 brings in the translation; the result's w is dropped without a divide.
    bench::computeEachCase(placement, reinterpret_cast<PackedVec3*>(transformed), count,
                           [gm](const PackedVec3& p) { return PackedVec3(gm * glm::vec4(glm::vec3(p), 1.0f)); },
                           reinterpret_cast<const PackedVec3*>(points));
}

void slerp(const engine::Quaternion* q1, const engine::Quaternion* q2, const float* t, engine::Quaternion* result,
           std::size_t count, bool normalised)
{
    const glm::quat* g1 = view<glm::quat>(q1);
    const glm::quat* g2 = view<glm::quat>(q2);
    glm::quat* out = view<glm::quat>(result);
    // Chosen once, outside the loops, so that no case pays for the test.
    if (normalised) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = glm::normalize(glm::slerp(g1[i], g2[i], t[i]));
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = glm::slerp(g1[i], g2[i], t[i]);
    }
}

void intersectRays(const Ray* rays, RayHit* hits, std::size_t count, bool withPoint)
{
    // A hit's point is written only when withPoint is set and the ray hits; otherwise it keeps its
    // earlier contents.
    intersectRaysWithGlm<glm::vec3, glm::vec2>(rays, hits, count, withPoint);
}

} // namespace glm_intrinsics
