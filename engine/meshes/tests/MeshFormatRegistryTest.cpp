/*
 * Checks the registry of mesh file formats: the dialog filter strings and extension lookups a list
 * gives, the entries that hold a place for a reader class not yet there, and what start-up
 * registers. The fake readers differ in id and in whether they can write, and lookups are compared
 * by address with the class object that was registered. Three tests work on lists of their own, so
 * what they add or remove stays with them; the last one reads the shared registry after
 * registering the classes.
 */
#include "engine/meshes/MeshFormatRegistry.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/S3dmVectorFile.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Stand-ins for the readers of other libraries, with their capabilities.
template <int Id, bool Write>
class FakeFile : public VectorFile {
public:
    using VectorFile::VectorFile;
    // Each instantiation has its own static info, so the id keeps the class names apart:
    // FakeFile<1, true> is "TFakeFile1". The parent is VectorFile's info, which is why a filter on
    // VectorFile takes in all the fakes.
    static const tk::ClassInfo& staticClassInfo()
    {
        static const tk::ClassInfo info("TFakeFile" + std::to_string(Id), &VectorFile::staticClassInfo(), {},
            [](tk::Component* owner) -> tk::Persistent* { return new FakeFile(owner); });
        return info;
    }
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    // The first flag is reading, the second writing. Every fake can be read, and the template
    // parameter alone decides whether its formats appear in save filters.
    static DataFileCapabilities classCapabilities() { return { true, Write }; }
    DataFileCapabilities capabilities() const override { return classCapabilities(); }
};

using Stl = FakeFile<1, true>;
using Vrml = FakeFile<2, false>;
using Studio = FakeFile<3, false>;
using Obj = FakeFile<4, true>;

