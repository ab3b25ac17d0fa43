// Times ray casts against a mesh of about a million triangles: through the octree, by testing
// every triangle, and through Embree's BVH, the well-known ray engine. All three must report
// the same hits (brute force on a sample of the rays, as it is slow).

#include "Timing.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/Octree.h"

#include <embree3/rtcore.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace {

using engine::Vector3f;
using engine::Vector4f;

// Infinity stands for no hit, so it can start a search for the smallest parameter, serve as a
// ray's far limit and be tested with ==.
constexpr float miss = std::numeric_limits<float>::infinity();

// A side x side grid of quads over [-1, 1]² on a wavy surface, two triangles each.
void wavySurface(int side, engine::AffineVectorList& triangles, Vector3f& min, Vector3f& max)
{
    // Two triangles of three corners make six vertices a quad: a side of 708 gives 3,007,584
    // vertices, or 1,002,528 triangles.
    triangles.setCapacity(6 * side * side);
    // Maps grid indices 0..side to -1..1. Neighbouring quads compute a shared corner from the same
    // indices, so they get identical coordinates and the surface has no cracks.
    const auto point = [side](int i, int j) {
        const float x = -1 + 2 * float(i) / float(side), y = -1 + 2 * float(j) / float(side);
        return Vector3f { x, y, 0.1f * std::sin(7 * x) * std::cos(5 * y) };
    };
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            // Both triangles share the diagonal from (i, j) to (i + 1, j + 1) and wind
            // counter-clockwise seen from above.
            triangles.add(point(i, j), point(i + 1, j), point(i + 1, j + 1));
            triangles.add(point(i, j), point(i + 1, j + 1), point(i, j + 1));
        }
    // The sine times the cosine stays within -1..1, so this box holds the surface without a pass
    // over the vertices. A change of the 0.1 amplitude above must be made here too.
    min = { -1, -1, -0.1f };
    max = { 1, 1, 0.1f };
}

// The vector is not normalised: it reaches from the start to the target point, so parameter 1 lies
// on the plane z = 0.
struct Ray {
    Vector4f start;
    Vector4f vector;
};

// From above the surface towards points around it; some pass beside it.
std::vector<Ray> randomRays(int count)
{
    // The fixed seed gives the same rays on every run of a build.
    std::mt19937 random(7);
    // Starts lie at least 0.5 up, above the surface's highest 0.1, and targets at height 0, so
    // every ray points down. Targets reach 1.2 while the surface ends at 1, which lets some rays
    // miss.
    std::uniform_real_distribution<float> across(-1.5f, 1.5f), height(0.5f, 1.5f), target(-1.2f, 1.2f);
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const Vector4f start { across(random), across(random), height(random), 1 };
        const Vector4f end { target(random), target(random), 0, 1 };
        rays.push_back({ start, end - start });
    }
    return rays;
}

// The ray parameter of a hit point.
float parameterOf(const Ray& ray, const Vector4f& point)
{
    // Dividing by the vector's length gives the distance in units of that vector, the same unit as
    // Embree's tfar, so the two can be compared directly.
    return engine::vectorLength(point - ray.start) / engine::vectorLength(ray.vector);
}

// Tests every triangle and keeps the smallest parameter, as the hits come in list order and not by
// distance; without a hit the result stays `miss`.
float bruteForce(const engine::AffineVectorList& triangles, const Ray& ray)
{
    const Vector3f* p = triangles.list();
    float best = miss;
    Vector4f point;
    for (int k = 0; k + 2 < triangles.count(); k += 3)
        if (engine::intersectRayWithTriangle(ray.start, ray.vector, p[k], p[k + 1], p[k + 2], &point))
            best = std::min(best, parameterOf(ray, point));
    return best;
}

// Owns an Embree device and a scene with one triangle geometry; the constructor copies the
// triangles and builds the BVH, and the destructor releases both handles.
class EmbreeScene {
public:
    explicit EmbreeScene(const engine::AffineVectorList& triangles)
        : m_device(rtcNewDevice("threads=1")) // one thread, as the octree builds
        , m_scene(rtcNewScene(m_device))
    {
        const auto vertices = static_cast<std::size_t>(triangles.count());
        RTCGeometry geometry = rtcNewGeometry(m_device, RTC_GEOMETRY_TYPE_TRIANGLE);
        // Embree allocates this buffer and reads it as three floats per vertex, one
        // sizeof(Vector3f) apart, so Vector3f must begin with its x, y and z floats.
        auto* vertexBuffer = static_cast<Vector3f*>(
            rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, sizeof(Vector3f), vertices));
        auto* indexBuffer = static_cast<unsigned*>(rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0,
            RTC_FORMAT_UINT3, 3 * sizeof(unsigned), vertices / 3));
        // The list repeats shared corners, so the indices simply count up: triangle t uses
        // vertices 3t, 3t + 1 and 3t + 2.
        for (std::size_t i = 0; i < vertices; ++i) {
            vertexBuffer[i] = triangles.list()[i];
            indexBuffer[i] = unsigned(i);
        }
        // The geometry must be committed after its buffers are filled and before the scene's
        // commit, which builds the BVH.
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(m_scene, geometry);
        // The attached scene keeps its own reference, so the local one can go.
        rtcReleaseGeometry(geometry);
        rtcCommitScene(m_scene);
    }
    ~EmbreeScene()
    {
        rtcReleaseScene(m_scene);
        rtcReleaseDevice(m_device);
    }

    float cast(const Ray& ray) const
    {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit hit {};
        hit.ray.org_x = ray.start.x;
        hit.ray.org_y = ray.start.y;
        hit.ray.org_z = ray.start.z;
        hit.ray.dir_x = ray.vector.x;
        hit.ray.dir_y = ray.vector.y;
        hit.ray.dir_z = ray.vector.z;
        hit.ray.tnear = 0;
        hit.ray.tfar = miss;
        hit.ray.mask = ~0u;
        // Embree changes this id only on a hit, so it tells hit from miss afterwards; on a hit,
        // tfar shrinks to the nearest hit's parameter.
        hit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(m_scene, &context, &hit);
        return hit.hit.geomID == RTC_INVALID_GEOMETRY_ID ? miss : hit.ray.tfar;
    }

