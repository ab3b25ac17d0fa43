// The vertex list and the mesh drawn from it: growth, extents, normals, notifications, and the
// interleaved arrays it hands to a recording GL. Under Windows, also the locked path, against
// a fake fast-memory allocator.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/Context.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/VertexListMesh.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace engine {
namespace {

using test::FakeContext;
using test::RecordingGl;

// An empty list reports its extents inside out, minimum at plus infinity and maximum at minus
// infinity, so the first record replaces both.
constexpr float unbounded = std::numeric_limits<float>::infinity();

// Every record gets the normal (7, 7, 7), which no unit normal equals. A record that calcNormals
// leaves alone can therefore be told from one it wrote.
void fill(VertexList& list, std::initializer_list<Vector3f> positions)
{
    // A new mesh already holds three records; without this they would stay in front of the given
    // positions.
    list.clear();
    for (const Vector3f& p : positions)
        list.addVertex(p, { 7, 7, 7 });
}

std::vector<Vector3f> normals(const VertexList& list)
{
    std::vector<Vector3f> result;
    for (int i = 0; i < list.count(); ++i)
        result.push_back(list.vertexNormal(i));
    return result;
}

TEST(VertexListTest, ItGrowsByItsGrowthStepAndKeepsItsRecordsWhenTheCapacityChanges)
{
    VertexList list;
    EXPECT_EQ(list.growth(), 256);
    // A step of 5 comes back as 16, and the capacities below follow from 16.
    list.setGrowth(5);
    EXPECT_EQ(list.growth(), 16);
    list.addVertex({ 1, 2, 3 }, { 0, 0, 1 }, { 0.5f, 0.5f, 0.5f, 1 }, { 0.25f, 0.75f });
    EXPECT_EQ(list.capacity(), 16);
    // One record and 15 copies fill the 16 places exactly, so the list must not have grown yet.
    for (int i = 0; i < 15; ++i)
        list.duplicateVertex(0);
    EXPECT_EQ(list.capacity(), 16);
    // The arguments are read from the same list that has to grow for them: 16 + 3 = 19 records no
    // longer fit in 16, and one more step gives 32. The checks on records 17 and 18 below show
    // that the values survive the move.
    list.addVertex3(list.vertex(0), list.vertex(1), list.vertex(2));
    EXPECT_EQ(list.count(), 19);
    EXPECT_EQ(list.capacity(), 32);
    // The request for 4 is raised to the count, 19, and not rounded up to a multiple of the growth
    // step.
    list.setCapacity(4);
    EXPECT_EQ(list.capacity(), 19) << "never below the count";
    EXPECT_EQ(list.vertex(18).texCoord, (TexPoint { 0.25f, 0.75f }));
    EXPECT_EQ(list.vertex(18).color, (Vector4f { 0.5f, 0.5f, 0.5f, 1 }));
    EXPECT_EQ(list.vertexCoord(17), (Vector3f { 1, 2, 3 }));
    // Given no colour, a record becomes opaque black, (0, 0, 0, 1). The list was full at 19, so
    // this call also grows it.
    list.addVertex({ 4, 5, 6 }, { 0, 0, 1 });
    EXPECT_EQ(list.vertexColor(19), (Vector4f { 0, 0, 0, 1 }));
    // Nineteen records at (1, 2, 3) add up to (19, 38, 57), and the last one adds (4, 5, 6).
    EXPECT_EQ(list.sumVertexCoords(), (Vector3f { 23, 43, 63 }));
    // Clearing gives the storage up as well as the records: the capacity falls to 0 and
    // firstVertex() is null, so pointers taken earlier must not be used again.
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.capacity(), 0);
    EXPECT_EQ(list.firstVertex(), nullptr);
    EXPECT_THROW(list.vertex(0), tk::AssertionFailed);
    EXPECT_THROW(list.duplicateVertex(-1), tk::AssertionFailed);
    EXPECT_THROW(list.setVertexCoord(0, {}), tk::AssertionFailed);
}

