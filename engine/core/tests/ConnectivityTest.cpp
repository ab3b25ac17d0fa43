#include "engine/core/Connectivity.h"

#include "MathExpectations.h"
#include "engine/core/tests/ListValues.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

using test::values;

// A silhouette edge or cap read back as its points, so that tests do not depend on the
// silhouette's own vertex numbering.
std::vector<Vector3f> pointsOf(const Silhouette& silhouette, const IntegerList& indices)
{
    std::vector<Vector3f> points;
    for (const int index : values(indices))
        points.push_back(silhouette.vertices().get(index).xyz());
    return points;
}

using Edge = std::pair<std::array<float, 3>, std::array<float, 3>>;

std::set<Edge> directedEdges(const Silhouette& silhouette)
{
    const std::vector<Vector3f> points = pointsOf(silhouette, silhouette.indices());
    std::set<Edge> edges;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        edges.insert({{points[i].x, points[i].y, points[i].z}, {points[i + 1].x, points[i + 1].y, points[i + 1].z}});
    return edges;
}

constexpr Vector3f a {0, 0, 0};
constexpr Vector3f b {1, 0, 0};
constexpr Vector3f c {0, 1, 0};
constexpr Vector3f d {0, 0, 1};

// A closed tetrahedron whose faces wind counter-clockwise seen from outside; the base
// (normal -z) is face 0.
void addTetrahedron(Connectivity& connectivity)
{
    connectivity.addFace(a, c, b);
    connectivity.addFace(a, b, d);
    connectivity.addFace(a, d, c);
    connectivity.addFace(b, c, d);
}

SilhouetteParameters seenFrom(const Vector3f& point, bool capping)
{
    SilhouetteParameters parameters;
    parameters.seenFrom = point;
    parameters.cappingRequired = capping;
    return parameters;
}

TEST(ConnectivityTest, TrianglesSharingAnEdgeShareItsVerticesAndTheEdge)
{
    Connectivity connectivity(false);
    EXPECT_EQ(connectivity.addFace(a, b, c), 0);
    EXPECT_EQ(connectivity.addFace(c, b, d), 1);

    EXPECT_EQ(connectivity.vertices().count(), 4);
    EXPECT_EQ(connectivity.edgeCount(), 5);
    EXPECT_EQ(connectivity.faceCount(), 2);
    EXPECT_EQ(values(connectivity.faceVertexIndex()), (std::vector<int> {0, 1, 2, 2, 1, 3}));
    // Edge 1 is (b, c) of face 0; face 1 meets it in the other direction.
    EXPECT_EQ(values(connectivity.edgeVertices()), (std::vector<int> {0, 1, 1, 2, 2, 0, 1, 3, 3, 2}));
    EXPECT_EQ(values(connectivity.edgeFaces()), (std::vector<int> {0, -1, 0, 1, 0, -1, 1, -1, 1, -1}));

    // A known edge answers with the position of its second face; a new one with its index.
    EXPECT_EQ(connectivity.addIndexedEdge(2, 1, 7), 3);
    EXPECT_EQ(connectivity.edgeFaces().get(3), 7);
    EXPECT_EQ(connectivity.addIndexedEdge(0, 3, 1), 5);
}

TEST(ConnectivityTest, TetrahedronSeenFromBelowOutlinesItsBaseWithTheOtherFacesAsCaps)
{
    for (const bool precompute : {true, false}) {
        SCOPED_TRACE(precompute ? "precomputed normals" : "normals per silhouette");
        Connectivity connectivity(precompute);
        addTetrahedron(connectivity);
        EXPECT_EQ(connectivity.edgeCount(), 6);

        std::unique_ptr<Silhouette> silhouette;
        connectivity.createSilhouette(seenFrom({0.2f, 0.2f, -5}, true), silhouette, false);
        ASSERT_TRUE(silhouette);
        EXPECT_EQ(std::vector<std::uint8_t>(connectivity.faceVisible().list(), connectivity.faceVisible().list() + 4),
            (std::vector<std::uint8_t> {1, 0, 0, 0}));
        // The base's edges, in the winding of the side faces that do not see the point.
        EXPECT_EQ(directedEdges(*silhouette),
            (std::set<Edge> {{{0, 1, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}}}));
        EXPECT_EQ(pointsOf(*silhouette, silhouette->capIndices()), (std::vector<Vector3f> {a, b, d, a, d, c, b, c, d}));
        // Every corner is stored once.
        EXPECT_EQ(silhouette->vertices().count(), 4);
    }
}

