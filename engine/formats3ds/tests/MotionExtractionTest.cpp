/*
 * Checks how the key framer turns the animation section of a loaded file into settings, a segment
 * frame count and motion records for meshes, cameras, lights and the ambient light. The records
 * are built from node chunks, with the target nodes of cameras and spotlights folded into the same
 * record. They are kept in lists until these are cleared, after which the next access extracts
 * them again. The tests also cover nodes with little data, missing sections and wrong chunks.
 */
#include "ChunkFixtures.h"

#include "engine/formats3ds/reader/Error3DS.h"
#include "engine/formats3ds/reader/KeyFramer3DS.h"
#include "engine/formats3ds/reader/MotionExtraction3DS.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;

// Takes the key times out of the headers, so a whole track can be compared with one list of
// frames.
std::vector<int> times(const std::vector<KeyHeader3DS>& keys)
{
    std::vector<int> result;
    for (const KeyHeader3DS& key : keys)
        result.push_back(key.time);
    return result;
}

TEST(MotionExtractionTest, SettingsComeFromTheKeyFramerOrItsDefaults)
{
    LoadedFile loaded(test::objectsFile());
    KFSets3DS settings = loaded.file.keyFramer().settings();
    EXPECT_EQ(settings.anim.length, 200);
    EXPECT_EQ(settings.anim.curFrame, 15);
    EXPECT_TRUE(settings.seg.use);
    EXPECT_EQ(settings.seg.segBegin, 10);
    EXPECT_EQ(settings.seg.segEnd, 20);

    // Without key framer: the defaults, and the database gains an empty key-framer section.
    LoadedFile without(test::materialLibraryFile());
    // The smallest mesh database for this case: a top chunk with an empty Mdata and no key-framer
    // section. The material library above is there for the failure checked further down.
    LoadedFile bare(test::buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) { b.chunk(ChunkTag::Mdata); }));
    settings = bare.file.keyFramer().settings();
    EXPECT_EQ(settings.anim.length, 30);
    EXPECT_EQ(settings.anim.curFrame, 0);
    EXPECT_FALSE(settings.seg.use);
    EXPECT_EQ(settings.seg.segBegin + settings.seg.segEnd, 0);
    // Merely asking for the settings changed the chunk tree: the section now exists, though
    // without children.
    Chunk3DS* added = findChildChunk(*bare.file.topChunk(), ChunkTag::Kfdata);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->firstChild(), nullptr);
    // The second call finds the empty section added by the first and must still fall back to the
    // default length.
    EXPECT_EQ(bare.file.keyFramer().settings().anim.length, 30);

    // A material library cannot hold a key framer, so this is an error and no section is added to
    // make up for it.
    EXPECT_EQ(test::error3DSMessage([&] { without.file.keyFramer().settings(); }),
        std::string(messages3ds::WrongDatabaseKind) + " (fixture.3ds)");
    // Nothing was loaded, so there is no file name to append to the message.
    File3DS empty;
    EXPECT_EQ(test::error3DSMessage([&] { empty.keyFramer().settings(); }), messages3ds::DatabaseNotCreated);
}

TEST(MotionExtractionTest, SegmentsGiveAFrameCountUpToTheirLimit)
{
    // Builds a file that holds nothing but a segment: two 32-bit frame numbers, the first frame
    // before the last.
    const auto segmentFile = [](std::int32_t first, std::int32_t last) {
        return test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(ChunkTag::Kfdata, [&] {
                b.chunk(ChunkTag::Kfseg, [&] {
                    b.out().writeInteger(first);
                    b.out().writeInteger(last);
                });
            });
        });
    };
    const int limit = KeyFramer3DS::MaxSegmentFrames;
    // Both ends count, so 10 to 20 gives 20 - 10 + 1 = 11, and 1 to limit gives exactly limit.
    // Starting at 0 adds one frame too many. The full 32-bit range would give 4294967296 frames,
    // which no 32-bit count can hold, so the check must not overflow. A reversed segment gives 0
    // and a missing one gives 1.
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        { "segment 10 to 20", test::objectsFile(), 11 },
        { "reversed segment", test::unusualObjectsFile(), 0 },
        { "no segment", test::hierarchyFile(), 1 },
        { "the longest segment", segmentFile(1, limit), limit },
        { "a segment one frame longer", segmentFile(0, limit), -1 },
        { "a segment over the whole range", segmentFile(INT32_MIN, INT32_MAX), -1 },
    };
    for (const auto& [what, bytes, frames] : cases) {
        LoadedFile loaded(bytes);
        // A count of -1 in the table marks a case that must fail.
        if (frames >= 0)
            EXPECT_EQ(loaded.file.keyFramer().segmentFrameCount(), frames) << what;
        else
            EXPECT_EQ(test::error3DSMessage([&] { loaded.file.keyFramer().segmentFrameCount(); }),
                std::string(messages3ds::InvalidChunkStructure) + " (fixture.3ds)")
                << what;
    }
}

