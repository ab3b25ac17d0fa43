// Times the engine's most used math routines against glm on the same random data, checks that
// both give the same results and prints how long the engine takes relative to glm: glm as it
// comes (scalar) and glm with its SIMD intrinsics and aligned types (GlmIntrinsics.cpp, built
// apart), both for the same instruction sets as the engine.
//
// Both libraries read the same matrix bytes: the engine's rows are glm's columns, so the
// engine's row-vector transform v x M is glm's M * v, and the engine's product A x B (A first)
// is glm's B * A.

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/intersect.hpp>

#include "CaseLoop.h"
#include "GlmIntrinsics.h"
#include "GlmRays.h"
#include "PageAlignedVector.h"
#include "Timing.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/PointListTransform.h"
#include "engine/core/math/QuaternionGeometry.h"
#include "engine/core/math/RayIntersection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

using engine::Matrix4f;
using engine::Quaternion;
using engine::Vector3f;
using engine::Vector4f;

constexpr std::size_t caseCount = 1 << 14;
constexpr int runs = 9;

// Every side's inputs and outputs start on a page, so that all sides stream at the same offsets.
template <class T>
using Array = bench::PageAlignedVector<T>;

static_assert(sizeof(glm::mat4) == sizeof(Matrix4f) && sizeof(glm::vec4) == sizeof(Vector4f) &&
              sizeof(glm::vec3) == sizeof(Vector3f));

glm::mat4 toGlm(const Matrix4f& m)
{
    glm::mat4 g;
    std::memcpy(&g, &m, sizeof m);
    return g;
}

glm::vec4 toGlm(const Vector4f& v) { return {v.x, v.y, v.z, v.w}; }
glm::vec3 toGlm(const Vector3f& v) { return {v.x, v.y, v.z}; }
glm::quat toGlm(const Quaternion& q) { return {q.realPart, q.imagPart.x, q.imagPart.y, q.imagPart.z}; }

// The best of several runs over all cases, in nanoseconds per case.
template <class Body>
double nanosecondsPerCase(Body&& body, const void* output)
{
    return bench::bestNanosecondsPerItem(body, output, caseCount, runs);
}

// The three sides timed in turn, three rounds each, keeping each side's best: on a loaded
// machine all then see the same spread of load.
struct Times {
    double engineNs = 1e300;
    double glmNs = 1e300;
    double simdNs = 1e300;
};

template <class Ours, class Theirs, class Simd>
Times timeInTurn(Ours&& ours, const void* ourOutput, Theirs&& theirs, const void* theirOutput, Simd&& simd,
                 const void* simdOutput)
{
    Times times;
    for (int round = 0; round < 3; ++round) {
        times.engineNs = std::min(times.engineNs, nanosecondsPerCase(ours, ourOutput));
        times.glmNs = std::min(times.glmNs, nanosecondsPerCase(theirs, theirOutput));
        times.simdNs = std::min(times.simdNs, nanosecondsPerCase(simd, simdOutput));
    }
    return times;
}

// The streaming rows: every side's loop timed at each of its placements (CaseLoop.h), the
// placements in turn, each side keeping its best.
template <class Ours, class Theirs, class Simd>
Times timeAtEachPlacement(Ours&& ours, const void* ourOutput, Theirs&& theirs, const void* theirOutput, Simd&& simd,
                          const void* simdOutput)
{
    Times best;
    for (int at = 0; at < bench::loopPlacements; ++at) {
        const Times times = timeInTurn([&] { ours(at); }, ourOutput, [&] { theirs(at); }, theirOutput, [&] { simd(at); }, simdOutput);
        best.engineNs = std::min(best.engineNs, times.engineNs);
        best.glmNs = std::min(best.glmNs, times.glmNs);
        best.simdNs = std::min(best.simdNs, times.simdNs);
    }
    return best;
}

// How far the engine's results lie from one glm side's.
struct Agreement {
    double largestDifference = 0;
    std::size_t disagreements = 0;
};

struct Report {
    const char* name;
    Times times;
    double tolerance;
    Agreement glm;
    Agreement simd;
};

