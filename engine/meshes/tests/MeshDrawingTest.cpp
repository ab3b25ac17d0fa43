// Mesh objects and face groups against the recording GL: immediate mode, arrays and buffers,
// drawing under library materials.

#include "MeshFixtures.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/FrameWatch.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/core/tests/FakeContext.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "engine/scene/Scene.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/LibMaterials.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureImage.h"
#include "toolkit/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using test::FakeContext;
using test::GlCall;
using test::RecordingGl;

using Strings = std::vector<std::string>;

// Gives each test a recording driver, an active context and a render context that share one state
// cache, so a test can draw with buildList and then read back the GL calls made. Objects go into
// m_list, and tests that loop over cases empty it themselves at the start or end of a round.
class MeshDrawingTest : public ::testing::Test {
protected:
    MeshDrawingTest()
    {
        registerMeshesClasses();
        // The limits are in place before the context is created, so that a query made while it
        // starts up already finds them.
        m_driver.integers[GL_MAX_TEXTURE_SIZE] = 4096;
        m_driver.integers[GL_MAX_TEXTURE_UNITS] = 4;
        m_context.createContext(nullptr);
        m_context.activate();
        // Drawing code and tests must work on the same cache: the display-list test opens its list
        // through the context, and buildList gets to it through m_rci.
        m_rci.glStates = &m_context.glStates();
    }
    ~MeshDrawingTest() override { m_context.deactivate(); }

    // The recorded calls named in `wanted`, in order.
    Strings only(const Strings& wanted) const
    {
        // A name is kept as often as it was called, so a comparison fixes count and order
        // together. A name that is wanted but absent from the expected strings states that the
        // call was never made.
        Strings result;
        for (const std::string& name : m_driver.names())
            if (std::find(wanted.begin(), wanted.end(), name) != wanted.end())
                result.push_back(name);
        return result;
    }
    MeshObject& triangle()
    {
        // The object belongs to m_list from its construction on; the reference is valid until the
        // list is cleaned or the object deleted.
        auto* mesh = new MeshObject(&m_list);
        mesh->vertices().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
        return *mesh;
    }
    // An empty material name stands for a group without a material. The three indices make one
    // triangle, so its draw call has a count of 3 unless a test adds more.
    VertexIndexFaceGroup& group(MeshObject& mesh, const std::string& material)
    {
        auto* group = new VertexIndexFaceGroup;
        group->setOwnerList(&mesh.faceGroups());
        group->setMaterialName(material);
        for (int i : { 0, 1, 2 })
            group->add(i);
        return *group;
    }

    // Members are destroyed in reverse order: the mesh objects go first, while the context and the
    // driver they may still have handles in exist. The context is by then already deactivated by
    // the destructor's body.
    RecordingGl m_driver;
    FakeContext m_context;
    RenderContextInfo m_rci;
    MeshObjectList m_list;
};

TEST_F(MeshDrawingTest, TrianglesWithNormalsGoOutInImmediateModeWithoutColourMaterial)
{
    MeshObject& mesh = triangle();
    mesh.normals().add(Vector3f { 0, 0, 1 }, Vector3f { 0, 0, 1 }, Vector3f { 0, 0, 1 });
    mesh.buildList(m_rci);
    // The last three names are asked for just to show that they do not occur: there are no colours
    // or texture coordinates to send.
    EXPECT_EQ(only({ "begin", "normal3fv", "vertex3fv", "end", "colorMaterial", "color4fv", "texCoord2fv" }),
        (Strings { "begin", "normal3fv", "vertex3fv", "normal3fv", "vertex3fv", "normal3fv", "vertex3fv", "end" }));
    EXPECT_EQ(m_driver.callsNamed("begin")[0].arguments[0], GL_TRIANGLES);
    EXPECT_EQ(m_driver.callsNamed("vertex3fv")[1].arguments, (std::vector<double> { 1, 0, 0 }));
}