// A descendant of the native reader, used to show that class filters and removal follow the class
// tree. It passes no creation function, as the tests look it up but never create one.
class SubS3dm : public S3dmVectorFile {
public:
    using S3dmVectorFile::S3dmVectorFile;
    static const tk::ClassInfo& staticClassInfo()
    {
        static const tk::ClassInfo info("TSubS3dm", &S3dmVectorFile::staticClassInfo(), {});
        return info;
    }
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

// The start-up table, with every format filled in.
VectorFileFormatsList startUpFormats()
{
    // The order matters: the expected strings and the dialog indices below follow it. Two classes
    // serve two extensions each, so seven entries stand for five classes.
    VectorFileFormatsList formats;
    formats.add("s3dm", "Scene3D Mesh", 0, &vectorFileClassOf<S3dmVectorFile>());
    formats.add("stl", "Stereolithography files", 0, &vectorFileClassOf<Stl>());
    formats.add("wrl", "VRML files", 0, &vectorFileClassOf<Vrml>());
    formats.add("3ds", "3D Studio files", 0, &vectorFileClassOf<Studio>());
    formats.add("prj", "3D Studio project files", 0, &vectorFileClassOf<Studio>());
    formats.add("obj", "WaveFront model file", 0, &vectorFileClassOf<Obj>());
    formats.add("objf", "Stripe model file", 0, &vectorFileClassOf<Obj>());
    return formats;
}

TEST(MeshFormatRegistryTest, FiltersListTheFormatsInRegistrationOrder)
{
    VectorFileFormatsList formats = startUpFormats();
    // The two flags ask for formats that can be read and that can be written. Here reading is
    // asked, which all seven can do.
    const FileDialogFilters open = formats.buildFilterStrings(VectorFile::staticClassInfo(), true, false);
    const std::string patterns = "*.s3dm;*.stl;*.wrl;*.3ds;*.prj;*.obj;*.objf";
    EXPECT_EQ(open.filters, patterns);
    // The text is a run of "description|pattern" pairs, led by an "All" pair that joins every
    // pattern with semicolons.
    EXPECT_EQ(open.descriptions,
        "All (" + patterns + ")|" + patterns
            + "|Scene3D Mesh (*.s3dm)|*.s3dm|Stereolithography files (*.stl)|*.stl|VRML files (*.wrl)|*.wrl"
              "|3D Studio files (*.3ds)|*.3ds|3D Studio project files (*.prj)|*.prj"
              "|WaveFront model file (*.obj)|*.obj|Stripe model file (*.objf)|*.objf");

    // The VRML and 3D Studio classes cannot write, so three of the seven entries drop out. The
    // save text has no "All" pair, though four formats are left.
    const FileDialogFilters save = formats.buildFilterStrings(VectorFile::staticClassInfo(), false, true);
    EXPECT_EQ(save.filters, "*.s3dm;*.stl;*.obj;*.objf");
    EXPECT_EQ(save.descriptions.find("All"), std::string::npos);

    // A class filter keeps that class and its descendants; one format gets no "All".
    formats.add("sub", "", 7, &vectorFileClassOf<SubS3dm>());
    // The "sub" entry has an empty description and the resource id 7, so its text comes from this
    // function as "Resource 7".
    formats.setResourceStrings([](int id) { return "Resource " + std::to_string(id); });
    const FileDialogFilters native = formats.buildFilterStrings(S3dmVectorFile::staticClassInfo(), true, false);
    EXPECT_EQ(native.descriptions, "All (*.s3dm;*.sub)|*.s3dm;*.sub|Scene3D Mesh (*.s3dm)|*.s3dm|Resource 7 (*.sub)|*.sub");
    const FileDialogFilters obj = formats.buildFilterStrings(Obj::staticClassInfo(), true, false);
    EXPECT_EQ(obj.descriptions,
        "All (*.obj;*.objf)|*.obj;*.objf|WaveFront model file (*.obj)|*.obj|Stripe model file (*.objf)|*.objf");
    // Both flags are set and the VRML class can only read, yet it is listed: one of the
    // capabilities asked for is enough.
    const FileDialogFilters one = formats.buildFilterStrings(Vrml::staticClassInfo(), true, true);
    EXPECT_EQ(one.descriptions, "VRML files (*.wrl)|*.wrl");

    // The index counts from 1 and passes over formats without the capability asked for: the third
    // readable one is "wrl", but the third writable one is "obj", after "s3dm" and "stl".
    EXPECT_EQ(formats.findExtByIndex(1, true, false), "s3dm");
    EXPECT_EQ(formats.findExtByIndex(3, true, false), "wrl");
    EXPECT_EQ(formats.findExtByIndex(3, false, true), "obj");
    // Eight formats are registered by now, so 0 and 9 lie just outside the range on either side;
    // both give an empty string instead of throwing.
    EXPECT_EQ(formats.findExtByIndex(0, true, false), "");
    EXPECT_EQ(formats.findExtByIndex(9, true, false), "");
}

TEST(MeshFormatRegistryTest, LookupsRunFromTheLastRegistrationBack)
{
    VectorFileFormatsList formats = startUpFormats();
    // Neither the folder nor the case of the extension matters.
    EXPECT_EQ(&formats.findFromFileName("parts/Model.STL"), &vectorFileClassOf<Stl>());
    EXPECT_EQ(formats.findExt("OBJF"), &vectorFileClassOf<Obj>());
    // A second entry for an extension is accepted and hides the first without replacing it, which
    // the count at the end of this test relies on.
    formats.add("STL", "Other", 0, &vectorFileClassOf<Vrml>());
    EXPECT_EQ(formats.findExt("stl"), &vectorFileClassOf<Vrml>());

    // The message quotes the extension as typed, without its dot. A dot in a folder name starts no
    // extension, so "folder.v2/model" has an empty one.
    const struct {
        std::string fileName;
        std::string message;
    } unknown[] = {
        { "model", "Unknown file extension (): no mesh format is registered for it" },
        { "folder.v2/model", "Unknown file extension (): no mesh format is registered for it" },
        { "", "Unknown file extension (): no mesh format is registered for it" },
        { "model.Xyz", "Unknown file extension (Xyz): no mesh format is registered for it" },
    };
    for (const auto& [fileName, message] : unknown) {
        try {
            formats.findFromFileName(fileName);
            ADD_FAILURE() << fileName;
        } catch (const InvalidVectorFile& e) {
            EXPECT_EQ(e.what(), message);
        }
    }

    // Removing a class removes its descendants' entries too.
    formats.add("sub", "Sub", 0, &vectorFileClassOf<SubS3dm>());
    formats.remove(S3dmVectorFile::staticClassInfo());
    EXPECT_EQ(formats.findExt("s3dm"), nullptr);
    EXPECT_EQ(formats.findExt("sub"), nullptr);
    // Seven start-up entries, the second "STL" and "sub" make nine; removing the native class
    // takes "s3dm" and "sub", which leaves seven.
    EXPECT_EQ(formats.count(), 7);
}

TEST(MeshFormatRegistryTest, ReservedEntriesHoldTheirPlaceUntilFilled)
{
    VectorFileFormatsList formats;
    formats.add("s3dm", "Scene3D Mesh", 0, &vectorFileClassOf<S3dmVectorFile>());
    // A null class with a library name reserves the place. Looking up the extension then gives
    // null, as for an unknown one, while looking up a file name throws and names the library.
    formats.add("stl", "Stereolithography files", 0, nullptr, "stl_reader");
    formats.add("obj", "WaveFront model file", 0, &vectorFileClassOf<Obj>());
    EXPECT_EQ(formats.findExt("stl"), nullptr);
    try {
        formats.findFromFileName("part.STL");
        ADD_FAILURE();
    } catch (const InvalidVectorFile& e) {
        EXPECT_STREQ(e.what(),
            "Unknown file extension (STL): its reader is in the library stl_reader, which this program does not link");
    }
    // Reserved entries are left out of the filters and of the index count alike, so index 2 means
    // "obj" here. The two must agree, or a dialog's choice would give the wrong extension.
    EXPECT_EQ(formats.buildFilterStrings(VectorFile::staticClassInfo(), true, false).filters, "*.s3dm;*.obj");
    EXPECT_EQ(formats.findExtByIndex(2, true, false), "obj");

    // Filling finds the entry whatever the case of the extension. The second call returns false
    // because no reserved "stl" entry is left.
    EXPECT_TRUE(formats.fill("STL", vectorFileClassOf<Stl>()));
    EXPECT_FALSE(formats.fill("stl", vectorFileClassOf<Stl>()));
    EXPECT_EQ(&formats.findFromFileName("part.STL"), &vectorFileClassOf<Stl>());
    // The filled format appears between the other two, where it was reserved, not at the end.
    EXPECT_EQ(formats.buildFilterStrings(VectorFile::staticClassInfo(), true, false).filters, "*.s3dm;*.stl;*.obj");
}

TEST(MeshFormatRegistryTest, StartUpRegistersTheClassesAndTheNativeFormat)
{
    // Called twice on purpose: the second call must add no entries, which the count of seven below
    // checks.
    registerMeshesClasses();
    registerMeshesClasses();
    for (const char* name : { "TMeshObject", "TGLFaceGroup", "TFGVertexIndexList", "TFGVertexNormalTexIndexList",
             "TFGIndexTexCoordList", "TGLS3DMVectorFile", "TAffineVectorList", "TVectorList" })
        EXPECT_NE(tk::getClass(name), nullptr) << name;

    const VectorFileFormatsList& registry = meshFormatRegistry();
    // An assertion that ends the test, since the loop below would otherwise ask for entries that
    // may not exist.
    ASSERT_EQ(registry.count(), 7);
    const char* order[] = { "s3dm", "stl", "wrl", "3ds", "prj", "obj", "objf" };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(registry.format(i).extension, order[i]);
    // This program does not link the 3DS library, whose places stay reserved.
    try {
        registry.findFromFileName("x.prj");
        ADD_FAILURE();
    } catch (const InvalidVectorFile& e) {
        EXPECT_NE(std::string(e.what()).find("library engine_formats3ds"), std::string::npos) << e.what();
    }
    const VectorFileClass& native = registry.findFromFileName("x.s3dm");
    EXPECT_EQ(native.info, &S3dmVectorFile::staticClassInfo());
    EXPECT_TRUE(native.capabilities.read && native.capabilities.write);
    // The reader created works on the very list passed as its owner, not on a list of its own.
    MeshObjectList owner;
    const auto file = native.create(&owner);
    EXPECT_EQ(&file->meshObjects(), &owner);
}

} // namespace
} // namespace engine