bool agrees(const Agreement& a, double tolerance) { return a.largestDifference <= tolerance && a.disagreements == 0; }

bool print(const Report& r)
{
    const Times& t = r.times;
    const bool agree = agrees(r.glm, r.tolerance) && agrees(r.simd, r.tolerance);
    std::printf("%-18s %9.2f %9.2f %6.2f %9.2f %6.2f %10.3g %10.3g %6zu %6zu  %s\n", r.name, t.engineNs, t.glmNs,
                t.engineNs / t.glmNs, t.simdNs, t.engineNs / t.simdNs, r.glm.largestDifference,
                r.simd.largestDifference, r.glm.disagreements, r.simd.disagreements, agree ? "agree" : "DIFFER");
    return agree;
}

double largestDifference(const float* a, const float* b, std::size_t count)
{
    double largest = 0;
    for (std::size_t i = 0; i < count; ++i)
        largest = std::max(largest, double(std::fabs(a[i] - b[i])) / std::max(1.0f, std::fabs(b[i])));
    return largest;
}

class Cases {
public:
    Cases() : m_random(20261212) {}

    float value(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }

    Matrix4f matrix()
    {
        Matrix4f m;
        for (std::size_t i = 0; i < 16; ++i)
            m[i / 4][i % 4] = value(-1, 1);
        return m;
    }

    // Well conditioned, so that both inverses are accurate.
    Matrix4f invertibleMatrix()
    {
        Matrix4f m = matrix();
        for (std::size_t i = 0; i < 4; ++i)
            m[i][i] += 4;
        return m;
    }

    Vector3f point() { return {value(-1, 1), value(-1, 1), value(-1, 1)}; }
    Vector4f vector() { return {value(-1, 1), value(-1, 1), value(-1, 1), value(-1, 1)}; }

    Quaternion rotation()
    {
        const Vector3f axis = point();
        return engine::createQuaternionFromAxisAngle(axis, value(-180, 180));
    }

private:
    std::mt19937 m_random;
};

Report benchmarkMultiply(Cases& cases)
{
    Array<Matrix4f> a(caseCount), b(caseCount), ours(caseCount), simd(caseCount);
    Array<glm::mat4> ga(caseCount), gb(caseCount), theirs(caseCount);
    for (std::size_t i = 0; i < caseCount; ++i) {
        a[i] = cases.matrix();
        b[i] = cases.matrix();
        ga[i] = toGlm(a[i]);
        gb[i] = toGlm(b[i]);
    }
    Report r{"matrix multiply", {}, 1e-6, {}, {}};
    r.times = timeAtEachPlacement(
        [&](int at) { bench::computeEachCase(at, ours.data(), a.size(), [](const Matrix4f& x, const Matrix4f& y) { return engine::multiplyMatrices(x, y); }, a.data(), b.data()); }, ours.data(),
        [&](int at) { bench::computeEachCase(at, theirs.data(), ga.size(), [](const glm::mat4& x, const glm::mat4& y) { return y * x; }, ga.data(), gb.data()); }, theirs.data(),
        [&](int at) { glm_intrinsics::multiply(a.data(), b.data(), simd.data(), a.size(), at); }, simd.data());
    r.glm.largestDifference = largestDifference(&ours[0].x.x, &theirs[0][0][0], 16 * caseCount);
    r.simd.largestDifference = largestDifference(&ours[0].x.x, &simd[0].x.x, 16 * caseCount);
    return r;
}

Report benchmarkInverse(Cases& cases)
{
    Array<Matrix4f> a(caseCount), ours(caseCount), simd(caseCount);
    Array<glm::mat4> ga(caseCount), theirs(caseCount);
    for (std::size_t i = 0; i < caseCount; ++i) {
        a[i] = cases.invertibleMatrix();
        ga[i] = toGlm(a[i]);
    }
    Report r{"matrix inverse", {}, 1e-5, {}, {}};
    r.times = timeAtEachPlacement(
        [&](int at) { bench::computeEachCase(at, ours.data(), a.size(), [](const Matrix4f& x) { return engine::inverseMatrix(x); }, a.data()); }, ours.data(),
        [&](int at) { bench::computeEachCase(at, theirs.data(), ga.size(), [](const glm::mat4& x) { return glm::inverse(x); }, ga.data()); }, theirs.data(),
        [&](int at) { glm_intrinsics::inverse(a.data(), simd.data(), a.size(), at); }, simd.data());
    r.glm.largestDifference = largestDifference(&ours[0].x.x, &theirs[0][0][0], 16 * caseCount);
    r.simd.largestDifference = largestDifference(&ours[0].x.x, &simd[0].x.x, 16 * caseCount);
    return r;
}