TEST(ConnectivityTest, OpenTriangleGivesItsEdgesOnlyFromBehind)
{
    Connectivity connectivity(true);
    connectivity.addFace(a, b, c);
    std::unique_ptr<Silhouette> silhouette;
    connectivity.createSilhouette(seenFrom({0.2f, 0.2f, 3}, false), silhouette, false);
    EXPECT_EQ(silhouette->indices().count(), 0);

    connectivity.createSilhouette(seenFrom({0.2f, 0.2f, -3}, false), silhouette, false);
    EXPECT_EQ(pointsOf(*silhouette, silhouette->indices()), (std::vector<Vector3f> {a, b, b, c, c, a}));
    EXPECT_EQ(silhouette->vertices().count(), 3);
}

TEST(ConnectivityTest, AnExistingSilhouetteIsEmptiedOrAppendedTo)
{
    Connectivity connectivity(true);
    addTetrahedron(connectivity);
    // Reached through the base, as shadow renderers hold it.
    BaseConnectivity& base = connectivity;
    auto silhouette = std::make_unique<Silhouette>();
    const Silhouette* kept = silhouette.get();
    base.createSilhouette(seenFrom({0.2f, 0.2f, -5}, false), silhouette, false);
    base.createSilhouette(seenFrom({0.2f, 0.2f, -5}, false), silhouette, false);
    EXPECT_EQ(silhouette.get(), kept);
    EXPECT_EQ(silhouette->vertices().count(), 3);
    EXPECT_EQ(silhouette->indices().count(), 6);

    // Appending starts a fresh numbering, so the shared corners come again.
    base.createSilhouette(seenFrom({0.2f, 0.2f, -5}, false), silhouette, true);
    EXPECT_EQ(silhouette->vertices().count(), 6);
    EXPECT_EQ(values(silhouette->indices()).back(), 5);
}

// The numbering a search of the lists in order gives, which the hash indexes must match.
struct LinearConnectivity {
    std::vector<Vector3f> vertices;
    std::vector<int> edgeVertices;
    std::vector<int> edgeFaces;
    std::vector<int> faceVertexIndex;

    int vertex(const Vector3f& point)
    {
        const auto found = std::find(vertices.begin(), vertices.end(), point);
        if (found != vertices.end())
            return static_cast<int>(found - vertices.begin());
        vertices.push_back(point);
        return static_cast<int>(vertices.size()) - 1;
    }
    void edge(int v0, int v1, int face)
    {
        for (std::size_t e = 0; e < edgeVertices.size(); e += 2)
            if ((edgeVertices[e] == v0 && edgeVertices[e + 1] == v1) || (edgeVertices[e] == v1 && edgeVertices[e + 1] == v0)) {
                edgeFaces[e + 1] = face;
                return;
            }
        edgeVertices.insert(edgeVertices.end(), {v0, v1});
        edgeFaces.insert(edgeFaces.end(), {face, -1});
    }
    void indexedFace(int i0, int i1, int i2, int index)
    {
        faceVertexIndex.insert(faceVertexIndex.end(), {i0, i1, i2});
        edge(i0, i1, index);
        edge(i1, i2, index);
        edge(i2, i0, index);
    }
    void face(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, int index)
    {
        const int i0 = vertex(p0), i1 = vertex(p1), i2 = vertex(p2);
        indexedFace(i0, i1, i2, index);
    }
    // The faces (p0, p1, p2) and (p2, p3, p0) over four corners welded once each.
    void quad(const Vector3f& p0, const Vector3f& p1, const Vector3f& p2, const Vector3f& p3, int index)
    {
        const int i0 = vertex(p0), i1 = vertex(p1), i2 = vertex(p2), i3 = vertex(p3);
        indexedFace(i0, i1, i2, index);
        indexedFace(i2, i3, i0, index + 1);
    }
    int faceCount() const { return static_cast<int>(faceVertexIndex.size() / 3); }
};

void expectSameLists(const Connectivity& connectivity, const LinearConnectivity& reference)
{
    const AffineVectorList& vertices = connectivity.vertices();
    ASSERT_EQ(vertices.count(), static_cast<int>(reference.vertices.size()));
    // Compared bit for bit, so that NaN corners and the sign of zeros count too.
    for (int i = 0; i < vertices.count(); ++i)
        ASSERT_EQ(std::memcmp(&vertices.list()[i], &reference.vertices[std::size_t(i)], sizeof(Vector3f)), 0) << i;
    EXPECT_EQ(values(connectivity.faceVertexIndex()), reference.faceVertexIndex);
    EXPECT_EQ(values(connectivity.edgeVertices()), reference.edgeVertices);
    EXPECT_EQ(values(connectivity.edgeFaces()), reference.edgeFaces);
}