// Each case sets the list lengths against the number of vertices: a list with an item for every
// vertex is sent, a shorter one is left out as a whole and not sent for the first vertices alone.
TEST_F(MeshDrawingTest, WhatAnObjectSendsFollowsWhichListsHoldAnItemPerVertex)
{
    struct Case {
        const char* name;
        int vertices;
        int normals;
        int colors;
        int extraItems;
        MeshObjectMode mode;
        Strings expected;
    };
    const Case cases[] = {
        // No colours for no vertices count as one per vertex.
        { "no vertices", 0, 0, 0, 0, MeshObjectMode::Triangles, { "colorMaterial" } },
        { "too few normals", 3, 2, 0, 0, MeshObjectMode::Triangles,
            { "begin", "vertex3fv", "vertex3fv", "vertex3fv", "end" } },
        { "a colour per vertex", 3, 0, 3, 0, MeshObjectMode::Triangles,
            { "colorMaterial", "begin", "color4fv", "vertex3fv", "color4fv", "vertex3fv", "color4fv", "vertex3fv", "end" } },
        { "an extra list too short to read", 3, 0, 0, 2, MeshObjectMode::Triangles,
            { "begin", "vertex3fv", "vertex3fv", "vertex3fv", "end" } },
        { "an extra list per vertex", 3, 0, 0, 3, MeshObjectMode::TriangleStrip,
            { "begin", "multiTexCoord4fv", "vertex3fv", "multiTexCoord4fv", "vertex3fv", "multiTexCoord4fv", "vertex3fv",
                "end" } },
    };
    for (const Case& c : cases) {
        // Each case starts with a new object, so that no list is left over from the case before.
        m_list.clean();
        auto* mesh = new MeshObject(&m_list);
        mesh->setMode(c.mode);
        for (int i = 0; i < c.vertices; ++i)
            mesh->vertices().add(Vector3f { float(i), 0, 0 });
        for (int i = 0; i < c.normals; ++i)
            mesh->normals().add(Vector3f { 0, 0, 1 });
        for (int i = 0; i < c.colors; ++i)
            mesh->colors().add(Vector4f { 1, 0, 0, 1 });
        // List 1 of the extra lists goes out through multiTexCoord4fv, one item ahead of each
        // vertex. With 2 items for 3 vertices the third read would be past the end, so nothing of
        // it is sent.
        for (int i = 0; i < c.extraItems; ++i)
            mesh->texCoordsEx(1).add(Vector4f { 1, 0, 0, 0 });
        // Cleared after the lists are filled, so just the calls of buildList are compared.
        m_driver.clear();
        mesh->buildList(m_rci);
        EXPECT_EQ(only({ "begin", "normal3fv", "color4fv", "multiTexCoord4fv", "vertex3fv", "end", "colorMaterial" }),
            c.expected)
            << c.name;
        if (c.mode == MeshObjectMode::TriangleStrip) {
            EXPECT_EQ(m_driver.callsNamed("begin")[0].arguments[0], GL_TRIANGLE_STRIP) << c.name;
        }
    }
}

