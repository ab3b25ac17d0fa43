/*
 * Checks the lists a loaded 3DS file keeps of its materials, named objects and animation nodes,
 * and the lookups that answer from them. The tests load a fixture, call a count, refresh or find
 * function, and compare its answer or the list left in the file's Database3DS. Each list is an
 * optional with a dirty flag beside it, so the order of calls matters: a query or refresh brings
 * the list up to date, and it then stays as it is until flagged or cleared. Percentage chunks,
 * read straight from the tree, are covered at the end.
 */
#include "ChunkFixtures.h"

#include "engine/formats3ds/ChunkLists3DS.h"
#include "engine/formats3ds/Error3DS.h"
#include "engine/formats3ds/ObjectExtraction3DS.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;

// value() throws on an optional that holds nothing, so a test that reads a list before it is built
// fails instead of comparing with an empty list.
std::vector<std::string> names(const std::optional<ChunkList3DS>& list)
{
    std::vector<std::string> result;
    for (const ChunkListEntry3DS& entry : list.value())
        result.push_back(entry.name);
    return result;
}

std::vector<std::string> nodeNames(File3DS& file, ChunkTag tag)
{
    tk::StringList list;
    // The entry put in beforehand shows that listNodeNamesOfTag replaces what the list held:
    // callers compare with the exact names, even with an empty list, so appending would fail them.
    list.add("left over");
    listNodeNamesOfTag(file, tag, list);
    std::vector<std::string> result;
    for (int i = 0; i < list.count(); ++i)
        result.push_back(list[i]);
    return result;
}

TEST(ChunkListsTest, MaterialEntriesComeFromTheEditorOrTheLibrary)
{
    LoadedFile scene(test::sceneFile());
    EXPECT_EQ(materialEntryCount(scene.file), 1);
    // Read after materialEntryCount, the query that brings matList up to date and leaves its flag
    // clear.
    EXPECT_EQ(names(scene.file.database().matList), std::vector<std::string> { "Латунь" });
    EXPECT_FALSE(scene.file.database().matListDirty);
    EXPECT_EQ(findMaterialEntryByIndex(scene.file, 0)->tag, ChunkTag::MatEntry);
    EXPECT_EQ(findMaterialEntryByIndex(scene.file, 1), nullptr);
    // With one entry, 0 is the only index that finds anything; one past the end and a negative
    // index both give null rather than an exception.
    EXPECT_EQ(findMaterialEntryByIndex(scene.file, -1), nullptr);

    LoadedFile library(test::materialLibraryFile());
    EXPECT_EQ(materialEntryCount(library.file), 2);
    EXPECT_EQ(names(library.file.database().matList), (std::vector<std::string> { "Латунь", "Steel" }));

    LoadedFile none(test::hierarchyFile());
    EXPECT_EQ(materialEntryCount(none.file), 0);
    EXPECT_EQ(findMaterialEntryByIndex(none.file, 0), nullptr);
}

TEST(ChunkListsTest, MaterialLookupsNeedADatabaseOfAKnownKind)
{
    File3DS empty;
    try {
        findMaterialEntryByIndex(empty, 0);
        FAIL() << "a lookup without a database succeeded";
    } catch (const Error3DS& error) {
        EXPECT_EQ(error.what(), messages3ds::DatabaseNotCreated);
    }
    // The MAT_ENTRY inside does not help: MDATA as the top chunk gives no known kind of database,
    // and the lookup throws instead of answering null.
    LoadedFile unknown(test::buildFile(ChunkTag::Mdata, [](ChunkBuilder& b) { b.chunk(ChunkTag::MatEntry); }));
    try {
        findMaterialEntryByIndex(unknown.file, 0);
        FAIL() << "a lookup in a database of an unknown kind succeeded";
    } catch (const Error3DS& error) {
        EXPECT_EQ(error.what(), messages3ds::WrongDatabaseKind);
    }
}

TEST(ChunkListsTest, NamedObjectsAreListedByTheirNames)
{
    LoadedFile scene(test::sceneFile());
    refreshNamedObjectList(scene.file);
    EXPECT_EQ(names(scene.file.database().objList), (std::vector<std::string> { "Двигатель", "Lamp", "Camera01" }));

    LoadedFile library(test::materialLibraryFile());
    refreshNamedObjectList(library.file);
    // A refresh that finds no objects leaves a list that exists and is empty, not an empty
    // optional.
    EXPECT_TRUE(library.file.database().objList->empty());
}

