/*
 * Builds small 3DS files in memory and checks the mesh settings, atmosphere, background and
 * viewport records read back from them. A ChunkBuilder writes the chunk tree, a LoadedFile parses
 * the bytes, and the getters of its `file` are compared with literal numbers. Expectations form
 * layers: zeroed records without an editor section, defaults when the section is empty, then
 * stored values. The later tests settle conflicts, where several switches, colours, viewport
 * chunks or sections compete for one record.
 */
#include "ChunkFixtures.h"
#include "RecordExpectations.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;
using test::expectColor;

// Puts what `editor` writes in an Mdata chunk under the M3dmagic root. The Mdata chunk is there
// even when `editor` writes nothing, and its mere presence turns zeroed records into defaults.
std::string editorFile(const std::function<void(ChunkBuilder&)>& editor)
{
    return test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) { b.chunk(ChunkTag::Mdata, [&] { editor(b); }); });
}

// Zero stands for a missing section and must stay distinct from the defaults of an empty one:
// masterScale is 0 here but 1 in the next test.
TEST(SceneSettingsTest, AFileWithoutEditorSectionGivesZeroedRecords)
{
    LoadedFile loaded(test::buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) { b.chunk(ChunkTag::Kfdata); }));
    EXPECT_EQ(loaded.file.meshSettings().masterScale, 0);
    EXPECT_EQ(loaded.file.meshSettings().shadow.mapSize, 0);
    EXPECT_EQ(loaded.file.atmosphere().fog.farPlane, 0);
    EXPECT_FALSE(loaded.file.atmosphere().layerFog.fogBgnd);
    EXPECT_EQ(loaded.file.background().vGradient.gradPercent, 0);
    // The key-framer section gives the viewport defaults.
    EXPECT_EQ(loaded.file.viewport().type, ViewType3DS::TopView);

    // A lone MatName chunk as root offers neither an editor nor a key-framer section, so the
    // viewport is zeroed too and reports NoView instead of the TopView seen above.
    LoadedFile unknown(test::buildFile(ChunkTag::MatName, [](ChunkBuilder& b) { b.out().writeString("x"); }));
    EXPECT_EQ(unknown.file.viewport().type, ViewType3DS::NoView);
    EXPECT_EQ(unknown.file.viewport().size.width, 0);
    EXPECT_EQ(unknown.file.meshSettings().masterScale, 0);
    // A File3DS that has loaded nothing still answers, with the same zeroed viewport.
    EXPECT_EQ(File3DS().viewport().user.zoom, 0);
}

TEST(SceneSettingsTest, AnEmptyEditorSectionGivesTheDefaults)
{
    LoadedFile loaded(editorFile([](ChunkBuilder&) { }));
    const MeshSet3DS mesh = loaded.file.meshSettings();
    EXPECT_EQ(mesh.masterScale, 1);
    EXPECT_EQ(mesh.shadow.type, ShadowStyle3DS::UseShadowMap);
    // Some defaults are checked as a sum, here and below. When one fails, compare the fields
    // singly to learn which of them moved.
    EXPECT_EQ(mesh.shadow.bias + mesh.shadow.rayBias + mesh.shadow.filter, 5);
    EXPECT_EQ(mesh.shadow.mapSize, 512);
    // EXPECT_FLOAT_EQ tolerates four float steps, so the default must be this rounded literal:
    // 100/255, about 0.392157, would already be too far away.
    expectColor(mesh.ambientLight, 0.39216f, 0.39216f, 0.39216f, "ambient");

    const Atmosphere3DS atmosphere = loaded.file.atmosphere();
    EXPECT_EQ(atmosphere.fog.farPlane + atmosphere.fog.farDensity, 1100);
    EXPECT_TRUE(atmosphere.fog.fogBgnd);
    EXPECT_EQ(atmosphere.layerFog.zMax + atmosphere.layerFog.density, 150);
    EXPECT_TRUE(atmosphere.layerFog.fogBgnd);
    EXPECT_EQ(atmosphere.dCue.farPlane + atmosphere.dCue.farDim, 1100);
    EXPECT_FALSE(atmosphere.dCue.dCueBgnd);
    EXPECT_EQ(atmosphere.activeAtmo, AtmosphereType3DS::NoAtmo);

    const Background3DS background = loaded.file.background();
    EXPECT_EQ(background.vGradient.gradPercent, 0.5f);
    EXPECT_EQ(background.bgndUsed, BackgroundType3DS::NoBgnd);

    const Viewport3DS viewport = loaded.file.viewport();
    EXPECT_EQ(viewport.type, ViewType3DS::TopView);
    EXPECT_EQ(viewport.size.width + viewport.size.height, 2000);
    // The f suffix matters. 0.7395 has no exact binary form, so a float compared with the double
    // literal would come out unequal.
    EXPECT_EQ(viewport.ortho.zoom, 0.7395f);
    EXPECT_EQ(viewport.user.horAng + viewport.user.verAng, 50);
}

