#include "engine/meshes/VrmlVectorFile.h"

#include "TricklingStream.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/AffineVectorList.h"
#include "engine/meshes/EarClipping.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
namespace {

using Triangles = std::vector<std::array<int, 3>>;

float polygonArea(const std::vector<Vector3f>& corners, const Triangles& triangles)
{
    float area = 0;
    for (const auto& [a, b, c] : triangles)
        area += triangleArea(corners[std::size_t(a)], corners[std::size_t(b)], corners[std::size_t(c)]);
    return area;
}

TEST(EarClippingTest, CutsAtTheShortestDiagonalInTheCutPolygonsPlane)
{
    // A convex pentagon in the plane z = 1: the first cut joins the closest neighbours.
    const std::vector<Vector3f> pentagon { { 0, 0, 1 }, { 4, 0, 1 }, { 5, 2, 1 }, { 2, 3, 1 }, { -1, 2, 1 } };
    EXPECT_EQ(earClipPositions(pentagon), (Triangles { { 1, 2, 3 }, { 0, 1, 3 }, { 0, 3, 4 } }));

    // A concave "L" in the plane z = 0, through the origin: every triangle keeps the
    // polygon's orientation and together they cover it exactly.
    const std::vector<Vector3f> shape { { 0, 0, 0 }, { 2, 0, 0 }, { 2, 1, 0 }, { 1, 1, 0 }, { 1, 2, 0 }, { 0, 2, 0 } };
    const Triangles cut = earClipPositions(shape);
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_NEAR(polygonArea(shape, cut), 3, 1e-5);
    for (const auto& [a, b, c] : cut) {
        const Vector3f normal = crossProduct(shape[std::size_t(b)] - shape[std::size_t(a)], shape[std::size_t(c)] - shape[std::size_t(a)]);
        EXPECT_GT(normal.z, 0) << a << " " << b << " " << c;
    }
    // The same shape wound the other way round, off the origin.
    std::vector<Vector3f> reversed(shape.rbegin(), shape.rend());
    for (Vector3f& v : reversed)
        v = v + Vector3f { 5, -3, 7 };
    EXPECT_NEAR(polygonArea(reversed, earClipPositions(reversed)), 3, 1e-5);
}

TEST(EarClippingTest, FailsWhereNoEarQualifies)
{
    const std::vector<Vector3f> distant { { 0, 0, 0 }, { 20000, 0, 0 }, { 40000, 20000, 0 }, { 20000, 40000, 0 }, { 0, 20000, 0 } };
    EXPECT_THROW(earClipPositions(distant), TessellationError);
    const std::vector<Vector3f> line { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 } };
    EXPECT_THROW(earClipPositions(line), TessellationError);
}

class VrmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerMeshesClasses();
        form.setMaterialLibrary(&library);
    }

    void load(const std::string& text)
    {
        tk::MemoryStream stream(text);
        form.loadFromStream("model.wrl", stream);
    }

    MeshObject& mesh(int index = 0) { return *form.meshObjects().meshObject(index); }

    // The corners of the triangles of every group of the object, as vertices.
    std::vector<Vector3f> corners(int index = 0)
    {
        const auto list = mesh(index).extractTriangles();
        std::vector<Vector3f> result;
        for (int i = 0; i < list->count(); ++i)
            result.push_back(list->get(i));
        return result;
    }

    // Each triangle of every object as "normal z/texture s" of its first corner.
    std::vector<std::string> triangleSummaries(const std::string& scene)
    {
        load(scene);
        AffineVectorList texCoords, normals;
        const auto corners = form.meshObjects().extractTriangles(&texCoords, &normals);
        std::vector<std::string> result;
        for (int i = 0; i < corners->count(); i += 3)
            result.push_back(std::to_string(int(normals.get(i).z)) + "/" + std::to_string(int(texCoords.get(i).x)));
        return result;
    }

    FaceProperties& front(const std::string& name) { return library.materials().getLibMaterialByName(name)->ownMaterial().frontProperties(); }

    MaterialLibrary library;
    FreeForm form;
};