TEST(VertexListTest, ExtentsInterpolationAndNormalisationWorkOnTheirOwnFields)
{
    VertexList list;
    Vector3f min, max;
    list.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { unbounded, unbounded, unbounded }));
    EXPECT_EQ(max, (Vector3f { -unbounded, -unbounded, -unbounded }));
    list.addVertex({ -2, 1, 0 }, { 0, 0, 3 });
    // The zero normal is there for normalizeNormals: it has no length to divide by and has to stay
    // zero.
    list.addVertex({ 1, 3, -4 }, { 0, 0, 0 });
    list.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { -2, 1, -4 }));
    EXPECT_EQ(max, (Vector3f { 1, 3, 0 }));

    list.normalizeNormals();
    EXPECT_EQ(normals(list), (std::vector<Vector3f> { { 0, 0, 1 }, { 0, 0, 0 } }));
    EXPECT_EQ(list.vertexCoord(0), (Vector3f { -2, 1, 0 })) << "the positions stay";

    VertexList other;
    other.addVertex({ 0, 1, 0 }, {});
    other.addVertex({ 3, 3, 4 }, {});
    // Only the positions are blended, for instance x of record 0: (-2 + 0) / 2 = -1. The normals
    // come from `list`, since those of `other` are zero, and the capacity is exactly the count,
    // without a growth step.
    const auto halfway = list.createInterpolatedCoords(other, 0.5f);
    EXPECT_EQ(halfway->vertexCoord(0), (Vector3f { -1, 1, 0 }));
    EXPECT_EQ(halfway->vertexCoord(1), (Vector3f { 2, 3, 0 }));
    EXPECT_EQ(halfway->vertexNormal(0), (Vector3f { 0, 0, 1 }));
    EXPECT_EQ(halfway->capacity(), 2);
    // With three records against two there is no partner for the last one, and the call is
    // refused.
    other.addVertex({}, {});
    EXPECT_THROW(list.createInterpolatedCoords(other, 0.5f), tk::AssertionFailed);
}

TEST(VertexListMeshTest, ANewMeshHoldsOneTriangleAndFollowsChangesOfItsList)
{
    // The lookup by name on the next line relies on this registration.
    registerMeshesClasses();
    EXPECT_EQ(&tk::findClass("TGLMesh"), &VertexListMesh::staticClassInfo());
    VertexListMesh mesh;
    ASSERT_EQ(mesh.vertices().count(), 3);
    EXPECT_EQ(mesh.vertices().vertexCoord(2), (Vector3f { 0, 0, 1 }));
    EXPECT_EQ(mesh.vertices().vertexNormal(1), (Vector3f { 0, 0, 1 }));
    EXPECT_EQ(mesh.vertices().vertexColor(0), (Vector4f { 0, 0, 0, 0 }));
    EXPECT_EQ(mesh.mode(), VertexListMeshMode::TriangleStrip);
    EXPECT_EQ(mesh.vertexMode(), VertexMode::VNCT);
    EXPECT_EQ(mesh.axisAlignedDimensionsUnscaled(), (Vector4f { 1, 1, 1, 0 }));

    fill(mesh.vertices(), { { -2, 1, 0 }, { 1, 3, -4 } });
    // Each dimension is the largest distance from the origin along its axis, not the width of the
    // box: x runs from -2 to 1 and gives 2, not 3.
    EXPECT_EQ(mesh.axisAlignedDimensionsUnscaled(), (Vector4f { 2, 3, 4, 0 }));
    // The dimensions were already asked for above, so a result kept from before this change would
    // show as 2 instead of 5.
    mesh.vertices().setVertexCoord(0, { -5, 0, 0 });
    EXPECT_EQ(mesh.axisAlignedDimensionsUnscaled(), (Vector4f { 5, 3, 4, 0 }));

    VertexListMesh copy;
    // The mode and vertex mode are first moved off their defaults, which `mesh` still has;
    // otherwise the checks after assign would pass even if neither were copied.
    copy.setMode(VertexListMeshMode::Quads);
    copy.setVertexMode(VertexMode::VN);
    copy.assign(mesh);
    EXPECT_EQ(copy.vertices().count(), 2);
    EXPECT_EQ(copy.mode(), VertexListMeshMode::TriangleStrip);
    EXPECT_EQ(copy.vertexMode(), VertexMode::VNCT);
    EXPECT_EQ(copy.axisAlignedDimensionsUnscaled(), (Vector4f { 5, 3, 4, 0 }));
}

