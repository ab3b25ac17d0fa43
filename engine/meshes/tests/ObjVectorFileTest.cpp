/*
 * Exercises reading and writing OBJ text through ObjVectorFile, and the face groups that a load
 * produces. The fixture holds one mesh list, which tests either load text into or fill by hand;
 * its helpers turn groups and saved files into strings that can be compared whole. Indices count
 * from one in the file text but from zero in the groups, where -1 marks a missing attribute.
 * Classes are registered before each test, and the global split setting has to be put back by the
 * test that changes it.
 */
#include "engine/meshes/ObjVectorFile.h"

#include "MeshFixtures.h"
#include "engine/meshes/IndexTexCoordFaceGroup.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/ObjFaceGroup.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

class ObjTest : public ::testing::Test {
protected:
    void SetUp() override { registerMeshesClasses(); }

    void load(const std::string& text)
    {
        tk::MemoryStream stream(text);
        // The error messages quote this name, and loadError looks for it there.
        stream.setName("x.obj");
        ObjVectorFile(&list).loadFromStream(stream);
    }

    // The problem of a load that must fail, checking that the message names the file and
    // that the list is left as it was.
    ObjFileError loadError(const std::string& text)
    {
        try {
            load(text);
        } catch (const ObjFileError& error) {
            EXPECT_NE(std::string(error.what()).find("x.obj"), std::string::npos) << error.what();
            // This holds only if the list was empty before the call, as it is in a fresh fixture.
            EXPECT_EQ(list.count(), 0);
            return error;
        }
        // Reached only when the load threw nothing. The line number -1 matches no expected line,
        // so the caller's comparison fails as well.
        ADD_FAILURE() << "no error for:\n" << text;
        return ObjFileError("", "", -1);
    }

    MeshObject& mesh() { return *list.meshObject(0); }
    // The cast to a reference throws std::bad_cast when the group is of another class, which fails
    // the test at once.
    ObjFaceGroup& group(int index) { return dynamic_cast<ObjFaceGroup&>(*mesh().faceGroups().faceGroup(index)); }

    std::string saved()
    {
        tk::MemoryStream stream;
        ObjVectorFile(&list).saveToStream(stream);
        return stream.dataString();
    }

    // GoogleTest builds a new fixture for each test, so the list starts empty there, but not
    // between the cases of a table.
    MeshObjectList list;
};

std::string joined(const IntegerList& list)
{
    std::string text;
    for (int i = 0; i < list.count(); ++i)
        text += (i ? "," : "") + std::to_string(list.get(i));
    return text;
}

// A group as "name|material|polygon counts|vertex indices|texture-coordinate indices".
std::string describe(const ObjFaceGroup& group)
{
    // A group without polygon counts shows "strip" in their place. So "||3|0,1,2|-1,-1,-1" is a
    // group with neither name nor material, holding one triangle without texture coordinates.
    // Normals are not part of the text; tests that depend on them compare normalIndices
    // separately.
    return group.name() + "|" + group.materialName() + "|" + (group.polygonVertices() ? joined(*group.polygonVertices()) : "strip")
        + "|" + joined(group.vertexIndices()) + "|" + joined(group.texCoordIndices());
}

// The points (i, 0, i * i) lie on a parabola, so no three different ones are in line and a normal
// can be computed for any such corner.
std::string tenVertices()
{
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += "v " + std::to_string(i) + " 0 " + std::to_string(i * i) + "\n";
    return text;
}