const std::string Square = "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n";

TEST_F(VrmlTest, CutsFaceSetsIntoTriangles)
{
    struct Case {
        std::string indices;
        std::vector<Vector3f> corners;
    };
    const Case cases[] = {
        { "0, 1, 2, -1", { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } } },
        { "0, 1, 2, 3, -1", { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } } },
        { "0, 1, 2", {} },
        { "0, 1, -1, 2, 3, 0, -1", { { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indices);
        load("#VRML V1.0 ascii\nSeparator { " + Square + "IndexedFaceSet { coordIndex [ " + c.indices + " ] } }");
        ASSERT_EQ(form.meshObjects().count(), 1);
        EXPECT_EQ(corners(), c.corners);
    }
}

TEST_F(VrmlTest, EachCoordinateNodeMakesARebuiltObject)
{
    load("Separator { " + Square + "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] } }\n"
         "Separator { Coordinate3 { point [ 0 0 5, 1 0 5, 0 1 5 ] } IndexedFaceSet { coordIndex [ 0 1 2 -1 ] }"
         " IndexedFaceSet { coordIndex [ 2 1 0 -1 ] } }");
    ASSERT_EQ(form.meshObjects().count(), 2);
    for (int i = 0; i < 2; ++i) {
        for (int g = 0; g < mesh(i).faceGroups().count(); ++g)
            EXPECT_EQ(mesh(i).faceGroups().faceGroup(g)->classInfo().name(), "TFGVertexIndexList");
        EXPECT_EQ(mesh(i).faceGroupIndexError(), "");
        EXPECT_EQ(mesh(i).normals().count(), mesh(i).vertices().count());
    }
    // The flat square shares its four corners; the two facing triangles do not share any.
    EXPECT_EQ(mesh(0).vertices().count(), 4);
    EXPECT_EQ(mesh(1).vertices().count(), 6);
    EXPECT_EQ(mesh(1).faceGroups().count(), 2);
}

TEST_F(VrmlTest, SmoothsNormalsWithinTheCreaseAngle)
{
    // Two triangles folded along the edge (0,0,0)-(0,1,0): by 0.2 rad, then by a right angle.
    const auto folded = [&](float angle, const std::string& hints, const std::string& after = {}) {
        const std::string tip = std::to_string(std::cos(angle)) + " 0 " + std::to_string(std::sin(angle));
        load(hints + "Separator { Coordinate3 { point [ 0 0 0, 0 1 0, -1 0 0, " + tip
            + " ] } IndexedFaceSet { coordIndex [ 0, 2, 1, -1, 0, 1, 3, -1 ] } }" + after);
        return mesh().vertices().count();
    };
    EXPECT_EQ(folded(0.2f, ""), 4) << "shared corners keep one smoothed normal";
    for (int i = 0; i < mesh().normals().count(); ++i)
        EXPECT_NEAR(vectorLength(mesh().normals().get(i)), 1, 1e-5);
    EXPECT_EQ(folded(std::numbers::pi_v<float> / 2, ""), 6) << "a sharp fold keeps face normals";
    EXPECT_EQ(folded(std::numbers::pi_v<float> / 2, "ShapeHints { creaseAngle 2 }"), 4);
    EXPECT_EQ(folded(std::numbers::pi_v<float> / 2, "Separator { ShapeHints { creaseAngle 2 } } "), 6)
        << "a separator gives back the crease angle it found";
    EXPECT_EQ(folded(std::numbers::pi_v<float> / 2, "",
                  " Separator { ShapeHints { creaseAngle 2 } Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }"
                  " IndexedFaceSet { coordIndex [ 0 1 2 -1 ] } }"),
        6) << "the hints of a later object leave this one as it is";
}

// The points and the triangles of a fan of `slices` around its tip (0, 0, tip), on a rim of the
// given radius at the height `rim`.
struct Fan {
    std::string points;
    std::string indices;
};