// The engine's form for one record run by the loop every side shares (CaseLoop.h), at the given
// placement.
template <class Record, class EngineForm>
auto eachRecord(EngineForm form)
{
    return [form](int at, const Matrix4f& m, const Record* records, Record* results, std::size_t count) {
        bench::computeEachCase(at, results, count, [m, form](const Record& v) { return form(v, m); }, records);
    };
}

// One random matrix applied to random records, each side in its own form: the engine's records
// and glm's of the same bytes. glm's forms run in the shared loop; the engine's loop is given.
template <class GlmRecord, class Record, class EngineLoop, class GlmForm, class SimdLoop>
Report benchmarkTransform(const char* name, Cases& cases, Record (Cases::*draw)(), EngineLoop engineLoop, GlmForm glmForm,
                          SimdLoop simdLoop)
{
    static_assert(sizeof(GlmRecord) == sizeof(Record));
    constexpr std::size_t components = sizeof(Record) / sizeof(float);
    const Matrix4f m = cases.matrix();
    const glm::mat4 gm = toGlm(m);
    Array<Record> records(caseCount), ours(caseCount), simd(caseCount);
    Array<GlmRecord> grecords(caseCount), theirs(caseCount);
    for (std::size_t i = 0; i < caseCount; ++i) {
        records[i] = (cases.*draw)();
        grecords[i] = toGlm(records[i]);
    }
    Report r{name, {}, 1e-6, {}, {}};
    r.times = timeAtEachPlacement(
        [&](int at) { engineLoop(at, m, records.data(), ours.data(), records.size()); }, ours.data(),
        [&](int at) { bench::computeEachCase(at, theirs.data(), grecords.size(), [gm, glmForm](const GlmRecord& v) { return glmForm(v, gm); }, grecords.data()); }, theirs.data(),
        [&](int at) { simdLoop(m, records.data(), simd.data(), records.size(), at); }, simd.data());
    r.glm.largestDifference = largestDifference(&ours[0].x, &theirs[0][0], components * caseCount);
    r.simd.largestDifference = largestDifference(&ours[0].x, &simd[0].x, components * caseCount);
    return r;
}

// All four components of any vector: the general form the product is made of.
Report benchmarkVectorTransform(Cases& cases)
{
    return benchmarkTransform<glm::vec4>(
        "vector transform", cases, &Cases::vector,
        eachRecord<Vector4f>([](const Vector4f& v, const Matrix4f& m) { return engine::transformVector(v, m); }),
        [](const glm::vec4& v, const glm::mat4& m) { return m * v; }, glm_intrinsics::transform);
}

// Points as the engine's lists keep them (x, y, z packed), each side with its point form: the
// engine's transformPoint, glm's vec3(m * vec4(p, 1)).
Report benchmarkPointTransform(Cases& cases)
{
    return benchmarkTransform<glm::vec3>(
        "point transform", cases, &Cases::point,
        eachRecord<Vector3f>([](const Vector3f& p, const Matrix4f& m) { return engine::transformPoint(p, m); }),
        [](const glm::vec3& p, const glm::mat4& m) { return glm::vec3(m * glm::vec4(p, 1.0f)); }, glm_intrinsics::transformPoints);
}

// A whole list of points, as the engine's lists transform theirs: the engine's list form (four
// points at a time, the point form's bits) against glm's point forms of the row above, each in
// the shared loop.
Report benchmarkPointList(Cases& cases)
{
    return benchmarkTransform<glm::vec3>(
        "point list", cases, &Cases::point,
        [](int, const Matrix4f& m, const Vector3f* points, Vector3f* results, std::size_t count) {
            engine::transformPointList(points, count, m, results);
        },
        [](const glm::vec3& p, const glm::mat4& m) { return glm::vec3(m * glm::vec4(p, 1.0f)); }, glm_intrinsics::transformPoints);
}