private:
    // Declared before the scene because members are initialised in this order and the scene is
    // created from the device.
    RTCDevice m_device;
    RTCScene m_scene;
};

// Both miss, or both hit at parameters that differ by rounding only.
bool sameHit(float a, float b)
{
    // Misses are tested apart because infinity minus infinity is NaN, which fails any comparison.
    // The tolerance is relative: at 0.8 it is 0.00008, so 0.80005 agrees and 0.8002 does not.
    return (a == miss && b == miss) || (a != miss && b != miss && std::fabs(a - b) <= 1e-4f * std::max(a, b));
}

// Compares only the rays both lists have, so the 200 brute force results are set against the first
// 200 of a full list.
int disagreements(const std::vector<float>& a, const std::vector<float>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        count += !sameHit(a[i], b[i]);
    return count;
}

double seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    engine::AffineVectorList triangles;
    Vector3f min, max;
    wavySurface(708, triangles, min, max);
    const int triangleCount = triangles.count() / 3;
    const std::vector<Ray> rays = randomRays(100000);
    const std::size_t bruteRays = 200;

    std::vector<float> brute(bruteRays);
    const double bruteNs = bench::bestNanosecondsPerItem(
        [&] {
            for (std::size_t i = 0; i < bruteRays; ++i)
                brute[i] = bruteForce(triangles, rays[i]);
        },
        brute.data(), bruteRays, 1);

    // The clock starts before the constructor, so Embree's build time includes copying the
    // triangles into its buffers.
    auto start = std::chrono::steady_clock::now();
    const EmbreeScene embree(triangles);
    const double embreeBuild = seconds(start);
    std::vector<float> theirs(rays.size());
    const double embreeNs = bench::bestNanosecondsPerItem(
        [&] {
            for (std::size_t i = 0; i < rays.size(); ++i)
                theirs[i] = embree.cast(rays[i]);
        },
        theirs.data(), rays.size(), 3);

    std::printf("ray casts on %d triangles, %zu rays (brute force: the first %zu)\n", triangleCount, rays.size(),
        bruteRays);
    std::printf("%-22s %10s %12s %14s %12s %12s %14s\n", "", "build (s)", "build/Embree", "rays/s", "vs brute",
        "time/Embree", "disagreements");
    // Nanoseconds per ray become rays per second: 1000 ns is 1,000,000 rays/s.
    std::printf("%-22s %10s %12s %14.0f %12s %12.1f %14d\n", "brute force", "-", "-", 1e9 / bruteNs, "1",
        bruteNs / embreeNs, disagreements(brute, theirs));
    std::printf("%-22s %10.2f %12s %14.0f %12.1f %12s %14s\n", "Embree BVH", embreeBuild, "1", 1e9 / embreeNs,
        bruteNs / embreeNs, "1", "-");
    // Each depth gets a new tree, and its row is set against the brute force and Embree times,
    // which must therefore be measured before this loop.
    for (const int depth : { 4, 5, 6 }) {
        engine::Octree octree;
        start = std::chrono::steady_clock::now();
        octree.initializeTree(min, max, triangles, depth);
        const double build = seconds(start);
        std::vector<float> ours(rays.size());
        const double oursNs = bench::bestNanosecondsPerItem(
            [&] {
                Vector4f point;
                // The octree reports a hit point, which is turned into a ray parameter within the
                // timed work.
                for (std::size_t i = 0; i < rays.size(); ++i)
                    ours[i] = octree.rayCastIntersect(rays[i].start, rays[i].vector, &point) ? parameterOf(rays[i], point)
                                                                                          : miss;
            },
            ours.data(), rays.size(), 3);
        // Where the octree and Embree differ, brute force tells whether the octree found what
        // testing every triangle finds.
        int differ = 0, bruteAgrees = 0;
        for (std::size_t i = 0; i < rays.size(); ++i)
            if (!sameHit(ours[i], theirs[i])) {
                ++differ;
                // Brute force runs here only for the rays in dispute, outside the timing. If 3
                // differ and this counts 3, the octree matched brute force on all of them.
                bruteAgrees += sameHit(ours[i], bruteForce(triangles, rays[i]));
            }
        char name[32];
        std::snprintf(name, sizeof name, "octree, depth %d", depth);
        std::printf("%-22s %10.2f %12.2f %14.0f %12.1f %12.1f %5d (%d, %d)\n", name, build, build / embreeBuild,
            1e9 / oursNs, bruteNs / oursNs, oursNs / embreeNs, differ, bruteAgrees, disagreements(ours, brute));
    }
    std::printf("(disagreements with Embree; in brackets: of those, how many brute force agrees with, and the\n"
                " octree's disagreements with brute force on its rays. vs brute: speed over brute force's; build/Embree\n"
                " and time/Embree: the row's time over Embree's. Both build on one thread and cast one ray at a\n"
                " time; Embree's traversal uses SIMD instructions, the octree scalar code)\n");
    return 0;
}