TEST(MotionExtractionTest, MeshMotionsCarryTheirNodeAndTracks)
{
    LoadedFile loaded(test::objectsFile());
    KeyFramer3DS& keyFramer = loaded.file.keyFramer();
    // Stops the test here if a motion is missing, since both are dereferenced below.
    ASSERT_EQ(keyFramer.meshMotionCount(), 2);

    const KFMesh3DS& hull = *keyFramer.meshMotion(0);
    EXPECT_EQ(hull.nameStr, "Корпус");
    EXPECT_EQ(hull.parentStr, "");
    EXPECT_EQ(hull.instanceStr, "");
    EXPECT_EQ(hull.flags1, 0x800);
    EXPECT_EQ(hull.flags2, 0x1);
    EXPECT_EQ(hull.pivot.x + hull.pivot.y + hull.pivot.z, 2);
    EXPECT_EQ(hull.boundMax.x + hull.boundMax.y + hull.boundMax.z, 5);
    EXPECT_EQ(hull.msAngle, 45);
    EXPECT_EQ(hull.pos.flags, 0x3);
    EXPECT_EQ(times(hull.pos.keys), (std::vector<int> { 0, 20 }));
    EXPECT_EQ(hull.pos.keys[1].easeTo, 0.5f);
    EXPECT_EQ(hull.pos.keys[1].easeFrom, 0.25f);
    // The size is asserted first because the next line indexes the second value.
    ASSERT_EQ(hull.pos.values.size(), 2u);
    EXPECT_EQ(hull.pos.values[1].z, 5);
    ASSERT_EQ(hull.rot.count(), 2);
    EXPECT_EQ(hull.rot.values[1].angle, 1.5f);
    EXPECT_EQ(hull.rot.values[1].z, 1);
    // at() throws on an empty track, so a missing key fails the test instead of reading past the
    // end.
    EXPECT_EQ(hull.scale.values.at(0).y, 2);
    // The hull has neither track, and a track that is not in the file comes out empty, without
    // being an error.
    EXPECT_EQ(hull.morph.count() + hull.hide.count(), 0);

    const KFMesh3DS& copy = *keyFramer.meshMotion(1);
    // An instance is named after its object and its own instance name, joined by a dot. The
    // instance name is also kept separately.
    EXPECT_EQ(copy.nameStr, "Корпус.копия");
    EXPECT_EQ(copy.instanceStr, "копия");
    EXPECT_EQ(copy.parentStr, "Корпус");
    EXPECT_EQ(copy.morph.values, (std::vector<std::string> { "Первый", "Второй" }));
    EXPECT_EQ(copy.hide.flags, 0x8);
    EXPECT_EQ(times(copy.hide.keys), (std::vector<int> { 0, 20 }));
    // A hide key is only a moment in time: the keys hold two frames while the list of values stays
    // empty.
    EXPECT_TRUE(copy.hide.values.empty());
    EXPECT_EQ(copy.pos.count() + copy.rot.count() + copy.scale.count(), 0);
}

TEST(MotionExtractionTest, CameraAndLightMotionsTakeTheirTargets)
{
    LoadedFile loaded(test::objectsFile());
    KeyFramer3DS& keyFramer = loaded.file.keyFramer();
    ASSERT_EQ(keyFramer.cameraMotionCount(), 1);
    const KFCamera3DS& camera = *keyFramer.cameraMotion(0);
    EXPECT_EQ(camera.nameStr, "Камера");
    EXPECT_EQ(camera.flags1 + camera.flags2, 3);
    EXPECT_EQ(camera.pos.values.at(0).y, -100);
    EXPECT_EQ(camera.fov.flags, 0x4);
    EXPECT_EQ(camera.fov.values, (std::vector<float> { 48, 30 }));
    EXPECT_EQ(camera.roll.values, std::vector<float> { 5 });
    // The fields starting with t come from the target, which is a node of its own in the file with
    // its own parent, flags and position track.
    EXPECT_EQ(camera.tParentStr, "Корпус");
    EXPECT_EQ(camera.tPos.flags, 0x10);
    EXPECT_EQ(camera.tPos.values.at(0).z, 10);
    EXPECT_EQ(camera.tFlags1, 0x10);
    EXPECT_EQ(camera.tFlags2, 0x20);

    ASSERT_EQ(keyFramer.omniLightMotionCount(), 1);
    const KFOmni3DS& omni = *keyFramer.omniLightMotion(0);
    EXPECT_EQ(omni.name, "Лампа");
    EXPECT_EQ(omni.parent, "Корпус");
    EXPECT_EQ(omni.pos.count(), 0);
    EXPECT_EQ(omni.color.flags, 0x40);
    EXPECT_EQ(omni.color.values.at(0).g, 0.2f);

    ASSERT_EQ(keyFramer.spotLightMotionCount(), 1);
    const KFSpot3DS& spot = *keyFramer.spotLightMotion(0);
    EXPECT_EQ(spot.name, "Прожектор");
    EXPECT_EQ(spot.flags1 + spot.flags2, 7);
    EXPECT_EQ(spot.color.values.at(0).b, 1);
    EXPECT_EQ(std::vector<float>({ spot.hot.values.at(0), spot.fall.values.at(0), spot.roll.values.at(0) }),
        std::vector<float>({ 30, 40, 10 }));
    // The spotlight's target hangs on another object, here the omni light, so its parent is looked
    // up apart from the light's own.
    EXPECT_EQ(spot.tParent, "Лампа");
    EXPECT_EQ(spot.tPos.values.at(0).y, 1);
    EXPECT_EQ(spot.tFlags1 + spot.tFlags2, 11);

    const KFAmbient3DS& ambient = keyFramer.ambientLightMotion();
    EXPECT_EQ(ambient.flags1, 0x4000);
    EXPECT_EQ(ambient.color.flags, 0x2);
    EXPECT_EQ(ambient.color.values.at(0).b, 0.3f);
    // The same address twice: the ambient record is extracted once and then handed out again.
    EXPECT_EQ(&keyFramer.ambientLightMotion(), &ambient);
}