double largestQuaternionDifference(const Array<Quaternion>& ours, const Quaternion* theirs)
{
    return largestDifference(&ours[0].imagPart.x, &theirs[0].imagPart.x, 4 * ours.size());
}

// glm's slerp leaves the result as the weights make it; the engine normalises it. The second
// row times glm with the same normalisation.
Report benchmarkSlerp(Cases& cases, bool normalised)
{
    Array<Quaternion> q1(caseCount), q2(caseCount), ours(caseCount), simd(caseCount);
    Array<glm::quat> g1(caseCount), g2(caseCount), theirs(caseCount);
    Array<float> t(caseCount);
    for (std::size_t i = 0; i < caseCount; ++i) {
        q1[i] = cases.rotation();
        q2[i] = cases.rotation();
        t[i] = cases.value(0, 1);
        g1[i] = toGlm(q1[i]);
        g2[i] = toGlm(q2[i]);
    }
    Report r{normalised ? "slerp, normalised" : "quaternion slerp", {}, 1e-5, {}, {}};
    const auto engineSide = [&] { for (std::size_t i = 0; i < caseCount; ++i) ours[i] = engine::slerpQuaternions(q1[i], q2[i], t[i]); };
    const auto simdSide = [&] { glm_intrinsics::slerp(q1.data(), q2.data(), t.data(), simd.data(), caseCount, normalised); };
    if (normalised)
        r.times = timeInTurn(engineSide, ours.data(),
                             [&] { for (std::size_t i = 0; i < caseCount; ++i) theirs[i] = glm::normalize(glm::slerp(g1[i], g2[i], t[i])); }, theirs.data(),
                             simdSide, simd.data());
    else
        r.times = timeInTurn(engineSide, ours.data(),
                             [&] { for (std::size_t i = 0; i < caseCount; ++i) theirs[i] = glm::slerp(g1[i], g2[i], t[i]); }, theirs.data(),
                             simdSide, simd.data());
    Array<Quaternion> scalar(caseCount);
    for (std::size_t i = 0; i < caseCount; ++i)
        scalar[i] = {{theirs[i].x, theirs[i].y, theirs[i].z}, theirs[i].w};
    r.glm.largestDifference = largestQuaternionDifference(ours, scalar.data());
    r.simd.largestDifference = largestQuaternionDifference(ours, simd.data());
    return r;
}

// A hit whose barycentric position lies this close to an edge may fall either way in float.
constexpr float edgeMargin = 1e-4f;
// Where a ray grazes the triangle's plane at a smaller sine than this, float rounding moves the
// hit point along the ray too far for a meaningful comparison of the points.
constexpr double grazingSine = 0.01;

double sineToPlane(const Vector3f& p1, const Vector3f& p2, const Vector3f& p3, const Vector3f& direction)
{
    const glm::dvec3 n = glm::cross(glm::dvec3(toGlm(p2 - p1)), glm::dvec3(toGlm(p3 - p1)));
    const glm::dvec3 d(toGlm(direction));
    return std::fabs(glm::dot(n, d)) / (glm::length(n) * glm::length(d));
}

using glm_intrinsics::Ray;
using glm_intrinsics::RayHit;

struct Hit {
    bool hit;
    Vector4f point;
};