TEST(ChunkListsTest, NodesAreCountedListedAndFoundByTag)
{
    LoadedFile scene(test::sceneFile());
    EXPECT_EQ(countNodesOfTag(scene.file, ChunkTag::ObjectNodeTag), 2);
    // Lamp is a named object of this scene but has no node, so the object list and the node list
    // can differ.
    EXPECT_EQ(countNodesOfTag(scene.file, ChunkTag::LightNodeTag), 0);
    // The dummy's listed name has a part after the dot, while the lookup by name further down
    // finds the same node by "$$$DUMMY" alone.
    EXPECT_EQ(nodeNames(scene.file, ChunkTag::ObjectNodeTag), (std::vector<std::string> { "Двигатель", "$$$DUMMY.Группа" }));
    EXPECT_EQ(nodeNames(scene.file, ChunkTag::TargetNodeTag), std::vector<std::string> { "Camera01" });
    EXPECT_EQ(nodeNames(scene.file, ChunkTag::LightNodeTag), std::vector<std::string> {});

    Chunk3DS* second = findNodeByIndexAndTag(scene.file, 1, ChunkTag::ObjectNodeTag);
    ASSERT_NE(second, nullptr);
    // The index counts only nodes of the given tag, from 0 and in the order of the tree, so index
    // 1 is the object node right after the first one.
    EXPECT_EQ(second, findChunkInTree(scene.file.topChunk(), ChunkTag::ObjectNodeTag)->sibling());
    EXPECT_EQ(findNodeByIndexAndTag(scene.file, 2, ChunkTag::ObjectNodeTag), nullptr);

    // By name: the object name alone, letter case included.
    EXPECT_EQ(findNodeByNameAndTag(scene.file, "$$$DUMMY", ChunkTag::ObjectNodeTag), second);
    EXPECT_EQ(findNodeByNameAndTag(scene.file, "Camera01", ChunkTag::TargetNodeTag)->tag, ChunkTag::TargetNodeTag);
    EXPECT_EQ(findNodeByNameAndTag(scene.file, "camera01", ChunkTag::CameraNodeTag), nullptr);
    EXPECT_EQ(findNodeByNameAndTag(scene.file, "Lamp", ChunkTag::LightNodeTag), nullptr);

    // The lookups leave no node data decoded.
    visitChunkTree(*scene.file.topChunk(), [](Chunk3DS& chunk, int) {
        // Parent names are let through because their data may stay decoded; on other chunks a data
        // pointer would mean that a lookup read the chunk and did not release it.
        EXPECT_TRUE(!chunk.data || chunk.tag == ChunkTag::ParentName) << chunkTagName(chunk.tag);
    });
}

TEST(ChunkListsTest, NodesWithoutHeaderAndFilesWithoutNodesGiveNothing)
{
    LoadedFile empty(test::emptyChunksFile());
    // Loading alone builds no node list; the count on the next line does.
    EXPECT_EQ(empty.file.database().nodeList, std::nullopt);
    EXPECT_EQ(countNodesOfTag(empty.file, ChunkTag::ObjectNodeTag), 1);
    ASSERT_EQ(empty.file.database().nodeList->size(), 2u);
    // One object node gives two list entries, and the first has no chunk behind it, so code that
    // walks nodeList must expect a null chunk pointer.
    EXPECT_EQ(empty.file.database().nodeList->front().chunk, nullptr);

    LoadedFile library(test::materialLibraryFile());
    EXPECT_EQ(findNodeByIndexAndTag(library.file, 0, ChunkTag::ObjectNodeTag), nullptr);
    EXPECT_EQ(nodeNames(library.file, ChunkTag::ObjectNodeTag), std::vector<std::string> {});
    EXPECT_EQ(findNodeByNameAndTag(library.file, "", ChunkTag::ObjectNodeTag), nullptr);
}

TEST(ChunkListsTest, ListsAreRebuiltOnlyWhenFlaggedDirty)
{
    LoadedFile scene(test::sceneFile());
    EXPECT_EQ(materialEntryCount(scene.file), 1);
    Chunk3DS& editor = *findChunkInTree(scene.file.topChunk(), ChunkTag::Mdata);
    addNewChildChunk(ChunkTag::MatEntry, editor);
    // Adding a chunk to the tree does not touch the flag, so the count stays at the old 1. Whoever
    // changes the tree has to set matListDirty, after which the count is 2.
    EXPECT_EQ(materialEntryCount(scene.file), 1);
    scene.file.database().matListDirty = true;
    EXPECT_EQ(materialEntryCount(scene.file), 2);
    scene.file.clearLists();
    EXPECT_TRUE(scene.file.database().matListDirty);
    EXPECT_EQ(scene.file.database().matList, std::nullopt);

    // The indexes that the lookups make of nodes and objects go with their lists.
    LoadedFile objects(test::objectsFile());
    // Both counts run first so that there are indexes to drop; without them the final checks would
    // also pass on a database that was never queried.
    EXPECT_EQ(countNodesOfTag(objects.file, ChunkTag::LightNodeTag), 1);
    EXPECT_EQ(countOmniLights(objects.file), 1);
    Database3DS& database = objects.file.database();
    EXPECT_FALSE(database.nodesByTag.empty());
    database.nodeListDirty = true;
    database.objListDirty = true;
    refreshNodeTagList(objects.file);
    refreshNamedObjectList(objects.file);
    EXPECT_TRUE(database.nodesByTag.empty());
    EXPECT_FALSE(database.objectsByKind.has_value());
}

TEST(ChunkListsTest, PercentagesPreferTheIntegerForm)
{
    const std::string file = test::buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        b.chunk(ChunkTag::MatShininess, [&] {
            // The float chunk comes first on purpose: the integer 40 must win by its kind, not by
            // its place, and gives 40 / 100 = 0.4.
            b.floatChunk(ChunkTag::FloatPercentage, 0.75f);
            b.shortChunk(ChunkTag::IntPercentage, 40);
        });
        b.chunk(ChunkTag::MatShin2pct, [&] { b.floatChunk(ChunkTag::FloatPercentage, 0.75f); });
        b.chunk(ChunkTag::MatTransparency);
    });
    LoadedFile loaded(file);
    Chunk3DS* chunk = loaded.file.topChunk()->firstChild();
    EXPECT_FLOAT_EQ(readPercentage(loaded.file, *chunk), 0.4f);
    // The integer chunk's data is released once its value has been taken.
    EXPECT_EQ(chunk->firstChild()->sibling()->data, nullptr);
    EXPECT_EQ(readPercentage(loaded.file, *chunk->sibling()), 0.75f);
    // A chunk with neither form of percentage reads as 0.
    EXPECT_EQ(readPercentage(loaded.file, *chunk->sibling()->sibling()), 0.0f);
}

} // namespace
} // namespace engine