TEST(ConnectivityTest, HashIndexesNumberLikeALinearSearch)
{
    // Grids folded onto themselves with some faces repeated (a third face on an edge replaces
    // the second) and with -0 and +0 in the same spot, which are equal points. The larger one
    // grows the vertex table several times.
    for (const auto [side, foldX, foldY] : {std::array {6, 4, 3}, std::array {40, 29, 23}}) {
        SCOPED_TRACE(side);
        std::vector<std::array<Vector3f, 3>> faces;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                const float x = float(i % foldX), y = float(j % foldY);
                faces.push_back({Vector3f {x, y, -0.0f}, Vector3f {x + 1, y, 0}, Vector3f {x, y + 1, 0}});
                faces.push_back({Vector3f {x + 1, y + 1, 0}, Vector3f {x, y + 1, 0.0f}, Vector3f {x + 1, y, -0.0f}});
            }
        Connectivity connectivity(false);
        LinearConnectivity reference;
        for (std::size_t f = 0; f < faces.size(); ++f) {
            connectivity.addFace(faces[f][0], faces[f][1], faces[f][2]);
            reference.face(faces[f][0], faces[f][1], faces[f][2], static_cast<int>(f));
        }
        // Quads of new points, one of them twice in the same quad.
        const Vector3f p {-1, -1, 0}, q {-2, -1, 0}, r {-2, -2, 0};
        const int face = static_cast<int>(faces.size());
        EXPECT_EQ(connectivity.addQuad(p, q, p, r), face);
        reference.quad(p, q, p, r, face);
        EXPECT_EQ(connectivity.addQuad({-3, 0, 0}, p, {-3, 1, 0}, {-0.0f, 0, 0}), face + 2);
        reference.quad({-3, 0, 0}, p, {-3, 1, 0}, {-0.0f, 0, 0}, face + 2);

        expectSameLists(connectivity, reference);
    }
}

// Faces given by points are welded in batches; every other call sees them as if each had
// been added on its own. A long mixed run, crossing many batches, over corners that meet
// the welding's special cases: -0 beside +0, NaN coordinates (equal to nothing), the same
// point repeated within a face, degenerate and repeated faces.
TEST(ConnectivityTest, BatchedFacesNumberLikeALinearSearchWhateverComesBetween)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float coordinates[] = {0.0f, -0.0f, 1, 2, -1, 1e30f, std::numeric_limits<float>::denorm_min()};
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    const auto point = [&]() {
        Vector3f p;
        for (float* c : {&p.x, &p.y, &p.z})
            *c = next(64) == 0 ? nan : coordinates[next(std::size(coordinates))];
        return p;
    };

    for (const bool precompute : {false, true}) {
        SCOPED_TRACE(precompute ? "precomputed normals" : "normals per silhouette");
        Connectivity connectivity(precompute);
        LinearConnectivity reference;
        for (int step = 0; step < 3000; ++step) {
            const int face = reference.faceCount();
            // The stretch without readers fills whole batches; the other one settles a few
            // faces at a time.
            const bool readers = step >= 1800;
            switch (next(16)) {
            case 0: { // a quad whose corners repeat
                const Vector3f p = point(), q = point();
                ASSERT_EQ(connectivity.addQuad(p, q, p, q), face);
                reference.quad(p, q, p, q, face);
                break;
            }
            case 1: // faces over known vertices, and an edge of its own
                if (readers && !reference.vertices.empty()) {
                    const int count = static_cast<int>(reference.vertices.size());
                    const int i0 = int(next(count)), i1 = int(next(count)), i2 = int(next(count));
                    ASSERT_EQ(connectivity.addIndexedFace(i0, i1, i2), face);
                    reference.indexedFace(i0, i1, i2, face);
                    reference.edge(i1, i0, face);
                    connectivity.addIndexedEdge(i1, i0, face);
                }
                break;
            case 2: // a reader in between
                if (!readers)
                    break;
                ASSERT_EQ(connectivity.edgeCount(), static_cast<int>(reference.edgeFaces.size() / 2));
                ASSERT_EQ(connectivity.vertices().count(), static_cast<int>(reference.vertices.size()));
                break;
            case 3: { // a degenerate face
                const Vector3f p = point();
                ASSERT_EQ(connectivity.addFace(p, p, p), face);
                reference.face(p, p, p, face);
                break;
            }
            case 4:
            case 5:
            case 6: {
                const Vector3f p0 = point(), p1 = point(), p2 = point(), p3 = point();
                ASSERT_EQ(connectivity.addQuad(p0, p1, p2, p3), face);
                reference.quad(p0, p1, p2, p3, face);
                break;
            }
            default: {
                const Vector3f p0 = point(), p1 = point(), p2 = point();
                ASSERT_EQ(connectivity.addFace(p0, p1, p2), face);
                reference.face(p0, p1, p2, face);
            }
            }
            ASSERT_EQ(connectivity.faceCount(), reference.faceCount());
        }
        expectSameLists(connectivity, reference);
        EXPECT_EQ(connectivity.faceNormals().count(), precompute ? reference.faceCount() : 0);

        // Clearing drops the faces still waiting too.
        connectivity.addFace(a, b, c);
        connectivity.clear();
        EXPECT_EQ(connectivity.faceCount(), 0);
        EXPECT_EQ(connectivity.addFace(b, c, d), 0);
        EXPECT_EQ(connectivity.vertices().count(), 3);
        EXPECT_EQ(connectivity.edgeCount(), 3);
    }
}