TEST(MotionExtractionTest, NodesWithoutTargetsGiveWhatTheyCan)
{
    LoadedFile loaded(test::unusualObjectsFile());
    KeyFramer3DS& keyFramer = loaded.file.keyFramer();
    const KFCamera3DS& camera = *keyFramer.cameraMotion(0);
    EXPECT_EQ(camera.nameStr, "Слепая");
    // With no target node to be found, the target fields stay empty and the camera itself is still
    // read.
    EXPECT_EQ(camera.tPos.count(), 0);
    EXPECT_EQ(camera.tParentStr, "");

    // The node counts as a spotlight and gives a record, even though it supplies neither a name
    // nor any of these tracks.
    const KFSpot3DS& spot = *keyFramer.spotLightMotion(0);
    EXPECT_EQ(spot.name, "");
    EXPECT_EQ(spot.pos.count() + spot.color.count() + spot.hot.count(), 0);

    EXPECT_EQ(keyFramer.meshMotionCount(), 0);
    // As with materials, an empty list answers null, while an index past the end of a filled list
    // throws.
    EXPECT_EQ(keyFramer.meshMotion(0), nullptr);
    EXPECT_THROW(keyFramer.cameraMotion(1), tk::ListError);
    // The ambient motion is returned by reference, so the case without colour keys shows as an
    // empty track and not as a null.
    EXPECT_EQ(keyFramer.ambientLightMotion().color.count(), 0);
    // Asking for a mesh motion in a file that has none yields a blank record, unlike
    // extractMaterialByIndex, which reports an invalid index.
    EXPECT_EQ(extractMeshMotionByIndex(loaded.file, 3).nameStr, "");

    // A camera node passed to the mesh reader must be refused and not read as if its tracks
    // belonged to a mesh.
    Chunk3DS* cameraNode = findChunkInTree(loaded.file.topChunk(), ChunkTag::CameraNodeTag);
    EXPECT_EQ(test::error3DSMessage([&] { readMeshMotion(loaded.file, *cameraNode); }),
        std::string(messages3ds::WrongObjectKind) + " (fixture.3ds)");
}

TEST(MotionExtractionTest, MotionsExtractedAgainKeepTheirParents)
{
    LoadedFile loaded(test::objectsFile());
    KeyFramer3DS& keyFramer = loaded.file.keyFramer();
    KFMesh3DS* copy = keyFramer.meshMotion(1);
    // An edit to the kept record is seen by the next access, which shows that the list returns the
    // same record and does not extract again.
    copy->parentStr = "changed";
    EXPECT_EQ(keyFramer.meshMotion(1)->parentStr, "changed");
    // Dropping the lists discards the edit. The next access rebuilds the record from the chunks,
    // and the parent's name has to be found a second time.
    keyFramer.clearLists();
    EXPECT_EQ(keyFramer.meshMotion(1)->parentStr, "Корпус");
    EXPECT_EQ(keyFramer.omniLightMotion(0)->parent, "Корпус");
    // Direct extraction goes past the lists and must find the same parent.
    EXPECT_EQ(extractOmniLightMotionByIndex(loaded.file, 0).parent, "Корпус");
    // Tracks neither pile up nor move to another mesh on the second pass: the copy still has no
    // position keys and the hull still has its two.
    EXPECT_EQ(keyFramer.meshMotion(1)->pos.count(), 0);
    EXPECT_EQ(keyFramer.meshMotion(0)->pos.count(), 2);

    // Only the parent names, which no file holds, stay decoded.
    visitChunkTree(*loaded.file.topChunk(), [](Chunk3DS& chunk, int) {
        EXPECT_TRUE(!chunk.data || chunk.tag == ChunkTag::ParentName) << chunkTagName(chunk.tag);
    });
}

} // namespace
} // namespace engine
