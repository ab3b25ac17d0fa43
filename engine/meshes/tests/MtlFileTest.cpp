/*
 * Checks how material library files are parsed and how loading OBJ text turns them into materials.
 * MtlFile is tried alone on prepared lines; the other tests load a model into a FreeForm, or call
 * ObjMaterialResolver directly. In the loading tests, file access goes through hooks to an
 * in-memory map, and each attempt to open a file is counted by name. A load names library files
 * with "mtllib" and materials with "usemtl"; the tests then compare the materials in the library,
 * the face groups' material names and the files opened.
 */
#include "engine/meshes/MtlFile.h"
#include "engine/meshes/ObjMaterials.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/meshes/FreeForm.h"
#include "engine/meshes/MeshesClasses.h"
#include "engine/meshes/ObjFaceGroup.h"
#include "engine/meshes/ObjVectorFile.h"
#include "engine/textures/LibMaterial.h"
#include "engine/textures/Material.h"
#include "engine/textures/MaterialLibrary.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/StringUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

namespace engine {
namespace {

TEST(MtlFileTest, PreparesLinesAndFindsKeysAsWholeFirstWords)
{
    MtlFile file;
    // Comment lines, empty lines and lines starting with "$" are dropped; the others are trimmed
    // and upper-cased. The tab after the key becomes a blank so that keys can be matched, while
    // the tab inside the value stays: "\tKd\t1 0\t0" becomes "KD 1 0\t0".
    file.setLines({ "# comment", "", "  newmtl Steel  ", "\tKd\t1 0\t0", "d", "Ns 10", "$x", "newmtl Other", "d 0.5" });
    EXPECT_EQ(file.lines(), (std::vector<std::string> { "NEWMTL STEEL", "KD 1 0\t0", "D", "NS 10", "NEWMTL OTHER", "D 0.5" }));
    EXPECT_EQ(file.materialStringProperty("steel", "ns"), "10");
    // The next block holds "D 0.5". Finding that value here would mean the search had run past the
    // end of the STEEL block.
    EXPECT_EQ(file.materialStringProperty("STEEL", "d"), "") << "a key without value does not match";
    EXPECT_EQ(file.materialStringProperty("steel", "illum"), "") << "the search ends at the next block";
    EXPECT_EQ(file.materialStringProperty("missing", "d"), "");
    // The three given numbers fill x, y and z, and the missing fourth becomes 0, not the 9 of the
    // default. The default is used as a whole, when the key is absent.
    EXPECT_EQ(file.materialVectorProperty("steel", "Kd", Vector4f { 9, 9, 9, 9 }), (Vector4f { 1, 0, 0, 0 }));
    EXPECT_EQ(file.materialVectorProperty("steel", "Ka", Vector4f { 9, 9, 9, 9 }), (Vector4f { 9, 9, 9, 9 }));
}

// A free form with a material library that loads OBJ text; the files it opens are served from
// memory and counted.
class MtlLoadTest : public ::testing::Test {
protected:
    // Both hooks are global and capture this fixture, so they are in force for as long as the test
    // runs.
    void SetUp() override
    {
        registerMeshesClasses();
        form.setMaterialLibrary(&library);
        setCreateFileStreamHook([this](const std::string& name, FileOpenMode) -> std::unique_ptr<tk::Stream> {
            // Counts the attempt before the lookup, so opening a file that is not in the map is
            // recorded too.
            ++opened[name];
            const auto found = files.find(name);
            return found == files.end() ? nullptr : std::make_unique<tk::MemoryStream>(found->second);
        });
        setFileStreamExistsHook([this](const std::string& name) { return files.contains(name); });
    }
    void TearDown() override
    {
        // Clearing the hooks is required: they hold a pointer to this fixture, and any file access
        // after its destruction would go through it.
        setCreateFileStreamHook({});
        setFileStreamExistsHook({});
    }

    // The name is a label for the text, and no such file is opened. It also turns up in the error
    // message when a load fails.
    void load(const std::string& text)
    {
        tk::MemoryStream stream(text);
        form.loadFromStream("model.obj", stream);
    }