// A grid whose vertices outnumber the first sizes of the tables that find recent vertices
// again: rows share their corners with the row before, across every growth of those tables
// and many batches of waiting faces; then every face once more, each meeting its edges a
// second time, and the edge faces move on to the repeats.
TEST(ConnectivityTest, AGridOutgrowingItsTablesWeldsLikeALinearSearch)
{
    const int side = 46; // 47 * 47 vertices, past 256 and 2048
    Connectivity connectivity(true);
    LinearConnectivity reference;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                const float x = float(i), y = float(j);
                const Vector3f p0 {x, y, 0}, p1 {x + 1, y, 0}, p2 {x + 1, y + 1, 0}, p3 {x, y + 1, 0};
                const int face = reference.faceCount();
                ASSERT_EQ(connectivity.addQuad(p0, p1, p2, p3), face);
                reference.quad(p0, p1, p2, p3, face);
            }
    ASSERT_EQ(connectivity.vertices().count(), (side + 1) * (side + 1));
    expectSameLists(connectivity, reference);
    EXPECT_EQ(connectivity.faceNormals().count(), reference.faceCount());
}

// Visibility is written by silhouettes; a face added since the last one reads as unseen,
// one face alone as much as many.
TEST(ConnectivityTest, FacesAddedAfterASilhouetteReadAsUnseen)
{
    Connectivity connectivity(true);
    connectivity.addFace(a, b, c);
    const auto visibility = [&connectivity]() {
        const ByteList& visible = connectivity.faceVisible();
        return std::vector<std::uint8_t>(visible.list(), visible.list() + visible.count());
    };
    EXPECT_EQ(visibility(), (std::vector<std::uint8_t> {0}));
    std::unique_ptr<Silhouette> silhouette;
    connectivity.createSilhouette(seenFrom({0.2f, 0.2f, 3}, false), silhouette, false);
    EXPECT_EQ(visibility(), (std::vector<std::uint8_t> {1}));

    connectivity.addFace(b, c, d);
    connectivity.addIndexedFace(0, 1, 3);
    EXPECT_EQ(visibility(), (std::vector<std::uint8_t> {1, 0, 0}));
    connectivity.createSilhouette(seenFrom({0.2f, -3, -3}, false), silhouette, false);
    EXPECT_EQ(visibility(), (std::vector<std::uint8_t> {0, 0, 1}));
    EXPECT_EQ(connectivity.faceCount(), 3);
}

// The vertex table doubles where it lies many times over while these points arrive; each
// point given again must find the vertex its first appearance made, wherever the table's
// growth moved it.
TEST(ConnectivityTest, AVertexTableGrownManyTimesFindsEveryVertexAgain)
{
    std::uint32_t state = 99;
    const auto coordinate = [&state]() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 64.0f;
    };
    std::vector<Vector3f> points(3 * 100000);
    for (Vector3f& p : points)
        p = {coordinate(), coordinate(), coordinate()};
    Connectivity connectivity(false);
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < points.size(); i += 3)
            connectivity.addFace(points[i], points[i + 1], points[i + 2]);
    const int corners = int(points.size());
    ASSERT_EQ(connectivity.vertices().count(), corners);
    const std::int32_t* indices = connectivity.faceVertexIndex().list();
    for (int corner = 0; corner < corners; ++corner) {
        ASSERT_EQ(indices[corner], corner);
        ASSERT_EQ(indices[corners + corner], corner);
    }
    EXPECT_EQ(connectivity.edgeCount(), corners);
}