// The arrays of a face-group object are read at every index its groups use, and locked over
// the whole vertex range: a list with fewer items than vertices is never enabled, with or
// without buffers.
TEST_F(MeshDrawingTest, OnlyListsWithAnItemPerVertexAreEnabledAsArrays)
{
    struct Case {
        const char* name;
        GLenum array;
        void (*fill)(MeshObject& mesh, int items);
    };
    // Three of the cases end in the same GL array, so each is filled alone: an enabled texture
    // coordinate array can then come from no other list.
    const Case cases[] = {
        { "normals", GL_NORMAL_ARRAY, [](MeshObject& mesh, int items) { mesh.normals().addNulls(items); } },
        { "colours", GL_COLOR_ARRAY, [](MeshObject& mesh, int items) { mesh.colors().addNulls(items); } },
        { "texture coordinates", GL_TEXTURE_COORD_ARRAY,
            [](MeshObject& mesh, int items) { mesh.texCoords().addNulls(items); } },
        { "lightmap coordinates", GL_TEXTURE_COORD_ARRAY,
            [](MeshObject& mesh, int items) { mesh.lightMapTexCoords().addNulls(items); } },
        { "an extra list", GL_TEXTURE_COORD_ARRAY, [](MeshObject& mesh, int items) { mesh.texCoordsEx(1).addNulls(items); } },
    };
    m_context.multitextureCoordinator().mapTexCoordToMain();
    for (const Case& c : cases)
        for (const bool buffered : { true, false })
            for (const int items : { 2, 3 }) {
                // 2 and 3 items lie on either side of the limit, as the triangle has 3 vertices.
                SCOPED_TRACE(std::string(c.name) + (buffered ? " in buffers, " : " in memory, ") + std::to_string(items));
                m_list.clean();
                MeshObject& mesh = triangle();
                mesh.setMode(MeshObjectMode::FaceGroups);
                mesh.setUseVbo(buffered);
                group(mesh, "");
                c.fill(mesh, items);
                m_driver.clear();
                mesh.buildList(m_rci);
                int enabled = 0;
                for (const GlCall& call : m_driver.callsNamed("enableClientState"))
                    enabled += call.arguments[0] == c.array ? 1 : 0;
                // Just whether the array was enabled counts, not how often, since texture
                // coordinates can go to more than one unit.
                EXPECT_EQ(enabled > 0, items == 3);
                // A list that is too short costs the object its array, not its drawing.
                EXPECT_EQ(m_driver.count("drawElements"), 1);
            }
}

TEST_F(MeshDrawingTest, BuffersUploadOnceUntilPreparedAndAreDroppedForGoodWhenFirstDrawnIntoAList)
{
    MeshObject& mesh = triangle();
    mesh.normals().add(Vector3f { 0, 0, 1 }, Vector3f { 0, 0, 1 }, Vector3f { 0, 0, 1 });
    mesh.buildList(m_rci);
    EXPECT_TRUE(mesh.useVbo());
    // One upload for the vertices and one for the normals.
    EXPECT_EQ(m_driver.count("bufferData"), 2);
    m_driver.clear();
    mesh.buildList(m_rci);
    EXPECT_EQ(m_driver.count("bufferData"), 0);
    // Marks what was uploaded as out of date, so the next drawing sends both lists again, even
    // though they did not change.
    mesh.prepare();
    mesh.buildList(m_rci);
    EXPECT_EQ(m_driver.count("bufferData"), 2);
    // With buffers the arrays point at the start of each buffer.
    EXPECT_EQ(m_driver.callsNamed("vertexPointer").back().arguments[3], 0);

    MeshObject& listed = triangle();
    // Opened through the state cache, which is how buildList can tell that a list is being
    // compiled.
    m_context.glStates().newList(1, GL_COMPILE);
    listed.buildList(m_rci);
    m_context.glStates().endList();
    EXPECT_FALSE(listed.useVbo());
    // Drawn once more outside any list: the object does not go back to buffers.
    listed.buildList(m_rci);
    EXPECT_FALSE(listed.useVbo());
    // The first object's calls are recorded as well, so the last one is taken. With no buffer
    // bound the pointer argument is a real address and so not 0.
    EXPECT_NE(m_driver.callsNamed("vertexPointer").back().arguments[3], 0) << "client memory";
}

