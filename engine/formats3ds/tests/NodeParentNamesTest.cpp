/*
 * Checks which parent names the key-framer nodes of a loaded 3DS file end up with. A node gives
 * its parent as a number, and after loading the parent's name stands in a ParentName chunk below
 * the node's header. A helper walks the nodes and turns those chunks into a list of strings, so a
 * test can compare a whole hierarchy at once; the last test reads the chunk from a cloned tree
 * instead. The scenes cover parents matched by node id, by file order and not at all.
 */
#include "ChunkFixtures.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ChunkBuilder;
using test::LoadedFile;

// The parent name of each key-framer node, in file order: "-" for a node without one.
std::vector<std::string> parentNames(File3DS& file)
{
    std::vector<std::string> names;
    // The file must have a Kfdata chunk, since its first child is taken without a check.
    Chunk3DS* keyFramer = findChunkInTree(file.topChunk(), ChunkTag::Kfdata);
    for (Chunk3DS* node = keyFramer->firstChild(); node; node = node->sibling()) {
        Chunk3DS* header = findChunkInTree(node, ChunkTag::NodeHdr);
        Chunk3DS* parent = header ? findChunkInTree(header, ChunkTag::ParentName) : nullptr;
        // A missing header and a header without a parent name both give "-", so the list keeps one
        // entry per node and its indexes follow the file order.
        if (!parent) {
            names.push_back("-");
            continue;
        }
        // The name must be a direct child of the header, and no second ParentName may follow it
        // there.
        EXPECT_EQ(parent->parent(), header);
        EXPECT_EQ(findSiblingChunk(parent->sibling(), ChunkTag::ParentName), nullptr);
        // The chunk has to be decoded first; dataAs only looks at data already read.
        file.readChunkData(*parent);
        names.push_back(*parent->dataAs<std::string>());
    }
    return names;
}

TEST(NodeParentNamesTest, NodesGetTheNamesOfTheirParentsWithInstanceNames)
{
    LoadedFile loaded(test::hierarchyFile());
    EXPECT_EQ(parentNames(loaded.file),
        (std::vector<std::string> { "-", "Двигатель", "Коробка", "Коробка", "Опора.левая" }));
}

TEST(NodeParentNamesTest, ACyrillicParentNameMatchesItsMesh)
{
    LoadedFile loaded(test::hierarchyFile());
    Chunk3DS& mesh = *findChunkInTree(loaded.file.topChunk(), ChunkTag::NamedObject);
    // Entry 1 belongs to the second node, whose parent is the first mesh of the file.
    EXPECT_EQ(*loaded.file.readChunkDataAs<std::string>(mesh), parentNames(loaded.file)[1]);
}

TEST(NodeParentNamesTest, NodesWithoutIdsAreNumberedInFileOrder)
{
    // Without NODE_ID chunks, or with some missing, the nodes' parent indexes count the
    // nodes in file order; the ambient node takes no part.
    for (const bool someIds : { false, true }) {
        // Counting gives Рама 0, Опора 1, Камера 2 and Свет 3, so parent 1 of the camera is Опора
        // and parent 5 is nobody. With someIds the camera has id 0, yet parent 0 still means Рама:
        // one missing id is enough to make the ids count for nothing.
        const std::string file = test::buildFile(ChunkTag::M3dmagic, [&](ChunkBuilder& b) {
            b.chunk(ChunkTag::Kfdata, [&] {
                b.node(ChunkTag::ObjectNodeTag, someIds ? 7 : -1, "Рама", -1);
                b.node(ChunkTag::AmbientNodeTag, -1, "$AMBIENT$", -1);
                b.node(ChunkTag::ObjectNodeTag, -1, "Опора", 0);
                b.node(ChunkTag::CameraNodeTag, someIds ? 0 : -1, "Камера", 1);
                b.node(ChunkTag::SpotlightNodeTag, -1, "Свет", 5);
            });
        });
        LoadedFile loaded(file);
        EXPECT_EQ(parentNames(loaded.file), (std::vector<std::string> { "-", "-", "Рама", "Опора", "-" })) << someIds;
    }
}

TEST(NodeParentNamesTest, ParentsFoundByNodeIdTakeTheFirstNodeOfTheId)
{
    const std::string scene = test::buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        b.chunk(ChunkTag::Kfdata, [&] {
            b.node(ChunkTag::ObjectNodeTag, 5, "Первый", -1);
            b.node(ChunkTag::ObjectNodeTag, 5, "Второй", -1);
            // Parent 5 fits two nodes and goes to Первый. The next node's parent 9 is the camera,
            // which comes later in the file, so names cannot be settled in a single forward pass.
            b.node(ChunkTag::LightNodeTag, 6, "Лампа", 5);
            b.node(ChunkTag::LTargetNodeTag, 7, "Лампа", 9);
            // A node without NODE_HDR counts as node 0 with no name.
            b.chunk(ChunkTag::TargetNodeTag, [&] { b.shortChunk(ChunkTag::NodeId, 8); });
            b.node(ChunkTag::CameraNodeTag, 9, "Камера", 0);
        });
    });
    LoadedFile loaded(scene);
    EXPECT_EQ(parentNames(loaded.file), (std::vector<std::string> { "-", "-", "Первый", "Камера", "-", "-" }));
}

TEST(NodeParentNamesTest, AParentNameChunkOfTheFileIsFilledInNotDoubled)
{
    const std::string file = test::buildFile(ChunkTag::M3dmagic, [](ChunkBuilder& b) {
        b.chunk(ChunkTag::Kfdata, [&] {
            b.node(ChunkTag::ObjectNodeTag, 0, "Рама", -1);
            b.chunk(ChunkTag::ObjectNodeTag, [&] {
                b.shortChunk(ChunkTag::NodeId, 1);
                b.chunk(ChunkTag::NodeHdr, [&] {
                    b.out().writeString("Опора");
                    // The length is passed because the literal consists of zero bytes. They
                    // include parent index 0, which is Рама, so the old name has to give way.
                    b.out().writeData("\0\0\0\0\0\0", 6);
                    b.stringChunk(ChunkTag::ParentName, "Старое");
                });
            });
        });
    });
    LoadedFile loaded(file);
    EXPECT_EQ(parentNames(loaded.file), (std::vector<std::string> { "-", "Рама" }));
}

TEST(NodeParentNamesTest, ACopiedNodeTreeLeavesTheParentNameInPlace)
{
    // An extraction reads a node from a copy of its tree and frees the copy; a second
    // extraction of the same node finds its parent name all the same.
    LoadedFile loaded(test::hierarchyFile());
    Chunk3DS* box = findChunkInTree(loaded.file.topChunk(), ChunkTag::Kfdata)->firstChild()->sibling();
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<Chunk3DS> copy = cloneChunkTree(box);
        // The clone's name is used without readChunkData, so it must come over already decoded.
        Chunk3DS* name = findChunkInTree(copy.get(), ChunkTag::ParentName);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(*name->dataAs<std::string>(), "Двигатель") << attempt;
        freeChunkChain(copy);
    }
}

} // namespace
} // namespace engine