Fan fan(int slices, const std::string& tip, double radius, const std::string& rim)
{
    Fan result { "0 0 " + tip, "" };
    for (int i = 0; i < slices; ++i) {
        const double angle = 2 * std::numbers::pi * i / slices;
        result.points += ", " + std::to_string(radius * std::cos(angle)) + " " + std::to_string(radius * std::sin(angle)) + " " + rim;
        result.indices += "0 " + std::to_string(1 + i) + " " + std::to_string(1 + (i + 1) % slices) + " -1 ";
    }
    return result;
}

TEST_F(VrmlTest, SmoothsLargeFansAroundOneVertex)
{
    // A flat disc of many slices around its centre (a cap of a finely cut cylinder), then with
    // a steep slice on one of its edges.
    const int slices = 20000;
    const auto [points, indices] = fan(slices, "0", 1, "0");
    load("Separator { Coordinate3 { point [ " + points + " ] } IndexedFaceSet { coordIndex [ " + indices + " ] } }");
    EXPECT_EQ(mesh().vertices().count(), slices + 1) << "the disc's corners share one normal at each vertex";
    for (int i = 0; i < mesh().normals().count(); ++i)
        EXPECT_EQ(mesh().normals().get(i), (Vector3f { 0, 0, 1 }));

    load("Separator { Coordinate3 { point [ " + points + ", 0 0 1 ] } IndexedFaceSet { coordIndex [ " + indices + "0 1 "
        + std::to_string(slices + 1) + " -1 ] } }");
    EXPECT_EQ(mesh().vertices().count(), slices + 1 + 3) << "the steep slice's corners keep its own normal";
}

TEST_F(VrmlTest, AFanWhoseNormalsOverflowSharesItsCorners)
{
    // Tip and rim so far apart that every face normal overflows to NaN: the corners of each
    // vertex are still equal corners and merge into one.
    const int slices = 1000;
    const auto [points, indices] = fan(slices, "3e38", 3e38, "-3e38");
    load("Separator { Coordinate3 { point [ " + points + " ] } IndexedFaceSet { coordIndex [ " + indices + " ] } }");
    EXPECT_EQ(mesh().triangleCount(), slices);
    EXPECT_EQ(mesh().vertices().count(), slices + 1);
    EXPECT_TRUE(std::isnan(mesh().normals().get(0).x));
}

TEST_F(VrmlTest, NormalAndTextureIndicesFollowTheCoordinatePolygon)
{
    // A pentagon with its own normal and texture coordinate at each corner, listed in an order
    // of their own; after the load each vertex still has the normal of its corner.
    load("Separator { Coordinate3 { point [ 0 0 1, 4 0 1, 5 2 1, 2 3 1, -1 2 1 ] }"
         " Normal { vector [ 0 0 4, 0 0 0, 0 0 1, 0 0 2, 0 0 3 ] }"
         " TextureCoordinate2 { point [ 4 4, 0 0, 1 1, 2 2, 3 3 ] }"
         " IndexedFaceSet { coordIndex [ 0, 1, 2, 3, 4, -1 ] normalIndex [ 1, 2, 3, 4, 0, -1 ]"
         " textureCoordIndex [ 1, 2, 3, 4, 0, -1 ] } }");
    const std::vector<Vector3f> points { { 0, 0, 1 }, { 4, 0, 1 }, { 5, 2, 1 }, { 2, 3, 1 }, { -1, 2, 1 } };
    AffineVectorList texCoords, normals;
    const auto triangles = form.meshObjects().extractTriangles(&texCoords, &normals);
    ASSERT_EQ(triangles->count(), 9);
    for (int i = 0; i < 9; ++i) {
        const auto corner = std::find(points.begin(), points.end(), triangles->get(i)) - points.begin();
        EXPECT_EQ(normals.get(i), (Vector3f { 0, 0, float(corner) })) << i;
        EXPECT_EQ(texCoords.get(i), (Vector3f { float(corner), float(corner), 0 })) << i;
    }
}