// Declares the arrays twice with a change of the texture unit mapping in between. The second
// declaration must not take the pointers as already set, and must point them at the same source as
// the first: the buffer, or the list in memory.
TEST_F(MeshDrawingTest, TexCoordsArePointedAgainAtTheBoundBufferWhenTheMaterialsUnitsChange)
{
    for (const bool buffered : { true, false }) {
        m_list.clean();
        MeshObject& mesh = triangle();
        mesh.setUseVbo(buffered);
        mesh.texCoords().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
        mesh.declareArrays(m_rci, false);
        m_context.multitextureCoordinator().mapTexCoordToDual();
        // Cleared after the change of mapping, so that what follows are the pointers of the second
        // declaration alone.
        m_driver.clear();
        mesh.declareArrays(m_rci, false);
        const std::vector<GlCall> pointers = m_driver.callsNamed("texCoordPointer");
        // Without this check the loop below would pass with no calls to look at.
        ASSERT_FALSE(pointers.empty()) << buffered;
        for (const GlCall& call : pointers) {
            if (buffered)
                EXPECT_EQ(call.arguments[3], 0) << "offset 0 of the bound buffer";
            else
                EXPECT_EQ(call.arguments[3], double(reinterpret_cast<std::uintptr_t>(mesh.texCoords().list())));
        }
        // Takes back the arrays and the dual mapping, so that the round without buffers does not
        // inherit them.
        mesh.disableArrays(m_rci);
        m_context.multitextureCoordinator().mapTexCoordToNull();
    }
}

TEST_F(MeshDrawingTest, IndexedGroupsDrawFromAnIndexBufferUploadedWhenTheIndicesChange)
{
    MeshObject& mesh = triangle();
    mesh.setMode(MeshObjectMode::FaceGroups);
    VertexIndexFaceGroup& indexed = group(mesh, "");
    mesh.buildList(m_rci);
    const std::vector<GlCall> draws = m_driver.callsNamed("drawElements");
    ASSERT_EQ(draws.size(), 1u);
    // The last argument is 0, an offset into the bound index buffer; in client memory it would be
    // the address of the indices.
    EXPECT_EQ(draws[0].arguments, (std::vector<double> { GL_TRIANGLES, 3, GL_UNSIGNED_INT, 0 }));
    // Taken as a starting value, as it holds the uploads of the vertices as well as of the
    // indices.
    const int uploads = m_driver.count("bufferData");
    mesh.buildList(m_rci);
    EXPECT_EQ(m_driver.count("bufferData"), uploads);
    indexed.reverse();
    mesh.buildList(m_rci);
    // Exactly one more: new indices renew the index buffer and leave the vertex buffer as it is.
    EXPECT_EQ(m_driver.count("bufferData"), uploads + 1);
}

// The mesh has a single normal, and the middle corner asks for normal 1, which is past the end.
// That corner goes out with no normal call, so the one before it stays in force, and the vertex
// itself is still drawn.
TEST_F(MeshDrawingTest, NormalAndTextureIndexGroupSendsNoNormalTheMeshDoesNotHave)
{
    MeshObject& mesh = triangle();
    mesh.setMode(MeshObjectMode::FaceGroups);
    mesh.normals().add(Vector3f { 0, 0, 1 });
    auto* group = new VertexNormalTexIndexFaceGroup;
    group->setOwnerList(&mesh.faceGroups());
    group->add(0, 0, -1);
    group->add(1, 1, -1);
    group->add(2, 0, -1);
    mesh.buildList(m_rci);
    EXPECT_EQ(only({ "begin", "normal3fv", "vertex3fv", "end" }),
        (Strings { "begin", "normal3fv", "vertex3fv", "vertex3fv", "normal3fv", "vertex3fv", "end" }));
}

// A library material that writes its applications ("+name") and removals ("-name") among the
// recorded GL calls, so that the calls show which groups were drawn under it.
class MarkingMaterial : public test::FakeLibMaterial {
public:
    using FakeLibMaterial::FakeLibMaterial;
    // The mark goes into the recorder's own list of calls, the one the draw calls land in, so one
    // walk over m_driver.calls shows both in their true order. It is written ahead of the base
    // class's work.
    void apply(RenderContextInfo& rci) override
    {
        test::recorder().calls.push_back({ "+" + name(), {} });
        FakeLibMaterial::apply(rci);
    }
    // Called at the end of each pass, so a material with two passes leaves one "+" and two "-"
    // marks. The result is the base class's answer whether another pass is due, and has to be
    // handed on.
    bool unApply(RenderContextInfo& rci) override
    {
        test::recorder().calls.push_back({ "-" + name(), {} });
        return FakeLibMaterial::unApply(rci);
    }
};