TEST_F(ObjTest, ReadsTheFaceGroupsOfTheCaseTable)
{
    const std::string three = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> groups;
    };
    // Negative indices count back from what has been read so far: with ten vertices, -1 gives 9.
    // In "f 1/2 2/-1 3//" with two texture coordinates, 2 and -1 both give 1, and the empty field
    // gives -1. A "q" line continues the strip before it, so "t 1 2 3" and "q 1" make 0,1,2,0.
    // Returning to an earlier group name starts a new group, while repeating a name before any
    // face does not.
    const Case cases[] = {
        { "CR, LF and CR LF, no final newline", "v 0 0 0\r\nv 1 0 0\rv 0 1 0\nf 1 2 3", { "||3|0,1,2|-1,-1,-1" } },
        { "CR LF at the end gives no extra face", three + "f 1 2 3\r\n", { "||3|0,1,2|-1,-1,-1" } },
        { "TAB as a blank", three + "f\t1\t2 3\n", { "||3|0,1,2|-1,-1,-1" } },
        { "negative indices count back", tenVertices() + "f -1 -2 -3\n", { "||3|9,8,7|-1,-1,-1" } },
        { "texture coordinates by field", three + "vt 0 0\nvt 1 0\nf 1/2 2/-1 3//\n", { "||3|0,1,2|1,1,-1" } },
        { "texture coordinates from a later face of another group on", three + "vt 0 0\nf 1 2 3\ng a\nf 3 2 1\nf 1 2 3/1\n",
            { "||3|0,1,2|-1,-1,-1", "a||3,3|2,1,0,0,1,2|-1,-1,-1,-1,-1,0" } },
        { "groups start where faces were added", three + "g a\nf 1 2 3\ng b\nf 1 2 3\ng a\nf 3 2 1\n",
            { "a||3|0,1,2|-1,-1,-1", "b||3|0,1,2|-1,-1,-1", "a||3|2,1,0|-1,-1,-1" } },
        { "an empty group is reused", three + "g a\ng a\nf 1 2 3 1\n", { "a||4|0,1,2,0|-1,-1,-1,-1" } },
        { "polygons of one group", three + "f 1 2 3\nf 3 2 1 1 2\n", { "||3,5|0,1,2,2,1,0,0,1|-1,-1,-1,-1,-1,-1,-1,-1" } },
        { "comments, blank lines, ignored and skipped statements",
            "# comment\n$ anything\n\n" + three + "o thing\ns 1\nvp 0.5\nl 1 2\np 3\nf 1 2 3\n", { "||3|0,1,2|-1,-1,-1" } },
        { "a UTF-8 signature", "\xEF\xBB\xBF" + three + "f 1 2 3\n", { "||3|0,1,2|-1,-1,-1" } },
        { "strips", three + "t 1 2 3\nq 1\n", { "||strip|0,1,2,0|-1,-1,-1,-1" } },
        { "faces after a strip start a polygon group", three + "t 1 2 3\nf 1 2 3\n",
            { "||strip|0,1,2|-1,-1,-1", "||3|0,1,2|-1,-1,-1" } },
        { "blanks before commands, lines of blanks",
            "  v 0 0 0\n\t v 1 0 0\n   \n\t\nv 0 1 0\n \tg a\n   f 1 2 3\n  # comment\n", { "a||3|0,1,2|-1,-1,-1" } },
        { "comments after a blank", "v 0 0 0 # origin\nv 1 0 0 9 #\tw\nv 0 1 0\ng a # group\nf 1 2 3 # face\n",
            { "a||3|0,1,2|-1,-1,-1" } },
        { "a # within a word is kept", three + "g a#1\nf 1 2 3\n", { "a#1||3|0,1,2|-1,-1,-1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // mesh() and group() look at the first object alone, so the previous case's mesh must be
        // gone before the next load.
        list.clean();
        load(c.text);
        ASSERT_EQ(list.count(), 1);
        std::vector<std::string> groups;
        for (int i = 0; i < mesh().faceGroups().count(); ++i)
            groups.push_back(describe(group(i)));
        EXPECT_EQ(groups, c.groups);
    }
}

TEST_F(ObjTest, ReadsNumbersWithThePointAlone)
{
    // Missing components become 0 and those after the third are dropped. Commands are accepted in
    // either letter case, as "Vt" shows, and -0 compares equal to the expected 0.
    load("v 1 2\nv 1 2 3 4 5\nVt 0.5 0.25\nvn -1e2 +.5 3.\nv 1.5e-3 -0 7\n");
    ASSERT_EQ(mesh().vertices().count(), 3);
    EXPECT_EQ(mesh().vertices().get(0), (Vector3f { 1, 2, 0 }));
    EXPECT_EQ(mesh().vertices().get(1), (Vector3f { 1, 2, 3 }));
    EXPECT_EQ(mesh().vertices().get(2), (Vector3f { 1.5e-3f, 0, 7 }));
    EXPECT_EQ(mesh().texCoords().get(0), (Vector3f { 0.5f, 0.25f, 0 }));
    EXPECT_EQ(mesh().normals().get(0), (Vector3f { -100, 0.5f, 3 }));
}

TEST_F(ObjTest, CornersKeepTheirOwnNormalsAndGetOneWhenMissing)
{
    // The face's corners are vertex 0 with texture coordinate 1 and normal 2, vertex 3 with normal
    // 5, and vertex 6 with neither. The file has six normals, 0 to 5, so the one made for the last
    // corner gets index 6.
    load(tenVertices() + "vn 1 0 0\nvn 0 1 0\nvn 0 0 1\nvn 1 1 0\nvn 0 1 1\nvn 1 0 1\nvt 0 0\nvt 1 1\nf 1/2/3 4//6 7\n");
    EXPECT_EQ(describe(group(0)), "||3|0,3,6|1,-1,-1");
    const IntegerList& normals = group(0).normalIndices();
    EXPECT_EQ(normals.get(0), 2);
    EXPECT_EQ(normals.get(1), 5);
    // The missing one is the corner's own, (V6 - V3) x (V0 - V3) normalised: the vertices
    // lie in the plane y = 0.
    ASSERT_EQ(normals.get(2), 6);
    // V6 - V3 is (3, 0, 27) and V0 - V3 is (-3, 0, -9); their cross product is (0, -54, 0), which
    // normalises to this.
    EXPECT_EQ(mesh().normals().get(6), (Vector3f { 0, -1, 0 }));
}

TEST_F(ObjTest, RejectsDamagedFilesNamingTheLineAndTheProblem)
{
    struct Case {
        std::string text;
        std::string problem;
        // Counted from 1. A 0 marks an index found out of range by the check of the finished mesh,
        // which belongs to no single line.
        int line;
    };
    // A corner of 0, one reaching back before the first vertex, or one too large to be a number
    // fails on its own line. A positive index past the end passes there and fails in the later
    // check, as in "f 1 1 2" with one vertex. Relative attribute indices are also left to that
    // check: -3 with one normal becomes 1 - 3 = -2. Even a fourth vertex component, whose value is
    // dropped, must be a valid number.
    const Case cases[] = {
        { "v 1 2 x\n", "'x' is not a valid floating-point constant.", 1 },
        { "v 0 0 0\nv 1,5 2 3\n", "'1,5' is not a valid floating-point constant.", 2 },
        { "v 1 2 3 nan\n", "'nan' is not a valid floating-point constant.", 1 },
        { "v 1e99 2 3\n", "'1e99' is not a valid floating-point constant.", 1 },
        { "\n\nfoo 1 2\n", "Unsupported Command 'FOO'", 3 },
        { "q 1 2\n", "q-line without preceding t-line.", 1 },
        { "v 0 0 0\nf 1 1 1\nq 1\n", "q-line without preceding t-line.", 3 },
        { "v 0 0 0\nf 0 1 1\n", "The corner '0' names no vertex read so far", 2 },
        { "v 0 0 0\nf 1 1 -2\n", "The corner '-2' names no vertex read so far", 2 },
        { "v 0 0 0\nf 1 1 99999999999\n", "The corner '99999999999' names no vertex read so far", 2 },
        { "v 0 0 0\nf\n", "The face line has no corners", 2 },
        { "v 0 0 0\n  f   # none\n", "The face line has no corners", 2 },
        { "", "The file holds no vertices", 1 },
        { "# only comments\n\n   \n", "The file holds no vertices", 3 },
        { "vn 0 0 1\ng a\n", "The file holds no vertices", 2 },
        { "v 0 0 0\nf 1 1 2\n", "Face group 0 of a mesh object: Vertex index 1 outside 0..0", 0 },
        { "v 0 0 0\nf 1/1 1 1\n", "Face group 0 of a mesh object: Texture coordinate index 0 outside 0..-1", 0 },
        { "v 0 0 0\nvn 0 0 1\nf 1//-3 1 1\n", "Face group 0 of a mesh object: Normal index -2 outside 0..0", 0 },
        { "v 0 0 0\nvt 0 0\nf 1 1 1\nf 1 1/-3 1\n", "Face group 0 of a mesh object: Texture coordinate index -2 outside 0..0", 0 },
        // The group at fault is named by its place in the file, before the groups are sorted.
        { "v 0 0 0\nvn 0 0 1\nusemtl b\nf 1 1 1\nusemtl a\nf 1 1 1\nusemtl b\nf 1//2 1 1\n",
            "Face group 2 of a mesh object: Normal index 1 outside 0..0", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Failed loads leave the list empty, so these cases need no cleaning in between.
        const ObjFileError error = loadError(c.text);
        EXPECT_EQ(error.problem(), c.problem);
        EXPECT_EQ(error.lineNo(), c.line);
    }
}

TEST_F(ObjTest, AFailedLoadKeepsTheObjectsThatWereThere)
{
    // The constructor puts the object into the list, so the count is one before the load. The bad
    // command follows a good vertex, so the load fails partway through.
    new MeshObject(&list);
    EXPECT_THROW(load("v 0 0 0\nbad\n"), ObjFileError);
    EXPECT_EQ(list.count(), 1);
}

// Reads no more than a few bytes at a time and then nothing at all, while its size claims more.
class ShortReadingStream : public tk::MemoryStream {
public:
    using tk::MemoryStream::MemoryStream;
    std::size_t read(void* buffer, std::size_t count) override
    {
        // The first four calls deliver up to 7 bytes each, 28 in all. That is enough for the 24
        // bytes of the test's text, in pieces of 7, 7, 7 and 3 if the caller asks for at least 7,
        // so lines are split across reads.
        if (m_calls++ > 3)
            return 0;
        return tk::MemoryStream::read(buffer, std::min<std::size_t>(count, 7));
    }
    // A reader that relied on this size instead of on what read returns would wait for bytes that
    // never come or parse a buffer that was never filled.
    std::int64_t size() override { return tk::MemoryStream::size() + 1000; }

private:
    int m_calls { 0 };
};

TEST_F(ObjTest, AStreamThatStopsDeliveringEndsTheRead)
{
    ShortReadingStream stream(std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\n"));
    ObjVectorFile(&list).loadFromStream(stream);
    EXPECT_EQ(mesh().vertices().count(), 3);
}

TEST_F(ObjTest, PolygonsCountTheirTrianglesAndTakeEachCornersOwnAttributes)
{
    // Polygons of one or two corners make no triangle, and their corners must not shift the
    // attributes of the third face. That face takes texture coordinates 3, 1, 2 and normals 2, 3,
    // 1 of the file, orders that differ from its vertex order, so a mix-up of the index lists
    // shows.
    load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.25 0\nvt 0.5 0\nvt 0.75 0\nvn 1 0 0\nvn 0 1 0\nvn 0 0 1\n"
         "f 1\nf 1 2\nf 1/3/2 2/1/3 3/2/1\n");
    EXPECT_EQ(group(0).triangleCount(), 1);
    EXPECT_EQ(mesh().triangleCount(), 1);
    AffineVectorList texCoords, normals;
    // The lists run in parallel: entry i of each belongs to corner i of the extracted triangles.
    const auto triangles = list.extractTriangles(&texCoords, &normals);
    ASSERT_EQ(triangles->count(), 3);
    EXPECT_EQ(texCoords.get(0), (Vector3f { 0.75f, 0, 0 }));
    EXPECT_EQ(texCoords.get(1), (Vector3f { 0.25f, 0, 0 }));
    EXPECT_EQ(texCoords.get(2), (Vector3f { 0.5f, 0, 0 }));
    EXPECT_EQ(normals.get(0), (Vector3f { 0, 1, 0 }));
    EXPECT_EQ(normals.get(1), (Vector3f { 0, 0, 1 }));
    EXPECT_EQ(normals.get(2), (Vector3f { 1, 0, 0 }));
}

TEST_F(ObjTest, TrianglesOfPolygonsAndStripsAreFoundByNumber)
{
    // The two-corner polygon gives no triangle, the quad two, the triangle one and the strip of
    // four vertices two, so 0 + 2 + 1 + 2 = 5.
    load("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 2 2\nf 1 2\nf 1 2 3 4\nf 5 1 2\nt 1 2 3 4\n");
    ASSERT_EQ(mesh().triangleCount(), 5);
    // Numbers run on from one group to the next: 0 to 2 are polygons, 3 and 4 the strip. The quad
    // is a fan around its first corner, (0, 1, 2) and (0, 2, 3). The strip's second triangle is
    // taken as vertices 3, 2, 1, which keeps its winding the same as the first's.
    const Vector3f expected[][3] = {
        { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } },
        { { 0, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } },
        { { 2, 2, 2 }, { 0, 0, 0 }, { 1, 0, 0 } },
        { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } },
        { { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 } },
    };
    for (int t = 0; t < 5; ++t) {
        Vector3f a, b, c;
        mesh().getTriangleData(t, mesh().vertices(), a, b, c);
        EXPECT_EQ(a, expected[t][0]) << t;
        EXPECT_EQ(b, expected[t][1]) << t;
        EXPECT_EQ(c, expected[t][2]) << t;
    }
    // Nothing is compared afterwards: the call only has to complete for a mesh that mixes polygons
    // with a strip and has no texture coordinates.
    mesh().buildTangentSpace();
}