// Points with a NaN are never found again, so many of them must not slow each other down:
// a table that chained them would take hours here.
TEST(ConnectivityTest, ManyNaNCornersTakeLinearTime)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Connectivity connectivity(false);
    const int faces = 200000;
    for (int face = 0; face < faces; ++face)
        connectivity.addFace({nan, 0, 0}, {nan, 0, 0}, {0, nan, 0});
    connectivity.addFace({1, 0, 0}, {0, 1, 0}, {1, -0.0f, 0});
    EXPECT_EQ(connectivity.vertices().count(), 3 * faces + 2);
    EXPECT_EQ(connectivity.edgeCount(), 3 * faces + 2);
}

// Edges of ordinary vertex indices hang off per-vertex chains; negative and very large indices
// go through a hash index. Mixed, they still number and pair like a search of the list.
TEST(ConnectivityTest, EdgesOfEveryIndexRangePairLikeALinearSearch)
{
    const int large = 1 << 30;
    const int pairs[][2] = {{0, 1}, {1, 0}, {-5, 3}, {3, -5}, {large, 2}, {2, large}, {large, -5}, {-5, large},
                            {4000000, 4194305}, {4194305, 4000000}, {0, 1}, {7, 7}, {7, 7}, {2, 0}, {-1, -2}, {-2, -1}};
    Connectivity connectivity(false);
    std::vector<std::int32_t> edgeVertices, edgeFaces;
    std::vector<int> results;
    for (int face = 0; face < static_cast<int>(std::size(pairs)); ++face) {
        const int v0 = pairs[face][0], v1 = pairs[face][1];
        int expected = -1;
        for (std::size_t e = 0; e < edgeVertices.size() / 2 && expected < 0; ++e)
            if ((edgeVertices[2 * e] == v0 && edgeVertices[2 * e + 1] == v1) ||
                (edgeVertices[2 * e] == v1 && edgeVertices[2 * e + 1] == v0))
                expected = static_cast<int>(e);
        if (expected >= 0) {
            edgeFaces[2 * std::size_t(expected) + 1] = face;
            expected = 2 * expected + 1;
        } else {
            expected = static_cast<int>(edgeVertices.size() / 2);
            edgeVertices.insert(edgeVertices.end(), {v0, v1});
            edgeFaces.insert(edgeFaces.end(), {face, -1});
        }
        EXPECT_EQ(connectivity.addIndexedEdge(v0, v1, face), expected) << v0 << " " << v1;
    }
    EXPECT_EQ(values(connectivity.edgeVertices()), edgeVertices);
    EXPECT_EQ(values(connectivity.edgeFaces()), edgeFaces);

    // A point with a NaN equals nothing, itself included: each one is a vertex of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Connectivity points(false);
    points.addFace({nan, 0, 0}, {nan, 0, 0}, {1, 0, 0});
    points.addFace({1, 0, 0}, {nan, 0, 0}, {-0.0f, 0, 0});
    EXPECT_EQ(values(points.faceVertexIndex()), (std::vector<std::int32_t> {0, 1, 2, 2, 3, 4}));
    points.clear();
    points.addFace({0, 0, 0}, {1, 0, 0}, {0.0f, 1, 0});
    EXPECT_EQ(points.vertices().count(), 3);
    EXPECT_EQ(points.edgeCount(), 3);
}