// The pieces of the scenes whose triangles are told by their normals and texture coordinates:
// a triangle facing up, normals facing down, texture coordinates with s = 7.
const std::string Triangle = "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } ";
const std::string Faces = "IndexedFaceSet { coordIndex [ 0 1 2 -1 ] } ";
const std::string Down = "Normal { vector [ 0 0 -1, 0 0 -1, 0 0 -1 ] } ";
const std::string Moved = "TextureCoordinate2 { point [ 7 0, 7 0, 7 0 ] } ";
using Strings = std::vector<std::string>;

TEST_F(VrmlTest, NormalsAndTextureCoordinatesApplyToTheFaceSetsAfterThem)
{
    EXPECT_EQ(triangleSummaries("Separator { " + Triangle + Faces + "} Separator { " + Down + Moved + Triangle + Faces + "}"),
        (Strings { "1/0", "-1/7" })) << "given before their coordinates, to the object after them";
    EXPECT_EQ(triangleSummaries("Separator { " + Triangle + Faces + "} Separator { Separator { " + Down + "} " + Triangle + Faces + "}"),
        (Strings { "1/0", "1/0" })) << "within their separator only";
    EXPECT_EQ(triangleSummaries("Separator { " + Down + Triangle + Faces + "Normal { vector [ 0 0 5, 0 0 5, 0 0 5, 0 0 5 ] } "
                  "IndexedFaceSet { coordIndex [ 2 1 0 -1 ] normalIndex [ 1 2 3 -1 ] } }"),
        (Strings { "-1/0", "5/0" })) << "two sets of normals in one object";
}