TEST_F(ObjTest, SplittingGivesEachGroupAMeshOfItsOwn)
{
    setObjSplitFaceGroups(true);
    load("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0.5 0.5\ng left\nf 1/1 2/1 3/1\ng right\nf 2 4 3\n");
    // The setting is global, and a failed ASSERT returns from the test, so it is put back before
    // the first check.
    setObjSplitFaceGroups(false);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.meshObject(0)->name(), "left");
    EXPECT_EQ(list.meshObject(1)->name(), "right");
    // Vertices are renumbered in corner order: "f 2 4 3" becomes 0,1,2, so vertex 1 here is the
    // file's fourth.
    EXPECT_EQ(list.meshObject(1)->vertices().get(1), (Vector3f { 1, 1, 0 }));
    // All three corners named the same texture coordinate in the file, but after the split each
    // has an entry of its own, hence 0,1,2.
    EXPECT_EQ(describe(dynamic_cast<ObjFaceGroup&>(*list.meshObject(0)->faceGroups().faceGroup(0))), "left||3|0,1,2|0,1,2");
    EXPECT_EQ(describe(dynamic_cast<ObjFaceGroup&>(*list.meshObject(1)->faceGroups().faceGroup(0))), "right||3|0,1,2|-1,-1,-1");
    EXPECT_EQ(list.meshObject(1)->faceGroupIndexError(), "");
}