TEST(VertexListMeshTest, CalcNormalsFacesTheFrontByTheWindingInEveryMode)
{
    // `positions` only refers to its array. Brace initialisation of `cases` keeps those arrays
    // alive as long as `cases` itself; a constructor that stored the list would leave it dangling.
    struct Case {
        const char* name;
        VertexListMeshMode mode;
        FaceWinding winding;
        std::initializer_list<Vector3f> positions;
        std::vector<Vector3f> normals;
    };
    const Vector3f up { 0, 0, 1 }, down { 0, 0, -1 }, kept { 7, 7, 7 };
    // Counter-clockwise, the normal is the cross product of the edges from the first corner: (1,
    // 0, 0) x (0, 1, 0) points up, and clockwise turns it round. In the strip, record i takes the
    // normal of triangle i, so four records give two normals. Its second triangle, records 1, 2
    // and 3, winds the other way and has to be flipped to point up too.
    const Case cases[] = {
        { "triangles, counter-clockwise", VertexListMeshMode::Triangles, FaceWinding::CounterClockWise,
          { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } }, { up, up, up } },
        { "triangles, clockwise", VertexListMeshMode::Triangles, FaceWinding::ClockWise,
          { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } }, { down, down, down } },
        { "an incomplete triangle keeps its normals", VertexListMeshMode::Triangles, FaceWinding::CounterClockWise,
          { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 5, 5, 5 } }, { up, up, up, kept } },
        { "a strip's triangles face one way; the last two records keep theirs", VertexListMeshMode::TriangleStrip,
          FaceWinding::CounterClockWise, { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } },
          { up, up, kept, kept } },
        { "quads take their first three corners", VertexListMeshMode::Quads, FaceWinding::CounterClockWise,
          { { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 } }, { down, down, down, down } },
        { "a polygon shares one normal", VertexListMeshMode::Polygon, FaceWinding::ClockWise,
          { { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 }, { 0.5f, -1, 0 } }, { up, up, up, up, up } },
        { "a polygon of two records", VertexListMeshMode::Polygon, FaceWinding::CounterClockWise,
          { { 0, 0, 0 }, { 0, 1, 0 } }, { kept, kept } },
    };
    for (const Case& c : cases) {
        VertexListMesh mesh;
        mesh.setMode(c.mode);
        fill(mesh.vertices(), c.positions);
        mesh.calcNormals(c.winding);
        EXPECT_EQ(normals(mesh.vertices()), c.normals) << c.name;
    }
    VertexListMesh mesh;
    // These two modes are refused with an assertion instead of being given normals.
    for (const VertexListMeshMode refused : { VertexListMeshMode::TriangleFan, VertexListMeshMode::QuadStrip }) {
        mesh.setMode(refused);
        EXPECT_THROW(mesh.calcNormals(FaceWinding::CounterClockWise), tk::AssertionFailed);
    }
}

// Gives each drawing test an active context over a recording driver. `m_driver` is declared first,
// so it exists before the context is created and is destroyed after it.
class VertexListMeshDrawingTest : public ::testing::Test {
protected:
    VertexListMeshDrawingTest()
    {
        m_context.createContext(nullptr);
        m_context.activate();
        // The render info only borrows the state cache, which belongs to `m_context`.
        m_rci.glStates = &m_context.glStates();
    }
    ~VertexListMeshDrawingTest() override { m_context.deactivate(); }

    // The driver records its arguments as doubles, so addresses are compared as doubles too. These
    // hold whole numbers exactly up to 2^53.
    static double address(const void* pointer) { return double(reinterpret_cast<std::uintptr_t>(pointer)); }

    RecordingGl m_driver;
    FakeContext m_context;
    RenderContextInfo m_rci;
};