// The numbers below mirror what test::sceneFile() writes, so a change to that fixture has to be
// followed here.
TEST(SceneSettingsTest, TheSceneFixtureReadsBackEverySetting)
{
    LoadedFile loaded(test::sceneFile());
    const MeshSet3DS mesh = loaded.file.meshSettings();
    EXPECT_EQ(mesh.masterScale, 2.5f);
    EXPECT_EQ(mesh.shadow.bias, 0.25f);
    EXPECT_EQ(mesh.shadow.mapSize, 1024);
    // The linear colour replaces the 24-bit one.
    expectColor(mesh.ambientLight, 0, 1, 0, "ambient");

    const Atmosphere3DS atmosphere = loaded.file.atmosphere();
    EXPECT_EQ(atmosphere.fog.nearDensity, 0.5f);
    EXPECT_EQ(atmosphere.fog.farDensity, 0.75f);
    expectColor(atmosphere.fog.fogColor, 0.5f, 0.5f, 0.5f, "fog");
    EXPECT_FALSE(atmosphere.fog.fogBgnd);
    EXPECT_EQ(atmosphere.layerFog.zMin, -10);
    EXPECT_EQ(atmosphere.layerFog.fallOff, LayerFogFalloff3DS::TopFall);
    EXPECT_TRUE(atmosphere.layerFog.fogBgnd);
    expectColor(atmosphere.layerFog.fogColor, 0.25f, 0.5f, 1, "layer fog");
    EXPECT_EQ(atmosphere.dCue.farPlane, 500);
    EXPECT_TRUE(atmosphere.dCue.dCueBgnd);
    EXPECT_EQ(atmosphere.activeAtmo, AtmosphereType3DS::UseDistanceCue);

    const Background3DS background = loaded.file.background();
    expectColor(background.solid, 0.1f, 0.2f, 0.3f, "solid");
    EXPECT_EQ(background.vGradient.gradPercent, 0.75f);
    expectColor(background.vGradient.top, 1, 1, 1, "top");
    expectColor(background.vGradient.mid, 0.5f, 0.5f, 0.5f, "middle");
    expectColor(background.vGradient.bottom, 0, 0, 0, "bottom");
    EXPECT_EQ(background.bgndUsed, BackgroundType3DS::UseSolidBgnd);

    // The layout's active viewport is its second.
    const Viewport3DS viewport = loaded.file.viewport();
    EXPECT_EQ(viewport.type, ViewType3DS::CameraView);
    EXPECT_EQ(viewport.cameraStr, "Camera01");
    EXPECT_EQ(viewport.size.width, 640);
    EXPECT_EQ(viewport.user.zoom, 1.5f);
    EXPECT_EQ(viewport.ortho.center.z, 3);
    EXPECT_EQ(viewport.user.verAng, -15);

    // The readers free what they decoded, except the viewport chunks.
    int kept = 0;
    // Walks the whole tree for chunks that still hold decoded data, leaving ParentName chunks out
    // of the count. It has to come after the four records are read, since it looks at what those
    // reads left behind.
    visitChunkTree(*loaded.file.topChunk(), [&](Chunk3DS& chunk, int) {
        if (chunk.data && chunk.tag != ChunkTag::ParentName) {
            ++kept;
            EXPECT_TRUE(chunk.tag == ChunkTag::ViewportLayout || chunk.tag == ChunkTag::ViewportData3) << chunkTagName(chunk.tag);
        }
    });
    EXPECT_EQ(kept, 2);
}

