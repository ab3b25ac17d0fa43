/*
 * Loads fixture files from memory and checks the material records that the reader builds from
 * their chunks. Records are reached through the file's material list, by index or by name, and
 * also through the extraction functions directly. The tests cover the decoded settings, the
 * failures for bad indices and wrong chunks, and how long a record that was handed out keeps its
 * identity and its edits.
 */
#include "ChunkFixtures.h"
#include "RecordExpectations.h"

#include "engine/formats3ds/reader/Error3DS.h"
#include "engine/formats3ds/reader/ExtractionLists3DS.h"
#include "engine/formats3ds/reader/MaterialExtraction3DS.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;
using test::expectColor;

TEST(MaterialExtractionTest, EveryMaterialSettingIsRead)
{
    LoadedFile loaded(test::objectsFile());
    // An assertion and not an expectation, because the lines below dereference the records.
    ASSERT_EQ(loaded.file.materials().count(), 2);
    const Material3DS& chrome = *loaded.file.materials().material(0);
    EXPECT_EQ(chrome.nameStr, "Хром");
    // A linear colour given after a plain one wins; a float colour stands alone.
    expectColor(chrome.ambient, 0, 1, 0, "ambient");
    expectColor(chrome.diffuse, 0.25f, 0.5f, 0.75f, "diffuse");
    expectColor(chrome.specular, 1, 1, 1, "specular");
    // Strengths are kept as fractions of 1, not as percentages.
    EXPECT_FLOAT_EQ(chrome.shininess, 0.4f);
    EXPECT_FLOAT_EQ(chrome.shinStrength, 0.5f);
    EXPECT_FLOAT_EQ(chrome.transparency, 0.25f);
    // Turned inwards before any fall-off was read: the fall-off read after stays outwards.
    EXPECT_FLOAT_EQ(chrome.transFallOff, 0.3f);
    EXPECT_FLOAT_EQ(chrome.blur, 0.2f);
    EXPECT_FLOAT_EQ(chrome.selfIllumPct, 0.6f);
    EXPECT_TRUE(chrome.selfIllum && chrome.twoSided && chrome.additive && chrome.faceMap && chrome.soften
        && chrome.useWireAbs && chrome.useFall && chrome.useBlur);
    // The absolute wire size was given without the wire setting itself, so one flag must not
    // switch on the other.
    EXPECT_FALSE(chrome.useWire);
    EXPECT_EQ(chrome.shading, ShadeType3DS::Phong);
    EXPECT_FLOAT_EQ(chrome.wireSize, 2.5f);

    const Bitmap3DS& texture = chrome.texture.map;
    EXPECT_EQ(texture.nameStr, "хром.bmp");
    EXPECT_FLOAT_EQ(texture.percent, 0.75f);
    EXPECT_EQ(texture.tiling, TileType3DS::Decal);
    EXPECT_TRUE(texture.ignoreAlpha && texture.mirror && texture.negative);
    EXPECT_EQ(texture.filter, FilterType3DS::SummedArea);
    EXPECT_EQ(texture.source, TintType3DS::AlphaTint);
    EXPECT_FLOAT_EQ(texture.blur, 0.125f);
    // Exact comparison is fine here, since each of these numbers has an exact binary form.
    EXPECT_EQ(std::vector<float>({ texture.uScale, texture.vScale, texture.uOffset, texture.vOffset, texture.rotation }),
        std::vector<float>({ 2, 3, 0.25f, 0.5f, 45 }));
    expectColor(texture.tint1, 1, 0, 0, "first tint");
    expectColor(texture.tint2, 0, 0, 1, "second tint");
    // The opposite of the default, which is red alone, so a tint that was never read would show
    // up.
    expectColor(texture.redTint, 0, 1, 1, "red tint");
    expectColor(texture.greenTint, 1, 0, 1, "green tint");
    expectColor(texture.blueTint, 1, 1, 0, "blue tint");
    EXPECT_EQ(texture.data, (std::vector<std::uint8_t> { 1, 2, 3, 4 }));

    EXPECT_EQ(chrome.bump.map.nameStr, "рельеф.bmp");
    EXPECT_FLOAT_EQ(chrome.bump.map.percent, 0.5f);
    EXPECT_EQ(chrome.opacity.mask.nameStr, "маска.bmp");
    EXPECT_EQ(chrome.opacity.mask.tiling, TileType3DS::Tile);
    EXPECT_EQ(chrome.opacity.mask.source, TintType3DS::RGBTint);
    EXPECT_EQ(chrome.illumMap.map.nameStr, "свет.bmp");
    EXPECT_EQ(chrome.reflect.mask.data, std::vector<std::uint8_t> { 9 });
    EXPECT_TRUE(chrome.reflect.useAuto);
    EXPECT_TRUE(chrome.reflect.autoMap.firstFrame && chrome.reflect.autoMap.flat);
    EXPECT_EQ(chrome.reflect.autoMap.size, 256);
    EXPECT_EQ(chrome.reflect.autoMap.nthFrame, 5);
    // A map set the material does not mention keeps its defaults: no name, but a scale of 1 and
    // not 0.
    EXPECT_TRUE(chrome.texture2.map.nameStr.empty());
    EXPECT_EQ(chrome.texture2.map.uScale, 1);

    const Material3DS& steel = *loaded.file.materials().material(1);
    // The sign carries the direction: negative is inwards. Chrome above has the same size of
    // fall-off but stays positive, because its inward mark came before the value.
    EXPECT_FLOAT_EQ(steel.transFallOff, -0.3f);
    EXPECT_EQ(steel.shading, ShadeType3DS::Wire);
    // The default size, where chrome read 256.
    EXPECT_EQ(steel.reflect.autoMap.size, 100);
}