TEST_F(VertexListMeshDrawingTest, EachVertexModeHandsTheRecordsOverAsItsInterleavedFormat)
{
    VertexListMesh mesh;
    const VertexList& list = mesh.vertices();
    struct Case {
        VertexMode mode;
        GLenum format;
        int stride;
        const float* start;
        bool colourMaterial;
    };
    // A record is 12 floats, 48 bytes: texture point at 0, colour at 8, normal at 24, position at
    // 36. The shorter formats start at their first field and step by 48; the full format matches
    // the whole record, so its stride may be 0. The start addresses are taken once, so the list
    // must not grow during the loop.
    const Case cases[] = {
        { VertexMode::V, GL_V3F, 48, list.firstVertex(), false },
        { VertexMode::VN, GL_N3F_V3F, 48, list.firstNormal(), false },
        { VertexMode::VNC, GL_C4F_N3F_V3F, 48, list.firstColor(), true },
        { VertexMode::VNCT, GL_T2F_C4F_N3F_V3F, 0, list.firstEntry(), true },
        { VertexMode::VNT, GL_T2F_C4F_N3F_V3F, 0, list.firstEntry(), false },
        { VertexMode::VT, GL_V3F, 48, list.firstVertex(), false },
    };
    for (const Case& c : cases) {
        mesh.setVertexMode(c.mode);
        m_driver.clear();
        mesh.buildList(m_rci);
        const auto arrays = m_driver.callsNamed("interleavedArrays");
        ASSERT_EQ(arrays.size(), 1u) << int(c.mode);
        EXPECT_EQ(arrays[0].arguments, (std::vector<double> { double(c.format), double(c.stride), address(c.start) }))
            << int(c.mode);
        // VNT passes the same format as VNCT, colours included; only the missing colorMaterial
        // call sets it apart.
        EXPECT_EQ(m_driver.count("colorMaterial"), c.colourMaterial ? 1 : 0) << int(c.mode);
        EXPECT_EQ(m_driver.callsNamed("drawArrays").at(0).arguments, (std::vector<double> { GL_TRIANGLE_STRIP, 0, 3 }));
        EXPECT_EQ(m_driver.count("disableClientState"), 4) << "the arrays are let go after drawing";
    }
    // The driver is cleared at the start of each round, so it still holds the calls of the last
    // case, VT. GL_V3F carries no texture points, so they are declared by a separate call.
    const auto texCoords = m_driver.callsNamed("texCoordPointer");
    ASSERT_EQ(texCoords.size(), 1u);
    EXPECT_EQ(texCoords[0].arguments, (std::vector<double> { 2, GL_FLOAT, 48, address(list.firstTexPoint()) }));
}

TEST_F(VertexListMeshDrawingTest, TheListDeclaresItsPositionsNormalsAndTexturePointsAsArraysOfRecords)
{
    VertexListMesh mesh;
    const VertexList& list = mesh.vertices();
    // Texture points go to the units the coordinator feeds.
    currentMultitextureCoordinator()->mapTexCoordToMain();
    list.defineOpenGLArrays();
    EXPECT_EQ(m_driver.callsNamed("vertexPointer").at(0).arguments,
        (std::vector<double> { 3, GL_FLOAT, 48, address(list.firstVertex()) }));
    EXPECT_EQ(m_driver.callsNamed("normalPointer").at(0).arguments,
        (std::vector<double> { GL_FLOAT, 48, address(list.firstNormal()) }));
    EXPECT_EQ(m_driver.callsNamed("texCoordPointer").at(0).arguments,
        (std::vector<double> { 2, GL_FLOAT, 48, address(list.firstTexPoint()) }));
    // Two texture floats and four colour floats come before the normal: 6 x 4 = 24 bytes.
    EXPECT_EQ(address(list.firstNormal()) - address(list.firstEntry()), 24);
}

TEST_F(VertexListMeshDrawingTest, EachMeshModeDrawsItsPrimitiveOverAllRecords)
{
    const std::pair<VertexListMeshMode, GLenum> modes[] = {
        { VertexListMeshMode::TriangleStrip, GL_TRIANGLE_STRIP }, { VertexListMeshMode::TriangleFan, GL_TRIANGLE_FAN },
        { VertexListMeshMode::Triangles, GL_TRIANGLES }, { VertexListMeshMode::QuadStrip, GL_QUAD_STRIP },
        { VertexListMeshMode::Quads, GL_QUADS }, { VertexListMeshMode::Polygon, GL_POLYGON },
    };
    VertexListMesh mesh;
    // A fourth record completes a quad. The count passed is 4 in every mode, even for triangles,
    // where GL ignores the one left over.
    mesh.vertices().addVertex({ 1, 1, 0 }, { 0, 0, 1 });
    for (const auto& [mode, primitive] : modes) {
        mesh.setMode(mode);
        m_driver.clear();
        mesh.buildList(m_rci);
        EXPECT_EQ(m_driver.callsNamed("drawArrays").at(0).arguments, (std::vector<double> { double(primitive), 0, 4 }));
    }
}