TEST(SceneSettingsTest, ColoursAndSwitchesFollowTheirOrderOfPrecedence)
{
    // The values are written in the order the reader takes them, so the trailing 4 comes back as
    // farDensity. The nested FogBgnd chunk carries no data; its presence sets fogBgnd. The second
    // argument is ignored.
    const auto fog = [](ChunkBuilder& b, std::uint32_t) {
        b.chunk(ChunkTag::Fog, [&] {
            b.out().writePoint({ 1, 2, 3 });
            b.out().writeSingle(4);
            b.chunk(ChunkTag::FogBgnd);
        });
    };
    // The flags decide the falloff: 0x1 is expected to read back as BottomFall with fogBgnd still
    // false.
    const auto layerFog = [](ChunkBuilder& b, std::uint32_t flags) {
        b.chunk(ChunkTag::LayerFog, [&] {
            b.out().writePoint({ 1, 2, 3 });
            b.out().writeCardinal(flags);
        });
    };

    // Rival switches stand side by side on purpose. Fog has to win over the distance cue, and the
    // bitmap over the solid colour.
    LoadedFile both(editorFile([&](ChunkBuilder& b) {
        // Bytes are scaled by 255, so 255, 51, 0 becomes 1, 0.2, 0.
        b.chunk(ChunkTag::AmbientLight, [&] { b.byteColorChunk(ChunkTag::Color24, 255, 51, 0); });
        b.chunk(ChunkTag::UseDistanceCue);
        b.chunk(ChunkTag::UseFog);
        fog(b, 0);
        layerFog(b, 0x1);
        // The name has letters outside ASCII and must come back unchanged.
        b.stringChunk(ChunkTag::BitMap, "фон.bmp");
        b.chunk(ChunkTag::UseSolidBgnd);
        b.chunk(ChunkTag::UseBitMap);
        // The plain colours are counted apart from the linear one: red, green and blue go to top,
        // middle and bottom, then the linear blue takes red's place. Counting all four in file
        // order would put blue in the middle instead of green.
        b.chunk(ChunkTag::VGradient, [&] {
            b.out().writeSingle(0.25f);
            b.colorChunk(ChunkTag::ColorF, 1, 0, 0);
            b.colorChunk(ChunkTag::LinColorF, 0, 0, 1);
            b.colorChunk(ChunkTag::ColorF, 0, 1, 0);
            b.colorChunk(ChunkTag::ColorF, 0, 0, 1);
        });
    }));
    expectColor(both.file.meshSettings().ambientLight, 1, 0.2f, 0, "24-bit ambient");
    const Atmosphere3DS atmosphere = both.file.atmosphere();
    EXPECT_EQ(atmosphere.activeAtmo, AtmosphereType3DS::UseFog);
    EXPECT_TRUE(atmosphere.fog.fogBgnd);
    EXPECT_EQ(atmosphere.fog.farDensity, 4);
    EXPECT_EQ(atmosphere.layerFog.fallOff, LayerFogFalloff3DS::BottomFall);
    EXPECT_FALSE(atmosphere.layerFog.fogBgnd);
    const Background3DS background = both.file.background();
    EXPECT_EQ(background.bgndUsed, BackgroundType3DS::UseBitmapBgnd);
    EXPECT_EQ(background.bitmap, "фон.bmp");
    // The only linear colour replaces the top one.
    expectColor(background.vGradient.top, 0, 0, 1, "top");
    expectColor(background.vGradient.mid, 0, 1, 0, "middle");
    expectColor(background.vGradient.bottom, 0, 0, 1, "bottom");

    // Layer fog without fog leaves the whole atmosphere at its defaults.
    LoadedFile layerOnly(editorFile([&](ChunkBuilder& b) {
        // The chunk holds 1, 2, 3 and flags 0x2, yet zMax 100 and NoFall are expected below. With
        // no Fog chunk in the section, neither these values nor the UseLayerFog switch reaches the
        // record.
        layerFog(b, 0x2);
        b.chunk(ChunkTag::UseLayerFog);
    }));
    EXPECT_EQ(layerOnly.file.atmosphere().activeAtmo, AtmosphereType3DS::NoAtmo);
    EXPECT_EQ(layerOnly.file.atmosphere().layerFog.zMax, 100);
    EXPECT_EQ(layerOnly.file.atmosphere().layerFog.fallOff, LayerFogFalloff3DS::NoFall);
}

// The writes follow the order in which the reader takes the fields, so moving one shifts all that
// come after it. The fixed centre of 1, 1, 1 and the angles 5 and 6 differ from the defaults,
// which lets a test recognise data taken from this chunk.
void writeViewportData(ChunkBuilder& b, ChunkTag tag, std::int16_t view, float zoom)
{
    b.chunk(tag, [&] {
        for (std::int16_t value : { 0, 0, 0, 0, 0, 0 })
            b.out().writeShort(value);
        b.out().writeShort(view);
        b.out().writeSingle(zoom);
        b.out().writePoint({ 1, 1, 1 });
        b.out().writeSingle(5);
        b.out().writeSingle(6);
        b.out().writeString("");
    });
}