TEST(MaterialExtractionTest, MaterialsAreFoundByNameInAnyLetterCase)
{
    LoadedFile loaded(test::objectsFile());
    MaterialList3DS& materials = loaded.file.materials();
    // Letter case is ignored for Cyrillic too, not just for ASCII. The pointers are compared, so
    // the search must return the list's own record and not a copy.
    EXPECT_EQ(materials.materialByName("хРОМ"), materials.material(0));
    EXPECT_EQ(materials.materialByName("STEEL"), materials.material(1));
    // The start of a name is not a match.
    EXPECT_EQ(materials.materialByName("Хро"), nullptr);

    // A material library is a different kind of database, yet its materials come through the same
    // list.
    LoadedFile library(test::materialLibraryFile());
    ASSERT_EQ(library.file.materials().count(), 2);
    EXPECT_EQ(library.file.materials().materialByName("латунь")->texture.map.nameStr, "brass.bmp");
}

TEST(MaterialExtractionTest, ListsWithoutMaterialsAndBadIndicesFail)
{
    LoadedFile none(test::hierarchyFile());
    EXPECT_EQ(none.file.materials().count(), 0);
    // An empty list answers null even for index 0, while a list with records throws for an index
    // outside it, as the checks below show.
    EXPECT_EQ(none.file.materials().material(0), nullptr);
    EXPECT_EQ(none.file.materials().materialByName(""), nullptr);

    LoadedFile loaded(test::objectsFile());
    EXPECT_THROW(loaded.file.materials().material(2), tk::ListError);
    EXPECT_THROW(loaded.file.materials().material(-1), tk::ListError);
    // The extraction function does its own range check and reports a 3DS error with the index,
    // where the list throws a ListError.
    EXPECT_EQ(test::error3DSMessage([&] { extractMaterialByIndex(loaded.file, 5); }), "Invalid index 5.");
    // A chunk of another kind is refused instead of being read as a material, and the message ends
    // with the name of the loaded file.
    Chunk3DS& mesh = *findChunkInTree(loaded.file.topChunk(), ChunkTag::NamedObject);
    EXPECT_EQ(test::error3DSMessage([&] { readMaterialEntry(loaded.file, mesh); }),
        std::string(messages3ds::InvalidChunkStructure) + " (fixture.3ds)");
}

TEST(MaterialExtractionTest, RecordsStayUntilTheNextLoad)
{
    LoadedFile loaded(test::objectsFile());
    Material3DS* chrome = loaded.file.materials().material(0);
    chrome->nameStr = "changed";
    // Reading a second record must neither move nor rebuild the first: the pointer held in chrome
    // and the edit made through it have to survive.
    loaded.file.materials().material(1);
    EXPECT_EQ(loaded.file.materials().material(0), chrome);
    EXPECT_EQ(chrome->nameStr, "changed");

    // The stream was read by the first load, so it is wound back before the same bytes are loaded
    // again.
    loaded.stream.setPosition(0);
    loaded.file.loadFromStream(loaded.stream);
    // Fetched from the list again and not through chrome, because the load replaces the edited
    // record with one read afresh.
    EXPECT_EQ(loaded.file.materials().material(0)->nameStr, "Хром");
}

} // namespace
} // namespace engine