    // Returns a reference into the library's own material, so a test can change a material through
    // it before a load as well as read it afterwards.
    FaceProperties& front(const std::string& name)
    {
        LibMaterial* item = library.materials().getLibMaterialByName(name);
        EXPECT_TRUE(item) << name;
        return item->ownMaterial().frontProperties();
    }
    Material& material(const std::string& name) { return library.materials().getLibMaterialByName(name)->ownMaterial(); }

    // Lists the names in the stored order of the first mesh object's groups, so comparisons also
    // check how the loader sorted them.
    std::vector<std::string> groupMaterials()
    {
        std::vector<std::string> names;
        const MeshObject& mesh = *form.meshObjects().meshObject(0);
        for (int i = 0; i < mesh.faceGroups().count(); ++i)
            names.push_back(mesh.faceGroups().faceGroup(i)->materialName());
        return names;
    }

    // Declared before the form, and therefore destroyed after it, because the form keeps a pointer
    // to this library.
    MaterialLibrary library;
    FreeForm form;
    std::map<std::string, std::string> files;
    std::map<std::string, int> opened;
};

const std::string TriangleVertices = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

TEST_F(MtlLoadTest, FillsMaterialsFromTheLibraryFile)
{
    // Each block leaves out or distorts something: "plain" has just a diffuse colour, "Glass" just
    // an opacity, "flat" an illumination model of 3 and a shininess above the range, and "comma"
    // has commas for decimal points and a negative shininess.
    files["my lib.mtl"] = "newmtl plain\nKd 1 0 0\n"
                          "newmtl Glass\nd 0.5\n"
                          "NEWMTL lit\nILLUM 2\nks 1 1 1\nNs 96.5\n"
                          "newmtl flat\nillum 3\nKd 0.1 0.2 0.3\nNs 300\n"
                          "newmtl comma\nKd 0,5 0,5 0,5\nNs -4\n";
    // The file name contains a blank and is followed by another, and "glass" and "LIT" differ in
    // letter case from their definitions; all of them must still be matched.
    load("mtllib my lib.mtl \n" + TriangleVertices
        + "usemtl plain\nf 1 2 3\nusemtl glass\nf 1 2 3\nusemtl LIT\nf 1 2 3\nusemtl flat\nf 1 2 3\nusemtl comma\nf 1 2 3\n");
    const FaceProperties defaults;
    // "plain" has no Ka line, so the ambient colour becomes 0.2 grey. In the same way a missing Kd
    // gives 0.8 grey, a missing Ns gives shininess 1, and without d the diffuse alpha is 1.
    EXPECT_EQ(front("plain").ambient().color(), (Vector4f { 0.2f, 0.2f, 0.2f, 1 }));
    EXPECT_EQ(front("plain").diffuse().color(), (Vector4f { 1, 0, 0, 1 }));
    EXPECT_EQ(front("plain").specular().color(), defaults.specular().color());
    EXPECT_EQ(front("plain").shininess(), 1);
    EXPECT_EQ(material("plain").blendingMode(), BlendingMode::Opaque);

    // The opacity 0.5 is stored as the alpha of the diffuse colour, and it also switches the
    // material to transparent blending.
    EXPECT_EQ(front("glass").diffuse().color(), (Vector4f { 0.8f, 0.8f, 0.8f, 0.5f }));
    EXPECT_EQ(material("glass").blendingMode(), BlendingMode::Transparency);

    // The specular colour keeps the fourth component 0 that comes from reading three numbers;
    // unlike the diffuse colour it gets no alpha.
    EXPECT_EQ(front("LIT").specular().color(), (Vector4f { 1, 1, 1, 0 }));
    EXPECT_EQ(front("LIT").shininess(), 97) << "shininess is rounded";
    EXPECT_FALSE(material("LIT").materialOptions().contains(MaterialOption::NoLighting));

    EXPECT_TRUE(material("flat").materialOptions().contains(MaterialOption::NoLighting));
    // The block sets Kd to 0.1 0.2 0.3, yet the diffuse colour is the 0.8 grey: with this
    // illumination model the material is unlit and its Kd is not used, while Ns still is.
    EXPECT_EQ(front("flat").diffuse().color(), (Vector4f { 0.8f, 0.8f, 0.8f, 1 }));
    EXPECT_EQ(front("flat").shininess(), 128) << "shininess is clamped";

    // "0,5 0,5 0,5" is read as the items 0, 5, 0, 5, 0, 5, of which the first three make the
    // colour.
    EXPECT_EQ(front("comma").diffuse().color(), (Vector4f { 0, 5, 0, 1 })) << "commas split the items";
    // The shininess -4 is raised to 0, the lower end of the range that ends at 128.
    EXPECT_EQ(front("comma").shininess(), 0);

    EXPECT_EQ(opened["my lib.mtl"], 1) << "the library file is read once per load";
    // Opaque groups first (by name, ordinal); the transparent one last.
    EXPECT_EQ(groupMaterials(), (std::vector<std::string> { "LIT", "comma", "flat", "plain", "glass" }));
}

TEST_F(MtlLoadTest, MaterialNamesAreWholeLinesUpToACommentAndKnownNamesAreReused)
{
    // Both names start with the same word, so cutting a name at its first blank would merge the
    // two materials into one.
    files["parts.mtl"] = "newmtl Hard Shiny\nKd 1 1 1\nnewmtl Hard Matte\nKd 0 0 0\n";
    library.materials().add()->setName("kept");
    // This material exists before the load and the library file does not define it. Its shininess
    // has to survive, since a known name is used as it stands.
    front("kept").setShininess(50);
    load("mtllib parts.mtl # the parts\n" + TriangleVertices
        + "usemtl Hard Shiny\nf 1 2 3\nusemtl  Hard Matte \nf 1 2 3\nusemtl kept\nf 1 2 3\nusemtl Hard Shiny # body\nf 3 2 1\n");
    EXPECT_EQ(front("Hard Shiny").diffuse().color(), (Vector4f { 1, 1, 1, 1 }));
    EXPECT_EQ(front("Hard Matte").diffuse().color(), (Vector4f { 0, 0, 0, 1 }));
    EXPECT_EQ(front("kept").shininess(), 50);
    // The three are "kept", "Hard Shiny" and "Hard Matte"; the second use of "Hard Shiny", with a
    // comment after it, must not add a fourth.
    EXPECT_EQ(library.materials().count(), 3);
}

// `times` copies of the text.
std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Modelling tools name materials "Material #1", and a comment may follow a name: a "usemtl"
// name is the whole text where the library file or the library has it, else the longest text
// before a " #" that one of them has, else the whole text, as files written without a library
// file mean it.
TEST_F(MtlLoadTest, NamesWithABlankAndHashAreTheLongestReadingTheLibraryFileOrTheLibraryHas)
{
    // "red # body" and "red" are both defined, with different colours, so the colour shows which
    // reading was chosen. "A #A #A" is there for the long line below, and "glowing" for the
    // material that its emissive map creates.
    const std::string parts = "newmtl Material #1\nKd 1 0 0\nnewmtl Material #2\nKd 0 0 1\n"
                              "newmtl red # body\nKd 0 1 0\nnewmtl red\nKd 0.5 0 0\nnewmtl #lead\nKd 1 1 0\n"
                              "newmtl A #A #A\nKd 0 1 1\nnewmtl glowing\nmap_Ke glow.bmp\n";
    // A line of many " #", 30 KB long.
    const std::string longName = repeated("a #", 10000);
    // The diffuse colour of a material without a Kd line, and also that of one merely added to the
    // library.
    const Vector4f defaults { 0.8f, 0.8f, 0.8f, 1 };
    struct Case {
        const char* what;
        std::string libraryFile;
        // A material the library holds before the load.
        std::string held;
        std::string lines;
        std::vector<std::string> groups;
        // The colour of the first group's material.
        Vector4f diffuse;
    };
    // In the case of the name made by the load, "glowing" has a map_Ke line, so filling it adds
    // "glowing_lm" to the library. The next usemtl line then finds that name by leaving out its
    // comment, though the library file does not define it.
    const Case cases[] = {
        { "defined whole", parts, "", "usemtl Material #1\nf 1 2 3\n", { "Material #1" }, { 1, 0, 0, 1 } },
        { "defined without the comment after it", parts, "", "usemtl Material #2 # the lid\nf 1 2 3\n", { "Material #2" },
            { 0, 0, 1, 1 } },
        { "defined both whole and without the comment", parts, "", "usemtl red # body\nf 1 2 3\n", { "red # body" },
            { 0, 1, 0, 1 } },
        { "defined only without the comment", "newmtl red\nKd 0.5 0 0\n", "", "usemtl red # body\nf 1 2 3\n", { "red" },
            { 0.5f, 0, 0, 1 } },
        { "defined with a comment after it", "newmtl red # body\nKd 0 1 0\n", "", "usemtl red\nf 1 2 3\n", { "red" },
            { 0, 1, 0, 1 } },
        { "defined with a comment after a name with a hash", "newmtl Material #1 # the lid\nKd 1 0 0\n", "",
            "usemtl Material #1\nf 1 2 3\n", { "Material #1" }, { 1, 0, 0, 1 } },
        { "defined and used with comments of their own", "newmtl red # body\nKd 0 1 0\n", "", "usemtl red # lid\nf 1 2 3\n",
            { "red" }, { 0, 1, 0, 1 } },
        { "a name that starts with #", parts, "", "usemtl #lead\nf 1 2 3\n", { "#lead" }, { 1, 1, 0, 1 } },
        { "defined by neither", parts, "", "usemtl ghost # unknown\nf 1 2 3\n", { "ghost # unknown" }, defaults },
        { "no library file", "", "", "usemtl Material #1\nf 1 2 3\nusemtl Material #2\nf 3 2 1\n",
            { "Material #1", "Material #2" }, defaults },
        { "held by the library", "", "Material #1", "usemtl Material #1 # the lid\nf 1 2 3\n", { "Material #1" }, defaults },
        { "a name the load made", parts, "", "usemtl glowing\nf 1 2 3\nusemtl glowing_lm # its light map\nf 3 2 1\n",
            { "glowing", "glowing_lm" }, defaults },
        { "a long line of which the library file defines a reading", parts, "", "usemtl " + longName + "\nf 1 2 3\n",
            { "a #a #a" }, { 0, 1, 1, 1 } },
        { "a long line of which the library holds a reading", "", repeated("a #", 5000) + "a", "usemtl " + longName + "\nf 1 2 3\n",
            { repeated("a #", 5000) + "a" }, defaults },
        { "a long line that nothing has a reading of", "newmtl b #a\nKd 1 0 1\n", "", "usemtl " + longName + "\nf 1 2 3\n",
            { longName }, defaults },
    };
    // The map "glow.bmp" is in no case's files, so without this setting the load using "glowing"
    // would fail.
    form.setIgnoreMissingTextures(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty library and no files, since a material left by an earlier
        // case would count as known and change which reading wins.
        library.materials().clear();
        files.clear();
        if (!c.held.empty())
            library.materials().add()->setName(c.held);
        if (!c.libraryFile.empty())
            files["parts.mtl"] = c.libraryFile;
        // The mtllib line is present even in the cases without a library file, where it names a
        // file that does not exist.
        load("mtllib parts.mtl\n" + TriangleVertices + c.lines);
        const std::vector<std::string> groups = groupMaterials();
        EXPECT_EQ(groups, c.groups);
        // The colour check looks up the expected name, which may not exist when the groups are
        // wrong, so the case ends here.
        if (groups != c.groups)
            continue;
        EXPECT_EQ(front(c.groups.front()).diffuse().color(), c.diffuse);
        const std::set<std::string> names(c.groups.begin(), c.groups.end());
        // The number of materials must equal the number of distinct names, so trying a reading
        // must not leave a material behind.
        EXPECT_EQ(library.materials().count(), static_cast<int>(names.size())) << "no material for another reading";
    }
}

// Lines of many readings, "a #a ... #a #<line>", beside a library file that defines a name of
// the length of each reading but none of the readings: the names looked up add up to a few
// times the text of the lines, not to the square of their readings.
TEST_F(MtlLoadTest, ALineOfManyReadingsCostsItsLength)
{
    // Runs at two sizes because one limit per written character has to hold for both. With 100
    // readings the reading lengths 1, 4, 7, ... add up to 14950 characters, about 50 times a line
    // of some 300; with 200 readings it is about 100 times.
    for (const int readings : { 100, 200 }) {
        std::string names;
        // The lengths 1, 4, 7, ... are exactly those of the readings "a", "a #a", "a #a #a", so
        // comparing lengths alone can't rule a reading out.
        for (int i = 0; i < readings; ++i)
            names += "newmtl " + std::string(std::size_t(1 + 3 * i), 'b') + "\n";
        files["hostile.mtl"] = names;
        library.materials().clear();
        // Calls the resolver directly, without loading a model, because the measure is its own
        // count of looked-up characters.
        ObjMaterialResolver resolver(&form);
        resolver.setLibraryFileNames({ "hostile.mtl" });
        std::size_t written = 0;
        for (int line = 0; line < readings; ++line) {
            // The line number at the end makes each whole text different, so no line can be
            // answered by the material of an earlier one.
            const std::string text = " " + repeated("a #", readings) + std::to_string(line);
            written += text.size();
            resolver.resolve(text);
        }
        EXPECT_EQ(library.materials().count(), readings) << "each line's whole text";
        EXPECT_LE(resolver.lookedUpCharacters(), 3 * written) << readings << " readings a line";
    }
}

TEST_F(MtlLoadTest, AnMtllibLineNamesItsFilesInOrderAndTheFirstToDefineANameFillsIt)
{
    // "both" is blue here and green in the second file, and "red" is defined again there with
    // another colour, so the colours show which file was used.
    files["my lib.mtl"] = "newmtl red\nKd 1 0 0\nnewmtl both\nKd 0 0 1\n";
    files["b.mtl"] = "newmtl blue\nKd 0 0 1\nnewmtl both\nKd 0 1 0\nnewmtl red\nKd 0 1 1\n";
    load("mtllib my lib.mtl  b.mtl # two files\n" + TriangleVertices
        + "usemtl red\nf 1 2 3\nusemtl blue\nf 1 2 3\nusemtl both\nf 1 2 3\n");
    EXPECT_EQ(front("red").diffuse().color(), (Vector4f { 1, 0, 0, 1 }));
    EXPECT_EQ(front("blue").diffuse().color(), (Vector4f { 0, 0, 1, 1 }));
    EXPECT_EQ(front("both").diffuse().color(), (Vector4f { 0, 0, 1, 1 }));
    // The whole map is compared, so this also rules out attempts to open "my" or "lib.mtl" as
    // separate names.
    EXPECT_EQ(opened, (std::map<std::string, int> { { "my lib.mtl", 1 }, { "b.mtl", 1 } })) << "a name with a blank stays whole";
}

TEST_F(MtlLoadTest, AMissingLibraryFileLeavesNewMaterialsAtTheirDefaults)
{
    // The absent file causes no error: the load completes, and the face group still carries the
    // material name.
    load("mtllib absent.mtl\n" + TriangleVertices + "usemtl m\nf 1 2 3\n");
    EXPECT_EQ(front("m").shininess(), FaceProperties().shininess());
    EXPECT_EQ(groupMaterials(), (std::vector<std::string> { "m" }));
}

TEST_F(MtlLoadTest, WithoutALibraryFacesGetNoMaterialAndNoFileIsOpened)
{
    files["parts.mtl"] = "newmtl m\nKd 1 1 1\n";
    // The model and its library file are both usable here, so the empty names and the untouched
    // file map come from the missing material library alone.
    form.setMaterialLibrary(nullptr);
    load("mtllib parts.mtl\n" + TriangleVertices + "g a\nf 1 2 3\nusemtl m\nf 1 2 3\n");
    EXPECT_EQ(groupMaterials(), (std::vector<std::string> { "", "" }));
    EXPECT_TRUE(opened.empty());
}

TEST_F(MtlLoadTest, LibraryFilesAreFoundInTheTexturePaths)
{
    // The library ends each folder with the platform's path delimiter.
    files[tk::includeTrailingPathDelimiter("models") + "parts.mtl"] = "newmtl m\nKd 0 1 0\n";
    // The paths are separated by semicolons. The file is just in the second folder, so a miss in
    // "elsewhere" must not end the search.
    library.setTexturePaths("elsewhere;models");
    load("mtllib parts.mtl\n" + TriangleVertices + "usemtl m\nf 1 2 3\n");
    EXPECT_EQ(front("m").diffuse().color(), (Vector4f { 0, 1, 0, 1 }));
}

TEST_F(MtlLoadTest, TextureMapsLoadTheirPicturesOrFailNamingThem)
{
    // Neither picture is in the file map, so the same text serves for the failing load and for the
    // one that ignores missing textures.
    files["parts.mtl"] = "newmtl m\nmap_Kd Wood.bmp\nmap_Ke glow.bmp\n";
    const std::string text = "mtllib parts.mtl\n" + TriangleVertices + "usemtl m\nf 1 2 3\n";
    // Map file names keep their letter case where file names are case-sensitive.
#ifdef _WIN32
    const std::string wood = "WOOD.BMP";
#else
    const std::string wood = "Wood.bmp";
#endif
    try {
        load(text);
        FAIL() << "a missing texture must fail the load";
    } catch (const ObjFileError& error) {
        EXPECT_NE(std::string(error.what()).find("model.obj"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(wood), std::string::npos) << error.what();
    }
    // A failed load leaves no mesh objects behind, although the vertices and the face were valid.
    EXPECT_EQ(form.meshObjects().count(), 0);

    // A material "m" left from the failed load would be reused as it stands instead of being
    // filled again, so the library is emptied first.
    library.materials().clear();
    form.setIgnoreMissingTextures(true);
    load(text);
    LibMaterial* item = library.materials().getLibMaterialByName("m");
    ASSERT_TRUE(item);
    // The emissive map becomes a material of its own, named after the first with "_lm" added, and
    // is attached as the second texture.
    EXPECT_EQ(item->texture2Name(), "m_lm");
    ASSERT_TRUE(library.materials().getLibMaterialByName("m_lm"));
    // The texture stays enabled although its picture was not found; ignoring a missing file does
    // not remove the map from the material.
    EXPECT_FALSE(item->texture().disabled());
    EXPECT_EQ(item->texture().textureMode(), TextureMode::Modulate);
    const Texture& glow = library.materials().getLibMaterialByName("m_lm")->texture();
    EXPECT_EQ(glow.textureWrap(), TextureWrap::None);
    EXPECT_EQ(glow.minFilter(), MinFilter::Linear);
    EXPECT_EQ(glow.textureFormat(), TextureFormat::RGB);
}

TEST_F(MtlLoadTest, FileNamesOfTheLibraryStayWithinTheFoldersSearched)
{
    // Names that climb out of the folders or name another place are looked for by their own
    // file name in the texture folders (or the current folder), never where they point.
    files["lib.mtl"] = "newmtl m\nmap_Kd ../../secret.bmp\nmap_Ke /etc/glow.bmp\n"
                       "newmtl n\nmap_Kd C:\\Users\\Ann\\wood.bmp\n"
                       "newmtl o\nmap_Kd maps\\..\\..\\up.bmp\nmap_Ke maps/grain.bmp\n";
    // The file is present in the map, so if it stays unread, that is due to how its name is
    // treated and not to its absence.
    files["../lib.mtl"] = "newmtl p\nKd 0 0 1\n";
    std::set<std::string> looked;
    // Replaces the fixture's hook with one that also records the names asked for, since the search
    // for a picture shows in these queries.
    setFileStreamExistsHook([&](const std::string& name) {
        looked.insert(name);
        return files.contains(name);
    });
    form.setIgnoreMissingTextures(true);
    load("mtllib lib.mtl\n" + TriangleVertices + "usemtl m\nf 1 2 3\nusemtl n\nf 1 2 3\nusemtl o\nf 1 2 3\n"
         "mtllib ../lib.mtl\nusemtl p\nf 1 2 3\n");
    // Map names arrive upper-cased where file names ignore letter case.
    const auto mapName = [](std::string name) {
#ifdef _WIN32
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
#endif
        return name;
    };
    EXPECT_EQ(looked, (std::set<std::string> { mapName("glow.bmp"), mapName("maps/grain.bmp"), mapName("secret.bmp"),
                                               mapName("up.bmp"), mapName("wood.bmp") }))
        << "maps/grain.bmp stays in its subfolder";
    EXPECT_FALSE(opened.contains("../lib.mtl"));
    // The material "p" is still created, because the model uses it, but it keeps the default
    // colour instead of the blue defined in the unread file.
    EXPECT_EQ(front("p").diffuse().color(), FaceProperties().diffuse().color()) << "../lib.mtl is not read";
}

} // namespace
} // namespace engine