// `active` goes into the second of the seven leading shorts. The viewport chunks follow as
// children of the layout, in the order of `views`.
void writeLayout(ChunkBuilder& b, std::int16_t active, const std::vector<std::pair<ChunkTag, std::int16_t>>& views)
{
    b.chunk(ChunkTag::ViewportLayout, [&] {
        // Each element is spelled as std::int16_t because the loop deduces one element type from
        // the braces; plain int zeros beside `active` would not compile.
        for (std::int16_t value : { std::int16_t { 0 }, active, std::int16_t { 0 }, std::int16_t { 0 }, std::int16_t { 0 },
                 std::int16_t { 0 }, std::int16_t { 0 } })
            b.out().writeShort(value);
        // Zooms run 1, 2, 3 along `views`, so the zoom read back tells which entry was chosen.
        float zoom = 1;
        for (const auto& [tag, view] : views)
            writeViewportData(b, tag, view, zoom++);
    });
}

// The index does not simply follow file order. In the third case index 1 passes over the
// ViewportData between the two newer chunks and lands on the third entry, zoom 3. A ViewportData
// standing ahead of the newer ones does count: it is index 0 in the second case, and in the first
// case index 1 is the ViewportData3 right after it.
TEST(SceneSettingsTest, TheActiveViewportCountsTheNewerDataFirst)
{
    // `zoom` doubles as the one-based place in `views` of the entry expected to win. The last case
    // is the exception, where it is the default zoom.
    struct Case {
        std::int16_t active;
        std::vector<std::pair<ChunkTag, std::int16_t>> views;
        ViewType3DS type;
        float zoom;
    };
    const Case cases[] = {
        { 1, { { ChunkTag::ViewportData, 1 }, { ChunkTag::ViewportData3, 2 }, { ChunkTag::ViewportData3, 3 } }, ViewType3DS::BottomView, 2 },
        { 0, { { ChunkTag::ViewportData, 4 }, { ChunkTag::ViewportData3, 5 } }, ViewType3DS::RightView, 1 },
        { 1, { { ChunkTag::ViewportData3, 6 }, { ChunkTag::ViewportData, 7 }, { ChunkTag::ViewportData3, 18 } }, ViewType3DS::SpotlightView, 3 },
        // A view code of no view still gives its zoom, centre and angles.
        { 0, { { ChunkTag::ViewportData3, 0 } }, ViewType3DS::NoView, 1 },
        // An active index that names no viewport leaves the defaults.
        { 5, { { ChunkTag::ViewportData3, 7 } }, ViewType3DS::TopView, 0.7395f },
    };
    for (const Case& c : cases) {
        LoadedFile loaded(editorFile([&](ChunkBuilder& b) { writeLayout(b, c.active, c.views); }));
        const Viewport3DS viewport = loaded.file.viewport();
        EXPECT_EQ(viewport.type, c.type) << c.active << " of " << c.views.size();
        EXPECT_EQ(viewport.ortho.zoom, c.zoom) << c.active << " of " << c.views.size();
        // The file stores one zoom per viewport, and it has to fill both the orthographic and the
        // user view.
        EXPECT_EQ(viewport.user.zoom, c.zoom) << c.active << " of " << c.views.size();
    }
    LoadedFile noView(editorFile([&](ChunkBuilder& b) { writeLayout(b, 0, { { ChunkTag::ViewportData3, 0 } }); }));
    EXPECT_EQ(noView.file.viewport().user.horAng, 5);
    EXPECT_EQ(noView.file.viewport().user.center.y, 1);
}

// View code 4 reads as RightView and 3 as LeftView, so the type shows which section supplied the
// layout.
TEST(SceneSettingsTest, TheKeyFramersViewportComesFirstWhenItHasOne)
{
    const auto file = [](bool keyFramerLayout) {
        return test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(ChunkTag::Mdata, [&] { writeLayout(b, 0, { { ChunkTag::ViewportData3, 3 } }); });
            b.chunk(ChunkTag::Kfdata, [&] {
                if (keyFramerLayout)
                    writeLayout(b, 0, { { ChunkTag::ViewportData3, 4 } });
            });
        });
    };
    LoadedFile both(file(true));
    EXPECT_EQ(both.file.viewport().type, ViewType3DS::RightView);
    // An empty key-framer section, as reading the key-framer settings adds, hides nothing.
    LoadedFile editorOnly(file(false));
    EXPECT_EQ(editorOnly.file.viewport().type, ViewType3DS::LeftView);
    // Asked for the key-framer section directly, the reader answers with that section's defaults.
    // Falling back to the editor section is therefore the work of viewport(), not of
    // readViewportFromSection. The dereference relies on `file` writing a Kfdata chunk even
    // without a layout.
    EXPECT_EQ(readViewportFromSection(editorOnly.file, *findChunkInTree(editorOnly.file.topChunk(), ChunkTag::Kfdata)).type,
        ViewType3DS::TopView);
}

} // namespace
} // namespace engine