TEST_F(MeshDrawingTest, FaceGroupsDrawUnderTheirLibraryMaterials)
{
    struct Case {
        const char* name;
        bool grouped;
        int extraPassesOfM1;
        Strings expected;
    };
    // In list order m1 is applied twice, as m2 lies between its groups; grouping saves the second
    // application and moves G3 ahead of G2. In the last case apply sets one pass left: the first
    // unApply returns true and both m1 groups are drawn again, the second returns false and m2
    // follows.
    const Case cases[] = {
        { "grouped by material", true, 0, { "+m1", "G1", "G3", "-m1", "+m2", "G2", "-m2" } },
        { "in list order", false, 0, { "+m1", "G1", "-m1", "+m2", "G2", "-m2", "+m1", "G3", "-m1" } },
        { "a two-pass material", true, 1, { "+m1", "G1", "G3", "-m1", "G1", "G3", "-m1", "+m2", "G2", "-m2" } },
    };
    for (const Case& c : cases) {
        m_list.clean();
        AbstractMaterialLibrary library(nullptr,
            std::make_unique<AbstractLibMaterials>([](tk::Collection& items) { return new MarkingMaterial(&items); }, nullptr));
        // The cast holds because the library's factory above makes each item a MarkingMaterial.
        const auto material = [&](const std::string& name) {
            auto* item = static_cast<MarkingMaterial*>(library.abstractMaterials().add());
            item->setName(name);
            return item;
        };
        material("m1")->extraPasses = c.extraPassesOfM1;
        material("m2");
        MeshObject& mesh = triangle();
        mesh.setMode(MeshObjectMode::FaceGroups);
        if (c.grouped)
            mesh.setRenderingOptions({ MeshObjectRenderingOption::GroupByMaterial });
        // The elements of a braced list are evaluated from left to right, so the groups enter the
        // mesh in the order m1, m2, m1.
        VertexIndexFaceGroup* groups[] = { &group(mesh, "m1"), &group(mesh, "m2"), &group(mesh, "m1") };
        // Group i sends 3 + i indices, so that its draw call names it.
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < i; ++k)
                groups[i]->add(0);
        m_rci.materialLibrary = &library;
        m_driver.clear();
        mesh.buildList(m_rci);
        // The library ends with this round while m_rci lives on for the whole test, so the pointer
        // must not stay.
        m_rci.materialLibrary = nullptr;
        Strings seen;
        for (const GlCall& call : m_driver.calls) {
            // Turns the index count back into the group's number: the first group sends 3 indices
            // and becomes G1, the third sends 5 and becomes G3.
            if (call.name == "drawElements")
                seen.push_back("G" + std::to_string(int(call.arguments[1]) - 2));
            else if (call.name[0] == '+' || call.name[0] == '-')
                seen.push_back(call.name);
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

// A handler of a group's lightmap picture frees the library material the group is drawn under,
// or the mesh object: the walk ends, and nothing more is asked of what went.
TEST_F(MeshDrawingTest, AMaterialOrMeshObjectFreedAsAGroupUnderItIsDrawnEndsTheWalk)
{
    setTextureMessageFunction([](const std::string&, const std::string&) {});
    // The two bits of the choice give all four combinations: bit 0 groups by material and bit 1
    // frees the object instead of the material, so 3 is a grouped drawing that loses its object.
    for (const int choice : { 0, 1, 2, 3 }) {
        const bool groupByMaterial = (choice & 1) != 0;
        const bool freeObject = (choice & 2) != 0;
        SCOPED_TRACE(std::string(groupByMaterial ? "grouped" : "in order") + (freeObject ? ", object" : ", material"));
        MaterialLibrary materials;
        materials.materials().add()->setName("wood");
        MaterialLibrary lightmaps;
        // The lightmap has a file name and no picture, so its picture is first asked for in the
        // middle of drawing a group, and that calls the handler below.
        lightmaps.addTextureMaterial("light", "light.bmp", false);
        bool freed = false;
        MeshObject& mesh = triangle();
        lightmaps.onTextureNeeded = [&](MaterialLibrary&, std::string&) {
            // The handler may be called again, and a second delete of the same thing must not
            // happen. The exchange sets the flag before anything is freed, so a nested call
            // returns here too.
            if (std::exchange(freed, true))
                return;
            if (freeObject)
                delete &mesh;
            else
                delete materials.libMaterialByName("wood");
        };
        mesh.setMode(MeshObjectMode::FaceGroups);
        if (groupByMaterial)
            mesh.setRenderingOptions({ MeshObjectRenderingOption::GroupByMaterial });
        mesh.lightMapTexCoords().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
        // Two groups under the same material: when the first one's lightmap frees something, there
        // is still a group left that the walk must not go on to.
        group(mesh, "wood").setLightMapIndex(0);
        group(mesh, "wood").setLightMapIndex(0);
        Scene scene;
        const FrameWatch frame(scene, nullptr);
        m_rci.frame = &frame;
        m_rci.walkEnded = false;
        m_rci.materialLibrary = &materials;
        m_rci.lightmapLibrary = &lightmaps;
        // In the rounds that free the object, mesh refers to nothing after this call, so the
        // checks below read just the flag and the render context.
        mesh.buildList(m_rci);
        // The libraries and the frame watch are local to the round and m_rci is not, so all three
        // pointers are taken back.
        m_rci.materialLibrary = nullptr;
        m_rci.lightmapLibrary = nullptr;
        m_rci.frame = nullptr;
        EXPECT_TRUE(freed);
        EXPECT_TRUE(m_rci.walkEnded);
        m_rci.walkEnded = false;
        // Frees the object of the rounds that deleted the material; in the others the deleted
        // object has already left the list.
        m_list.clean();
    }
    // The message function is set for the whole program, so the silent one must not stay for later
    // tests.
    setTextureMessageFunction(nullptr);
}

TEST_F(MeshDrawingTest, GroupsSwitchTheLightmapOnUnitOneOnlyWhenItChanges)
{
    MaterialLibrary lightmaps;
    LibMaterial& lightmap = *lightmaps.addTextureMaterial("light", tk::Bitmap(4, 4, tk::PixelFormat::Bit24));
    MeshObject& mesh = triangle();
    mesh.setMode(MeshObjectMode::FaceGroups);
    mesh.lightMapTexCoords().add(Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 });
    // The first two groups share lightmap 0 and the third, with -1, has none: this gives one
    // switch on, one group with no change, and one switch off.
    for (const int index : { 0, 0, -1 })
        group(mesh, "").setLightMapIndex(index);
    m_rci.lightmapLibrary = &lightmaps;
    m_driver.clear();
    mesh.buildList(m_rci);
    m_rci.lightmapLibrary = nullptr;
    Strings seen;
    for (const GlCall& call : m_driver.calls) {
        // Just three kinds of call are kept: draws, the modulate setting, noted as "lightmap", and
        // texturing switched on or off.
        if (call.name == "drawElements")
            seen.push_back("draw");
        else if (call.name == "texEnvi" && call.arguments[2] == GL_MODULATE)
            seen.push_back("lightmap");
        else if ((call.name == "enable" || call.name == "disable") && call.arguments[0] == GL_TEXTURE_2D)
            seen.push_back(call.name);
    }
    // The second draw follows the first directly: the same index sets nothing again. The disable
    // comes before the third draw, so that group does not get the lightmap of the others.
    EXPECT_EQ(seen, (Strings { "lightmap", "enable", "draw", "draw", "disable", "draw" }));
    // A handle other than 0 shows that the lightmap's texture was really made for the drawing.
    EXPECT_NE(lightmap.texture().textureHandle().handle(), 0u);
    // The lightmap coordinates feed unit 1 from their own array.
    EXPECT_EQ(only({ "clientActiveTexture" }).size(), 4u);
}

} // namespace
} // namespace engine