// Every edge of a fan hangs off its hub. The small fan is checked against the in-order search
// (its hub's edges move to the hash index part way); the large one would take hours if each
// new spoke were searched for among all the others.
TEST(ConnectivityTest, AFanPairsItsEdgesLikeALinearSearchInLinearTime)
{
    for (const int faces : {100, 300000}) {
        SCOPED_TRACE(faces);
        Connectivity connectivity(false);
        LinearConnectivity reference;
        const bool compared = faces < 1000;
        // Around the hub 0 and then once more the other way round, which gives every edge its
        // second face.
        for (int face = 0; face < 2 * faces; ++face) {
            const int i = face % faces + 1;
            const int corners[] = {0, face < faces ? i : i + 1, face < faces ? i + 1 : i};
            connectivity.addIndexedFace(corners[0], corners[1], corners[2]);
            if (compared)
                reference.indexedFace(corners[0], corners[1], corners[2], face);
        }
        ASSERT_EQ(connectivity.edgeCount(), 2 * faces + 1);
        // The first spoke and the last rim edge are known to one face of each round.
        EXPECT_EQ(connectivity.edgeFaces().get(1), faces);
        EXPECT_EQ(connectivity.edgeFaces().get(2 * (2 * faces) + 1), 2 * faces - 1);
        if (compared) {
            EXPECT_EQ(values(connectivity.edgeVertices()), reference.edgeVertices);
            EXPECT_EQ(values(connectivity.edgeFaces()), reference.edgeFaces);
        }
    }
}

TEST(ConnectivityTest, IndexesOutsideTheMeshAreRefused)
{
    Connectivity precomputed(true);
    precomputed.addFace(a, b, c);
    EXPECT_THROW(precomputed.addIndexedFace(0, 1, 7), tk::AssertionFailed);
    EXPECT_EQ(precomputed.faceVertexIndex().count(), 3);
    EXPECT_EQ(precomputed.faceNormals().count(), 1);

    Connectivity connectivity(false);
    connectivity.addFace(a, b, c);
    connectivity.addIndexedFace(0, 1, 7);
    connectivity.addIndexedEdge(0, 2, 9);
    std::unique_ptr<Silhouette> silhouette;
    EXPECT_THROW(connectivity.createSilhouette(seenFrom({0, 0, 1}, false), silhouette, false), tk::AssertionFailed);
}

// A connectivity over a list it borrows, as a mesh's connectivity works on the mesh's vertices.
class BorrowingConnectivity : public Connectivity {
public:
    explicit BorrowingConnectivity(bool precompute) : Connectivity(precompute) {}
    using Connectivity::attachVertices;
};

TEST(ConnectivityTest, ABorrowedVertexListIsReadAsItIsAndNeverWeldedIntoOrCleared)
{
    AffineVectorList points;
    points.add(a, c, b);
    points.add(d);
    BorrowingConnectivity connectivity(false);
    connectivity.addFace(a, b, c);
    connectivity.attachVertices(&points);
    EXPECT_EQ(connectivity.faceCount(), 0) << "attaching starts afresh";
    EXPECT_EQ(&connectivity.vertices(), &points);
    connectivity.addIndexedFace(0, 1, 2);
    connectivity.addIndexedFace(0, 2, 3);
    connectivity.addIndexedFace(0, 3, 1);
    connectivity.addIndexedFace(2, 1, 3);
    EXPECT_THROW(connectivity.addFace(a, b, c), tk::AssertionFailed);
    EXPECT_THROW(connectivity.addQuad(a, b, c, d), tk::AssertionFailed);
    EXPECT_EQ(points.count(), 4);
    EXPECT_EQ(connectivity.faceCount(), 4);

    std::unique_ptr<Silhouette> silhouette;
    connectivity.createSilhouette(seenFrom({0.2f, 0.2f, -5}, false), silhouette, false);
    EXPECT_EQ(directedEdges(*silhouette),
        (std::set<Edge> {{{0, 1, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}}}));

    // The apex moved: the faces turned away, capped, are read from where it now is.
    points.put(3, {0.2f, 0.2f, 2});
    connectivity.createSilhouette(seenFrom({0.2f, 0.2f, -5}, true), silhouette, false);
    EXPECT_EQ(pointsOf(*silhouette, silhouette->capIndices()),
        (std::vector<Vector3f> {a, b, {0.2f, 0.2f, 2}, a, {0.2f, 0.2f, 2}, c, b, c, {0.2f, 0.2f, 2}}));

    connectivity.clear();
    EXPECT_EQ(connectivity.faceCount(), 0);
    EXPECT_EQ(points.count(), 4) << "clearing leaves the borrowed list alone";
    EXPECT_EQ(&connectivity.vertices(), &points);
    connectivity.addIndexedFace(0, 1, 4);
    EXPECT_THROW(connectivity.createSilhouette(seenFrom({0, 0, 5}, false), silhouette, false), tk::AssertionFailed)
        << "indices are checked against it";

    connectivity.attachVertices(nullptr);
    EXPECT_EQ(connectivity.addFace(a, b, c), 0);
    EXPECT_EQ(connectivity.vertices().count(), 3);
}

} // namespace
} // namespace engine