// Where one glm side's hits differ from the engine's. glm meets the whole line; the engine only
// what lies in front of the start.
Agreement compareHits(const Array<Ray>& rays, const Array<Hit>& ours, const Array<RayHit>& theirs)
{
    Agreement agreement;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const Ray& c = rays[i];
        const RayHit& h = theirs[i];
        const bool theirHit = h.hit && h.distance > 0;
        const float edgeDistance = std::min({h.u, h.v, 1 - h.u - h.v});
        if (ours[i].hit != theirHit) {
            if (!(h.hit && std::fabs(edgeDistance) < edgeMargin))
                ++agreement.disagreements;
            continue;
        }
        if (!theirHit || sineToPlane(c.p1, c.p2, c.p3, c.direction.xyz()) < grazingSine)
            continue;
        const glm::vec3 point = toGlm(c.start.xyz()) + h.distance * toGlm(c.direction.xyz());
        const float a[] = {ours[i].point.x, ours[i].point.y, ours[i].point.z};
        const float b[] = {point.x, point.y, point.z};
        agreement.largestDifference = std::max(agreement.largestDifference, largestDifference(a, b, 3));
    }
    return agreement;
}

// glm gives barycentric coordinates and a distance; the engine the hit point. The second row
// has glm compute the hit point from its distance as well.
Report benchmarkRayTriangle(Cases& cases, bool withPoint)
{
    Array<Ray> rays(caseCount);
    for (Ray& c : rays) {
        c.p1 = cases.point();
        c.p2 = cases.point();
        c.p3 = cases.point();
        // Aimed at a point around the triangle, so that about half of the rays hit it.
        const float u = cases.value(-0.3f, 1), v = cases.value(-0.3f, 1);
        const Vector3f target = c.p1 + (c.p2 - c.p1) * u + (c.p3 - c.p1) * v;
        const Vector3f start = cases.point() * 4;
        c.start = engine::toPoint(start);
        const Vector3f d = target - start;
        c.direction = {d.x, d.y, d.z, 0};
    }
    Array<Hit> ours(caseCount);
    Array<RayHit> theirs(caseCount), simd(caseCount);

    // Both compute in float; at a sine of 0.01 rounding alone moves a hit by up to about 1e-4.
    Report r{withPoint ? "ray/tri, hit point" : "ray/triangle", {}, 1e-3, {}, {}};
    r.times = timeInTurn([&] {
        for (std::size_t i = 0; i < caseCount; ++i) {
            const Ray& c = rays[i];
            ours[i].hit = engine::intersectRayWithTriangle(c.start, c.direction, c.p1, c.p2, c.p3, &ours[i].point);
        }
    }, ours.data(),
        [&] { intersectRaysWithGlm<glm::vec3, glm::vec2>(rays.data(), theirs.data(), caseCount, withPoint); }, theirs.data(),
        [&] { glm_intrinsics::intersectRays(rays.data(), simd.data(), caseCount, withPoint); }, simd.data());
    r.glm = compareHits(rays, ours, theirs);
    r.simd = compareHits(rays, ours, simd);
    return r;
}

} // namespace

int main()
{
    Cases cases;
    std::printf("%zu random cases per routine, best of %d runs, three rounds in turn; glm SIMD: intrinsics for %s, "
                "aligned types\n\n",
                caseCount, runs, glm_intrinsics::instructionSets());
    std::printf("%-18s %9s %9s %6s %9s %6s %10s %10s %6s %6s\n", "routine", "engine ns", "glm ns", "ratio", "SIMD ns",
                "ratio", "diff glm", "diff SIMD", "mis.", "mis.");
    bool agree = true;
    for (const Report& report : {benchmarkMultiply(cases), benchmarkInverse(cases), benchmarkVectorTransform(cases),
                                 benchmarkPointTransform(cases), benchmarkPointList(cases),
                                 benchmarkSlerp(cases, false), benchmarkSlerp(cases, true),
                                 benchmarkRayTriangle(cases, false), benchmarkRayTriangle(cases, true)})
        agree = print(report) && agree;
    std::printf("\nratio: engine time / that glm's time. diff: largest relative difference of the results from that "
                "glm's; mis.: hits that disagree (first glm, then glm SIMD).\n"
                "multiply, inverse, transforms: every side runs the same out-of-line loop, one case in and one out,\n"
                "timed with the loop at four placements 16 bytes apart, the best kept. Transforms: the engine sums the\n"
                "weighted rows in order (x, y, z, w), glm SIMD as (x + y) + (z + w), hence the difference. point list:\n"
                "the engine transforms the list in one call, four points at a time; glm as in the point row.\n");
    return agree ? 0 : 1;
}