TEST_F(ObjTest, WritesTheFixedTextsAndOwnCornerReferences)
{
    auto* object = new MeshObject(&list);
    object->setMode(MeshObjectMode::FaceGroups);
    object->vertices().add(1.5f, 0.0f, -2.0f);
    object->vertices().add(0.1f, 1e-7f, 3e10f);
    object->vertices().add(0.0f, 1.0f, 0.0f);
    object->normals().add(0.0f, 0.0f, 1.0f);
    object->normals().add(0.0f, 1.0f, 0.0f);
    object->texCoords().add(0.0f, 0.0f);
    object->texCoords().add(1.0f, 0.0f);
    object->texCoords().add(1.0f, 1.0f);
    auto* group = new ObjFaceGroup;
    group->setOwnerList(&object->faceGroups());
    group->setObjMode(ObjFaceGroupMode::Polygons);
    // The arguments are vertex, normal and texture coordinate, while the file writes vertex,
    // texture coordinate, normal. So (1, 1, -1) is written as "2//2" and (2, -1, 2) as "3/3/".
    group->add(0, 0, 0);
    group->add(1, 1, -1);
    group->add(2, -1, 2);
    // Closes a polygon over the corners added since the last one was closed; the corners alone do
    // not say where a face ends.
    group->polygonComplete();
    group->add(0, -1, -1);
    group->add(1, -1, -1);
    group->add(2, -1, -1);
    group->polygonComplete();
    // The comparison covers the entire file, including the CR LF line ends and the blank after the
    // last corner of a polygon line. The object has no name, so its group is named after its place
    // in the list, counted from one.
    EXPECT_EQ(saved(),
        "# OBJ-File exported by Scene3D\r\n\r\n"
        "# Mesh 1\r\nv 1.5 0 -2\r\nv 0.1 1e-07 3e+10\r\nv 0 1 0\r\n# 3 Vertices\r\n\r\n"
        "# Mesh 1\r\nvn 0 0 1\r\nvn 0 1 0\r\n# 2 Normals\r\n\r\n"
        "# Mesh 1\r\nvt 0 0\r\nvt 1 0\r\nvt 1 1\r\n# 3 Texture-Coordinates\r\n\r\n"
        "g Mesh1\r\ns 1\r\nf 1/1/1 2//2 3/3/ \r\nf 1// 2// 3// \r\n\r\n");
}

