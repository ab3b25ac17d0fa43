/*
 * Checks the binary form of mesh objects: what is saved must load back unchanged, earlier versions
 * must still be read, and damaged data must be refused. Images are made either by saving fixture
 * meshes or by meshImage(), which writes the fields by hand so that a test can choose the version,
 * the option bytes and the trailing lists. The load goes through strings or, for native files,
 * through a file in the test folder. The tests that expect failure also look at what the target
 * holds afterwards, or reload the same target.
 */
#include "MeshFixtures.h"
#include "TestFolder.h"

#include "engine/core/objects/BinaryWriter.h"
#include "engine/core/objects/FilerExceptions.h"
#include "engine/core/objects/TexPointList.h"
#include "engine/meshes/IndexTexCoordFaceGroup.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/S3dmVectorFile.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"
#include "toolkit/base/MemoryStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace engine {
namespace {

class MeshStreamTest : public ::testing::Test {
protected:
    // Lists and face groups are stored with class names, so the classes must be registered before
    // a load can create them again. This runs for each test, so registering repeatedly has to be
    // harmless.
    void SetUp() override { registerMeshesClasses(); }
};

TEST_F(MeshStreamTest, SavingWhatWasLoadedGivesTheSameBytes)
{
    MeshObjectList original;
    test::fillEveryKind(original);
    const std::string image = original.saveToString();

    MeshObjectList loaded;
    loaded.loadFromString(image);
    // Equal bytes would also result if a field were missing from both saving and loading, which is
    // why single fields are compared below.
    EXPECT_EQ(loaded.saveToString(), image);

    ASSERT_EQ(loaded.count(), 3);
    const MeshObject& triangles = *loaded.meshObject(0);
    EXPECT_EQ(triangles.ownerList(), &loaded);
    EXPECT_EQ(triangles.name(), "triangles");
    EXPECT_FALSE(triangles.isVisible());
    EXPECT_TRUE(triangles.renderingOptions().contains(MeshObjectRenderingOption::GroupByMaterial));
    EXPECT_EQ(triangles.tangentsTexCoordIndex(), 3);
    EXPECT_EQ(triangles.texCoordsExCount(), 2);
    EXPECT_EQ(triangles.colors().get(2), (Vector4f { 0, 0, 1, 0.5f }));
    EXPECT_EQ(triangles.lightMapTexCoords().get(1), (Vector3f { 1, 0.5f, 0 }));
    EXPECT_EQ(loaded.meshObject(1)->mode(), MeshObjectMode::TriangleStrip);

    const MeshObject& grouped = *loaded.meshObject(2);
    EXPECT_EQ(grouped.mode(), MeshObjectMode::FaceGroups);
    ASSERT_EQ(grouped.faceGroups().count(), 3);
    const FaceGroup& quads = *grouped.faceGroups().faceGroup(0);
    const FaceGroup& fan = *grouped.faceGroups().faceGroup(1);
    const FaceGroup& textured = *grouped.faceGroups().faceGroup(2);
    // typeid on a reference to a polymorphic class gives the dynamic type, so these lines show
    // that the stored class was recreated and not just some FaceGroup.
    EXPECT_EQ(typeid(quads), typeid(VertexIndexFaceGroup));
    EXPECT_EQ(typeid(fan), typeid(VertexNormalTexIndexFaceGroup));
    EXPECT_EQ(typeid(textured), typeid(IndexTexCoordFaceGroup));
    EXPECT_EQ(quads.materialName(), "metal");
    EXPECT_EQ(quads.lightMapIndex(), 2);
    EXPECT_EQ(fan.lightMapIndex(), -1);
    // VertexNormalTexIndexFaceGroup derives from VertexIndexFaceGroup, so the cast reaches the
    // primitive mode that both share.
    EXPECT_EQ(static_cast<const VertexIndexFaceGroup&>(fan).mode(), FaceGroupMode::TriangleFan);
    // The back pointer must lead to the loaded mesh, since the group takes its vertices from
    // there.
    EXPECT_EQ(textured.meshObject(), &grouped);
    EXPECT_EQ(loaded.extractTriangles()->count(), original.extractTriangles()->count());
}

TEST_F(MeshStreamTest, NativeFilesGoThroughTheDataFileRoutines)
{
    MeshObjectList original;
    test::fillEveryKind(original);
    const std::string path = (testsupport::testFolder() / "every-kind.s3dm").string();
    S3dmVectorFile(&original).saveToFile(path);

    MeshObjectList loaded;
    // Puts an object into the target beforehand. Loading must replace it, since an appended result
    // would save to different bytes.
    new MeshObject(&loaded);
    S3dmVectorFile file(&loaded);
    file.loadFromFile(path);
    // The resource name is the file name without its folder.
    EXPECT_EQ(file.resourceName(), "every-kind.s3dm");
    EXPECT_EQ(loaded.saveToString(), original.saveToString());

    // A copy is of the file's own class, with the new owner and the resource name.
    const auto copy = file.createCopy(&original);
    const DataFile& copied = *copy;
    EXPECT_EQ(typeid(copied), typeid(S3dmVectorFile));
    EXPECT_EQ(copy->owner(), &original);
    EXPECT_EQ(copy->resourceName(), "every-kind.s3dm");
    EXPECT_TRUE(copy->capabilities().write);
}

// A mesh object's image as a writer of `version` stores it, with `optionCount` and the
// option bytes as given: the fixture of each version. Versions 1 and 2 hold the lightmap
// coordinates as texture points, version 3 as vectors; versions 2 and 3 end with
// `extraLists` lists of one item (1, 2, 3, 4) each, binormal index 5 and tangent index 6.
std::string meshImage(const MeshObject& mesh, int version, int optionCount, const std::string& options,
    int extraLists = 1)
{
    tk::MemoryStream stream;
    const auto writer = BinaryWriter::create(stream);
    // The qualified call writes just the base part and skips MeshObject's own writer, which would
    // add its own version number and fields. The rest is written here by hand, in the order the
    // reader expects.
    mesh.BaseMeshObject::writeToFiler(*writer);
    writer->writeInteger(version);
    mesh.texCoords().writeToFiler(*writer);
    // Version 0 matches neither branch and so stores no lightmap coordinates at all. Version 4
    // takes the version 3 layout, so such an image differs from a valid one in its version number.
    if (version == 1 || version == 2) {
        TexPointList points;
        points.add(0.5f, 0.25f);
        points.writeToFiler(*writer);
    } else if (version >= 3) {
        mesh.lightMapTexCoords().writeToFiler(*writer);
    }
    mesh.colors().writeToFiler(*writer);
    mesh.faceGroups().writeToFiler(*writer);
    writer->writeInteger(static_cast<int>(mesh.mode()));
    // The count is written independently of the bytes that follow, so a caller can make the two
    // disagree.
    writer->writeInteger(optionCount);
    writer->write(options.data(), options.size());
    if (version >= 2) {
        writer->writeInteger(extraLists);
        VectorList extra;
        extra.add(Vector4f { 1, 2, 3, 4 });
        for (int i = 0; i < extraLists; ++i)
            extra.writeToFiler(*writer);
        // The binormal index comes before the tangent index; swapping the two would still load,
        // but with the values exchanged.
        writer->writeInteger(5);
        writer->writeInteger(6);
    }
    return stream.dataString();
}

TEST_F(MeshStreamTest, EarlierVersionsReadWhatTheyHold)
{
    MeshObject source;
    source.vertices().add(1.f, 2.f, 3.f);
    source.lightMapTexCoords().add(9.f, 9.f, 9.f);

    // The target starts with values that differ from anything in the images, so a kept field can
    // be told from a loaded or cleared one.
    const auto target = [] {
        auto mesh = std::make_unique<MeshObject>();
        mesh->lightMapTexCoords().add(7.f, 7.f, 7.f);
        mesh->texCoordsEx(0).add(1, 1, 1, 1);
        mesh->setTangentsTexCoordIndex(4);
        return mesh;
    };

    auto v0 = target();
    v0->loadFromString(meshImage(source, 0, 1, "\x01"));
    // Version 0 has no lightmap section, and the load must still empty the old list instead of
    // keeping (7, 7, 7).
    EXPECT_EQ(v0->lightMapTexCoords().count(), 0);
    EXPECT_TRUE(v0->renderingOptions().contains(MeshObjectRenderingOption::GroupByMaterial));

    // Version 1 ends after the options: the extra lists and indices keep their values.
    // Version 2 holds them, as its writer stored them.
    for (const int version : { 1, 2 }) {
        SCOPED_TRACE(version);
        auto mesh = target();
        // The string is built with an explicit length because a literal holding just a zero byte
        // would convert to an empty string, leaving the announced option byte out.
        mesh->loadFromString(meshImage(source, version, 1, std::string(1, '\0')));
        ASSERT_EQ(mesh->lightMapTexCoords().count(), 1);
        // The texture point (0.5, 0.25) is widened to a vector with z = 0, and it replaces the old
        // item rather than following it.
        EXPECT_EQ(mesh->lightMapTexCoords().get(0), (Vector3f { 0.5f, 0.25f, 0 }));
        EXPECT_EQ(mesh->vertices().get(0), (Vector3f { 1, 2, 3 }));
        ASSERT_EQ(mesh->texCoordsExCount(), 1);
        EXPECT_EQ(mesh->texCoordsEx(0).get(0), (version == 1 ? Vector4f { 1, 1, 1, 1 } : Vector4f { 1, 2, 3, 4 }));
        EXPECT_EQ(mesh->tangentsTexCoordIndex(), version == 1 ? 4 : 6);
        // The target never sets the binormal index, so after version 1 it is still the default 2.
        EXPECT_EQ(mesh->binormalsTexCoordIndex(), version == 1 ? 2 : 5);
    }

    auto v3 = target();
    v3->loadFromString(meshImage(source, 3, 1, std::string(1, '\0')));
    EXPECT_EQ(v3->lightMapTexCoords().get(0), (Vector3f { 9, 9, 9 }));
    ASSERT_EQ(v3->texCoordsExCount(), 1);
    EXPECT_EQ(v3->texCoordsEx(0).get(0), (Vector4f { 1, 2, 3, 4 }));
    EXPECT_EQ(v3->binormalsTexCoordIndex(), 5);
    EXPECT_EQ(v3->tangentsTexCoordIndex(), 6);

    MeshObject v4;
    try {
        // FAIL() returns from the test instead of throwing, so the handler below is reached just
        // by an exception from the load.
        v4.loadFromString(meshImage(source, 4, 1, std::string(1, '\0')));
        FAIL();
    } catch (const FilerException& e) {
        EXPECT_STREQ(e.what(), "TMeshObjectUnknown archive version: 4");
    }
}

TEST_F(MeshStreamTest, OptionBytesAreConsumedAndOnlyTheFirstKept)
{
    MeshObject source;
    MeshObject mesh;
    // Three option bytes are announced and stored. If the reader took just one, the two 0xFF bytes
    // would be read as the start of the extra list count; the tangent index 6 shows that the
    // position is right.
    mesh.loadFromString(meshImage(source, 3, 3, "\x01\xFF\xFF"));
    EXPECT_EQ(mesh.renderingOptions(), MeshObjectRenderingOptions { MeshObjectRenderingOption::GroupByMaterial });
    EXPECT_EQ(mesh.tangentsTexCoordIndex(), 6);

    // The mesh still holds GroupByMaterial from the previous load, so a count of zero must clear
    // the options rather than leave them alone.
    mesh.loadFromString(meshImage(source, 3, 0, ""));
    EXPECT_TRUE(mesh.renderingOptions().empty());
    EXPECT_EQ(mesh.binormalsTexCoordIndex(), 5);

    struct Case {
        int count;
        std::string bytes;
    };
    // The case of 1000 comes with all its bytes, so the count itself must be refused, not a
    // shortage of data. The case of 4 has one byte, and the next three would be taken from the
    // fields that follow.
    for (const Case& bad : { Case { -1, "" }, Case { 1000, std::string(1000, '\x01') }, Case { 4, "\x01" } })
        EXPECT_THROW(mesh.loadFromString(meshImage(source, 3, bad.count, bad.bytes)), tk::ReadError) << bad.count;
}

// A face-group object whose data a change breaks; the load must fail, and leave no object.
TEST_F(MeshStreamTest, FaceGroupIndicesOutsideTheirDataFailTheLoad)
{
    // The first two changes add an index outside the vertices. The others shorten a data list
    // while the indices stay: the mesh's normals, its texture coordinates, and the coordinates a
    // face group keeps itself.
    const std::function<void(MeshObject&)> breaks[] = {
        [](MeshObject& mesh) { static_cast<VertexIndexFaceGroup*>(mesh.faceGroups().faceGroup(0))->add(6); },
        [](MeshObject& mesh) { static_cast<VertexIndexFaceGroup*>(mesh.faceGroups().faceGroup(0))->add(-1); },
        [](MeshObject& mesh) { mesh.normals().removeAt(1); },
        [](MeshObject& mesh) { mesh.texCoords().removeAt(1); },
        [](MeshObject& mesh) {
            static_cast<IndexTexCoordFaceGroup*>(mesh.faceGroups().faceGroup(2))->texCoords().removeAt(0);
        },
    };
    for (std::size_t i = 0; i < std::size(breaks); ++i) {
        MeshObjectList list;
        test::fillEveryKind(list);
        const std::string good = list.saveToString();
        breaks[i](*list.meshObject(2));
        // Confirms that the change really broke the mesh; otherwise a load that succeeds would
        // prove nothing. Saving does not check indices, so the broken image can be produced.
        ASSERT_NE(list.meshObject(2)->faceGroupIndexError(), "") << i;
        const std::string bad = list.saveToString();

        MeshObjectList loaded;
        // Loading a good image first fills the list, so the final count of 0 means that neither
        // the earlier objects nor part of the new ones remain after the failure.
        loaded.loadFromString(good);
        EXPECT_THROW(loaded.loadFromString(bad), tk::ReadError) << i;
        EXPECT_EQ(loaded.count(), 0) << i;
    }
}

TEST_F(MeshStreamTest, OnlyMeshObjectsAndFaceGroupsMayBeNamed)
{
    // A list of one "TAffineVectorList" where a mesh object belongs.
    AffineVectorList vectors;
    PersistentObjectList wrongItems;
    // The list holds a pointer to an object on the stack, and it is emptied as soon as the image
    // is taken.
    wrongItems.add(&vectors);
    const std::string image = wrongItems.saveToString();
    wrongItems.clear();
    MeshObjectList meshes;
    EXPECT_THROW(meshes.loadFromString(image), tk::ReadError);
    FaceGroups groups;
    EXPECT_THROW(groups.loadFromString(image), tk::ReadError);

    // A mode beyond the known ones: the mode is followed by four small integers.
    MeshObject source;
    source.setMode(MeshObjectMode::FaceGroups);
    const std::string valid = meshImage(source, 3, 0, "", 0);
    // A small integer takes two bytes, with its value in the second. The mode, the option count 0,
    // the extra list count 0 and the indices 5 and 6 make five integers, so the mode starts 10
    // bytes before the end. This depends on passing no option bytes and no extra lists.
    const auto at = valid.size() - 10;
    ASSERT_EQ(valid.substr(at, 2), std::string("\x02\x02", 2));
    std::string modeImage = valid;
    // FaceGroups is stored as 2, so 3 is the first value past it.
    modeImage[at + 1] = 3;
    MeshObject mesh;
    // The unchanged image must load, so that the failure on the next line can come just from the
    // altered byte.
    EXPECT_NO_THROW(mesh.loadFromString(valid));
    EXPECT_THROW(mesh.loadFromString(modeImage), tk::ReadError);
}

} // namespace
} // namespace engine