TEST_F(VertexListMeshDrawingTest, WithoutFastVertexMemoryTheListStaysUnlocked)
{
    VertexListMesh mesh;
    // The request has no effect and raises no error, so a caller has to ask locked() for the
    // outcome.
    mesh.vertices().setLocked(true);
    EXPECT_FALSE(mesh.vertices().locked());
    // The locked test below sees the range calls under this same style, so their absence here
    // comes from the list being unlocked.
    mesh.setObjectStyle({ ObjectStyle::DirectDraw });
    m_driver.clear();
    mesh.buildList(m_rci);
    EXPECT_EQ(m_driver.count("vertexArrayRangeNV"), 0);
    EXPECT_EQ(m_driver.count("flushVertexArrayRangeNV"), 0);
}

#ifdef _WIN32

// Fast memory that the fake driver hands out from the heap.
void* WINAPI allocateFastMemory(GLsizei size, GLfloat, GLfloat, GLfloat) { return ::operator new(std::size_t(size) + 1); }
// Must pair with the ::operator new of the allocator above, and keep WINAPI to match the driver's
// function pointer type.
void WINAPI freeFastMemory(void* pointer) { ::operator delete(pointer); }

TEST(VertexListLockTest, ALockedListKeepsItsSizeAndUnlockingKeepsTheChangesMadeMeanwhile)
{
    // The extension is named before the context is created; the leading space separates it from
    // the default names.
    RecordingGl driver(std::string(RecordingGl::defaultExtensions) + " GL_NV_vertex_array_range");
    FakeContext context;
    context.createContext(nullptr);
    context.activate();
    context.gl().wgl.allocateMemoryNV = &allocateFastMemory;
    context.gl().wgl.freeMemoryNV = &freeFastMemory;
    RenderContextInfo rci;
    rci.glStates = &context.glStates();
    {
        // The inner scope destroys the mesh while the context is still active and the allocator
        // functions are in place, as the release of a locked list needs them.
        VertexListMesh mesh;
        VertexList& list = mesh.vertices();
        const VertexData* ordinary = list.records();
        list.setLocked(true);
        ASSERT_TRUE(list.locked());
        EXPECT_NE(list.records(), ordinary);
        // This write goes to the fast copy. Finding it again after unlocking shows that the
        // records are copied back.
        list.setVertexCoord(1, { 5, 6, 7 });
        // While locked, the block has a fixed size, so calls that would change the count or the
        // capacity are refused.
        EXPECT_THROW(list.addVertex({}, {}), tk::AssertionFailed);
        EXPECT_THROW(list.clear(), tk::AssertionFailed);
        EXPECT_THROW(list.setCapacity(100), tk::AssertionFailed);

        mesh.setObjectStyle({ ObjectStyle::DirectDraw });
        driver.clear();
        mesh.buildList(rci);
        // The range covers the three records, 3 x 48 = 144 bytes, and starts at the fast copy.
        EXPECT_EQ(driver.callsNamed("vertexArrayRangeNV").at(0).arguments,
            (std::vector<double> { 144, double(reinterpret_cast<std::uintptr_t>(list.records())) }));
        EXPECT_EQ(driver.count("flushVertexArrayRangeNV"), 1);

        list.setLocked(false);
        EXPECT_FALSE(list.locked());
        // The ordinary storage was kept during the lock, so the same address returns, now with the
        // changed position.
        EXPECT_EQ(list.records(), ordinary);
        EXPECT_EQ(list.vertexCoord(1), (Vector3f { 5, 6, 7 }));
        // Destroyed while locked: unlocked first, which frees the fast memory.
        list.setLocked(true);
        ASSERT_TRUE(list.locked());
    }
    context.deactivate();
}

#endif

} // namespace
} // namespace engine