TEST_F(ObjTest, WritesNumbersThatAreNotFiniteAsZeroSoThatTheFileLoadsAgain)
{
    // Such values come from other files (a VRML normal of 1e39 overflows to infinity).
    auto* object = new MeshObject(&list);
    object->setMode(MeshObjectMode::FaceGroups);
    object->vertices().add(0.0f, 0.0f, 0.0f);
    object->vertices().add(1.0f, 0.0f, 0.0f);
    object->vertices().add(0.0f, 1.0f, 0.0f);
    object->normals().add(std::numeric_limits<float>::infinity(), 0.0f, 1.0f);
    object->texCoords().add(std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity());
    auto* group = new ObjFaceGroup;
    group->setOwnerList(&object->faceGroups());
    group->setObjMode(ObjFaceGroupMode::Polygons);
    for (int i = 0; i < 3; ++i)
        group->add(i, 0, 0);
    group->polygonComplete();
    const std::string text = saved();
    // Only the component that is not finite becomes 0; the others keep their values, so (infinity,
    // 0, 1) is written as "0 0 1".
    EXPECT_NE(text.find("vn 0 0 1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("vt 0 0\r\n"), std::string::npos) << text;
    // A separate list, because the fixture's still holds the object that was saved.
    MeshObjectList again;
    tk::MemoryStream stream(text);
    ObjVectorFile(&again).loadFromStream(stream);
    EXPECT_EQ(again.meshObject(0)->normals().get(0), (Vector3f { 0, 0, 1 }));
}

TEST_F(ObjTest, WritesEachListWithItsOwnOffsetAndEveryKindOfFaces)
{
    // An STL-like triangle object without texture coordinates, then a strip object with them.
    auto* triangles = new MeshObject(&list);
    triangles->setName("part");
    for (const Vector3f& v : { Vector3f { 0, 0, 0 }, Vector3f { 1, 0, 0 }, Vector3f { 0, 1, 0 } }) {
        triangles->vertices().add(v);
        triangles->normals().add(0.0f, 0.0f, 1.0f);
    }
    auto* strip = new MeshObject(&list);
    strip->setMode(MeshObjectMode::FaceGroups);
    for (int i = 0; i < 4; ++i) {
        strip->vertices().add(float(i % 2), float(i / 2), 1.0f);
        strip->texCoords().add(float(i), 0.0f);
    }
    // This group holds vertex indices alone, and they select the texture coordinates as well.
    auto* group = new VertexIndexFaceGroup;
    group->setOwnerList(&strip->faceGroups());
    group->setMode(FaceGroupMode::TriangleStrip);
    for (int i = 0; i < 4; ++i)
        group->add(i);
    const std::string text = saved();
    const std::string faces = text.substr(text.find("g part"));
    // Vertices and texture coordinates are offset separately. The first object has three vertices
    // and no texture coordinates, so the strip's first corner is 4/1: vertex 0 + 3 + 1, texture
    // coordinate 0 + 0 + 1. The strip is written as separate triangles, the second one as 3, 2, 1
    // to keep the winding.
    EXPECT_EQ(faces, "g part\r\ns 1\r\nf 1//1 2//2 3//3\r\ng Mesh2\r\ns 1\r\nf 4/1 5/2 6/3\r\nf 7/4 6/3 5/2\r\n");
}

TEST_F(ObjTest, SavingThenLoadingKeepsTheGeometryOfEveryKindOfObject)
{
    MeshObjectList original;
    test::fillEveryKind(original);
    original.meshObject(0)->setVisible(true);
    tk::MemoryStream stream;
    ObjVectorFile(&original).saveToStream(stream);
    // Saving leaves the position at the end of the stream, so it must go back to the start for the
    // load.
    stream.setPosition(0);
    ObjVectorFile(&list).loadFromStream(stream);
    // The load sorts the groups by material, so the triangles are compared as a set.
    const auto triangles = [](const MeshObjectList& objects) {
        const auto corners = objects.extractTriangles();
        std::vector<std::array<float, 9>> result;
        for (int i = 0; i + 2 < corners->count(); i += 3) {
            const Vector3f a = corners->get(i), b = corners->get(i + 1), c = corners->get(i + 2);
            // Nine floats per triangle give std::sort an order to work with. The corners keep
            // their sequence, so a flipped or rotated triangle counts as different, and the floats
            // must survive the trip through text exactly.
            result.push_back({ a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z });
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    const auto before = triangles(original);
    // Without this count, two empty sets would pass as equal.
    EXPECT_EQ(before.size(), 13u);
    EXPECT_EQ(triangles(list), before);
}

TEST_F(ObjTest, IsRegisteredUnderBothExtensions)
{
    EXPECT_EQ(meshFormatRegistry().findExt("obj")->info, &ObjVectorFile::staticClassInfo());
    // The upper-case spelling also shows that the lookup ignores letter case.
    EXPECT_EQ(meshFormatRegistry().findExt("OBJF")->info, &ObjVectorFile::staticClassInfo());
}

TEST_F(ObjTest, TheFaceGroupStreamsItsPolygons)
{
    load("v 0 0 0\nv 1 0 0\nv 0 1 0\ng side\nf 1 2 3\nf 3 2 1 2\n");
    MeshObjectList copy;
    tk::MemoryStream stream;
    // This is the list's own streaming, not the OBJ writer, so the polygon counts must be stored
    // with the group to come back.
    list.saveToStream(stream);
    stream.setPosition(0);
    copy.loadFromStream(stream);
    auto& read = dynamic_cast<ObjFaceGroup&>(*copy.meshObject(0)->faceGroups().faceGroup(0));
    EXPECT_EQ(describe(read), describe(group(0)));
    // The three-cornered polygon gives one triangle and the four-cornered one two.
    EXPECT_EQ(read.triangleCount(), 3);
}

TEST_F(ObjTest, AGroupThatChangesItsCornersLeavesTheOtherGroupsOfTheFileAsTheyWere)
{
    load("v 0 0 0\nv 1 0 0\nv 0 1 0\ng a\nf 1 2 3\ng b\nf 3 2 1\ng c\nf 2 3 1\n");
    // Taken before the first group changes, to be compared with the same group afterwards.
    const std::string last = describe(group(2));
    // The first group's corners and counts grow and change; the second's are not read before.
    group(0).add(1, 0, -1);
    group(0).polygonComplete();
    // The file has nine corners and no normals, so the load made normals 0 to 8. Index 8 is thus
    // the highest valid one, and the index check at the end still finds no error.
    group(0).normalIndices().put(1, 8);
    EXPECT_EQ(describe(group(0)), "a||3,1|0,1,2,1|-1,-1,-1,-1");
    EXPECT_EQ(joined(group(0).normalIndices()), "0,8,2,0");
    // The added polygon has a single corner, so it adds no triangle.
    EXPECT_EQ(group(0).triangleCount(), 1);
    // Each corner without a normal got one of its own, in the order of the groups.
    EXPECT_EQ(describe(group(1)), "b||3|2,1,0|-1,-1,-1");
    EXPECT_EQ(joined(group(1).normalIndices()), "3,4,5");
    EXPECT_EQ(describe(group(2)), last);
    EXPECT_EQ(mesh().faceGroupIndexError(), "");
}

TEST_F(ObjTest, TheFaceGroupAssignedToItselfKeepsItsPolygons)
{
    load("v 0 0 0\nv 1 0 0\nv 0 1 0\ng side\nf 1 2 3\nf 3 2 1 2\n");
    const std::string before = describe(group(0));
    // An assignment that emptied the target before copying would lose the polygons here, since
    // source and target are the same object.
    group(0).assign(group(0));
    EXPECT_EQ(describe(group(0)), before);
    EXPECT_EQ(group(0).triangleCount(), 3);
    EXPECT_EQ(group(0).indexError(mesh()), "");
}

} // namespace
} // namespace engine