// A separator gives back the normals and texture coordinates it found, also to face sets of
// the points it started; a group, or the file's top level, passes its own on; a node given a
// name by DEF applies again wherever USE names it.
TEST_F(VrmlTest, SeparatorsKeepTheirNormalsAndTextureCoordinatesGroupsPassThemOn)
{
    struct Case {
        std::string scene;
        Strings triangles;
        const char* what;
    };
    const Case cases[] = {
        { "Separator { " + Triangle + "Separator { " + Down + Moved + Faces + "} " + Faces + "}", { "-1/7", "1/0" },
            "a face set after the separator, of the same points" },
        { "Separator { " + Triangle + "Group { " + Down + Moved + "} " + Faces + "}", { "-1/7" }, "from a group" },
        { Down + Moved + "Separator { " + Triangle + Faces + "}", { "-1/7" }, "from the top level" },
        { "Separator { " + Triangle + "Separator { DEF n " + Down + "DEF Tex " + Moved + "} " + Faces
                + "Separator { USE N USE tex " + Faces + "} " + Faces + "}",
            { "1/0", "-1/7", "1/0" }, "named and used again" },
        { "Separator { " + Triangle + "Separator { DEF n " + Down + "} DEF n Material { } USE n " + Faces + "}", { "1/0" },
            "a name given to another node since names no normals" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(triangleSummaries(c.scene), c.triangles) << c.what;
}

// USE names the node that the latest DEF of its name gave it: a name that a Normal took over
// from a material brings those normals and leaves the material in effect as it is.
TEST_F(VrmlTest, UseBringsOnlyTheNodeItsNameLastWentTo)
{
    EXPECT_EQ(triangleSummaries("Separator { DEF n Material { diffuseColor 1 0 0 } " + Triangle + "DEF n " + Down
                  + "Material { diffuseColor 0 1 0 } Separator { USE n " + Faces + "} }"),
        Strings { "-1/0" });
    EXPECT_EQ(mesh().faceGroups().faceGroup(0)->materialName(), "UntitledMaterial0");
}

// A face set that names a normal or texture coordinate outside those in effect goes without
// them, and the rest of the file loads: its normals are smoothed from its faces (up, 1), its
// texture coordinates are 0.
TEST_F(VrmlTest, AFaceSetThatOutrunsItsNormalsOrTextureCoordinatesGoesWithoutThem)
{
    const std::string square = "Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] } ";
    const std::string twoNormals = "Normal { vector [ 0 0 -1, 0 0 -1 ] } ";
    const std::string twoCoordinates = "TextureCoordinate2 { point [ 7 0, 7 0 ] } ";
    struct Case {
        std::string scene;
        Strings triangles;
        const char* what;
    };
    const Case cases[] = {
        { "Separator { " + Down + Moved + Triangle + Faces + "Separator { " + square + "IndexedFaceSet { coordIndex [ 1 3 2 -1 ] } } }",
            { "-1/7", "1/0" }, "an outer node's items reach a nested object of more points" },
        { "Separator { " + Triangle + Down + Moved + Faces + "IndexedFaceSet { coordIndex [ 0 1 2 -1 ] normalIndex [ 0 0 5 -1 ] } }",
            { "-1/7", "1/7" }, "a normal index past the Normal node" },
        { "Separator { " + Triangle + Down + Moved + Faces + "IndexedFaceSet { coordIndex [ 0 1 2 -1 ] textureCoordIndex [ 0 9 0 -1 ] } }",
            { "-1/7", "-1/0" }, "a texture-coordinate index past the TextureCoordinate2 node" },
        { "Separator { " + square + twoNormals + twoCoordinates + "IndexedFaceSet { coordIndex [ 0 1 2 -1 1 3 2 -1 ] } }",
            { "1/0", "1/0" }, "vertices past the nodes' items" },
        { "Separator { " + Triangle + "Separator { " + Down + Faces + "} IndexedFaceSet { coordIndex [ 0 1 2 -1 ] normalIndex [ 7 7 7 -1 ] } }",
            { "-1/0", "1/0" }, "a normal index with no Normal node in effect, past the object's normals" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(triangleSummaries(c.scene), c.triangles) << c.what;
}

TEST_F(VrmlTest, ReadsAStreamThatGivesAFewBytesAtATime)
{
    const std::string text = "Separator { " + Square + "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] } }";
    TricklingStream stream(text, 5, false);
    form.loadFromStream("model.wrl", stream);
    ASSERT_EQ(form.meshObjects().count(), 1);
    EXPECT_EQ(mesh().triangleCount(), 2);
}

TEST_F(VrmlTest, TransformsApplyToTheirSiblingsAndTheirSubtrees)
{
    const auto first = [&](const std::string& scene) {
        load(scene);
        return mesh().vertices().get(0);
    };
    const std::string point = "Coordinate3 { point [ 1 0 0, 1 1 0, 0 1 0 ] } IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }";
    EXPECT_EQ(first("Separator { " + point + " Transform { translation 1 2 3 } }"), (Vector3f { 2, 2, 3 }));
    const Vector3f turned = first("Separator { Transform { rotation 0 0 1 " + std::to_string(std::numbers::pi / 2) + " } " + point + " }");
    EXPECT_NEAR(turned.x, 0, 1e-5);
    EXPECT_NEAR(turned.y, 1, 1e-5);
    EXPECT_EQ(first("Transform { scaleFactor 2 3 4 center 1 0 0 } Separator { Transform { translation 0 0 1 } } " + point),
        (Vector3f { 1, 0, 0 })) << "scaled about the centre; the separator's transform stays inside it";
    EXPECT_EQ(first("Transform { translation 10 0 0 } Separator { Transform { scaleFactor 2 2 2 } " + point + " }"),
        (Vector3f { 12, 0, 0 })) << "the inner transform applies first";
    EXPECT_EQ(first("Group { Transform { translation 10 0 0 } } Separator { " + point + " }"), (Vector3f { 11, 0, 0 }))
        << "a group's transform holds after it";
}

TEST_F(VrmlTest, MaterialsBecomeLibraryMaterials)
{
    load("Separator { Material { diffuseColor 1 0 0 } Material { ambientColor 0 0 1 shininess 2 }"
         " Separator { DEF shiny Material { shininess 0.5 transparency 0.25 } " + Square
        + " IndexedFaceSet { coordIndex [ 0 1 2 -1 ] } } Separator { USE shiny IndexedFaceSet { coordIndex [ 0 2 3 -1 ] } }"
          " IndexedFaceSet { coordIndex [ 0 1 3 -1 ] } }");
    ASSERT_TRUE(library.materials().getLibMaterialByName("UntitledMaterial0"));
    EXPECT_EQ(front("UntitledMaterial1").ambient().color(), (Vector4f { 0, 0, 1, 1 }));
    EXPECT_EQ(front("UntitledMaterial1").shininess(), 128) << "clamped";
    EXPECT_EQ(front("shiny").shininess(), 64);
    EXPECT_EQ(front("shiny").ambient().color(), (Vector4f { 0, 0, 1, 0.75f })) << "inherited";
    EXPECT_EQ(front("shiny").diffuse().color(), (Vector4f { 1, 0, 0, 0.75f }));
    EXPECT_EQ(library.materials().getLibMaterialByName("shiny")->ownMaterial().blendingMode(), BlendingMode::Transparency);
    std::vector<std::string> groups;
    for (int g = 0; g < mesh().faceGroups().count(); ++g)
        groups.push_back(mesh().faceGroups().faceGroup(g)->materialName());
    EXPECT_EQ(groups, (std::vector<std::string> { "shiny", "shiny", "UntitledMaterial1" }));
}

// A group passes its material and crease angle on to what follows it, but a sibling after the
// group in the file sets its own again.
TEST_F(VrmlTest, AGroupsMaterialHoldsAfterItUntilALaterSiblingsOwn)
{
    const auto faceColour = [&](const std::string& scene) {
        load(scene);
        return front(mesh().faceGroups().faceGroup(0)->materialName()).diffuse().color();
    };
    const std::string red = "Material { diffuseColor 1 0 0 } ";
    const std::string green = "Material { diffuseColor 0 1 0 } ";
    EXPECT_EQ(faceColour("Separator { " + Triangle + "Group { " + red + "} " + green + Faces + "}"), (Vector4f { 0, 1, 0, 1 }))
        << "the later sibling's";
    EXPECT_EQ(faceColour("Separator { " + Triangle + "Group { " + red + "} " + Faces + "}"), (Vector4f { 1, 0, 0, 1 }))
        << "the group's";
}

TEST_F(VrmlTest, RejectsDamagedFilesAndKeepsWhatWasThere)
{
    load("Separator { " + Square + "IndexedFaceSet { coordIndex [ 0 1 2 -1 ] } }");
    const char* damaged[] = {
        "Coordinate3 { point [ 0 0 0 ] } IndexedFaceSet { coordIndex [ 0 0 1 -1 ] }",
        "Coordinate3 { point [ 0 0 0, 1 0 0, 2 0 0, 3 0 0, 4 0 0 ] } IndexedFaceSet { coordIndex [ 0 1 2 3 4 -1 ] }",
        "IndexedFaceSet { coordIndex [ x ] }",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        try {
            load(text);
            ADD_FAILURE() << "no error";
        } catch (const VrmlFileError& error) {
            EXPECT_NE(std::string(error.what()).find("model.wrl"), std::string::npos) << error.what();
        }
        ASSERT_EQ(form.meshObjects().count(), 1);
        EXPECT_EQ(mesh().vertices().count(), 3);
    }
}

TEST_F(VrmlTest, IsRegisteredForReadingOnly)
{
    const VectorFileClass* found = meshFormatRegistry().findExt("wrl");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->info, &VrmlVectorFile::staticClassInfo());
    EXPECT_TRUE(found->capabilities.read);
    EXPECT_FALSE(found->capabilities.write);
}

} // namespace
} // namespace engine
