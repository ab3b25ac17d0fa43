/*
 * Checks the functions that build, search, copy and free trees of Chunk3DS nodes, without reading
 * a file. A parent owns its children as a chain of siblings, and each child points back to its
 * parent. The tests build trees by plain append, ranked insert or ChunkAppender, then look at the
 * order of the children, the links and the place where decoded data ends up. Cloning and freeing
 * change their source, so those tests look at both sides after the call.
 */
#include "ChunkFixtures.h"

#include "engine/formats3ds/reader/Error3DS.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the link back to the parent on the way, so each comparison of child tags also proves that
// the insert set parent().
std::vector<ChunkTag> childTags(const Chunk3DS& parent)
{
    std::vector<ChunkTag> tags;
    for (const Chunk3DS* child = parent.firstChild(); child; child = child->sibling()) {
        EXPECT_EQ(child->parent(), &parent);
        tags.push_back(child->tag);
    }
    return tags;
}

// top { a: MDATA { b: MAT_ENTRY { c: MAT_NAME } }, d: MAT_NAME, e: KFDATA }
struct SmallTree {
    // Each pointer is fetched through the links the append has just made, so d is reached as the
    // sibling of a. The chunks belong to the tree; the pointers only name them.
    SmallTree()
    {
        appendChildChunk(top, newChunk(ChunkTag::Mdata));
        a = top.firstChild();
        appendChildChunk(*a, newChunk(ChunkTag::MatEntry));
        b = a->firstChild();
        appendChildChunk(*b, newChunk(ChunkTag::MatName));
        c = b->firstChild();
        appendChildChunk(top, newChunk(ChunkTag::MatName));
        d = a->sibling();
        appendChildChunk(top, newChunk(ChunkTag::Kfdata));
        e = d->sibling();
    }

    // The children point back to this member, so a SmallTree has to stay where it was built.
    Chunk3DS top { ChunkTag::M3dmagic };
    Chunk3DS* a;
    Chunk3DS* b;
    Chunk3DS* c;
    Chunk3DS* d;
    Chunk3DS* e;
};

TEST(ChunkTreeTest, SearchesGoDepthFirstAndSiblingSearchesAlongTheChain)
{
    SmallTree tree;
    EXPECT_EQ(findChunkInTree(&tree.top, ChunkTag::M3dmagic), &tree.top);
    // Two chunks have this tag. Depth first, c inside the first branch comes before d, although d
    // is closer to the top.
    EXPECT_EQ(findChunkInTree(&tree.top, ChunkTag::MatName), tree.c);
    EXPECT_EQ(findChunkInTree(&tree.top, ChunkTag::Kfdata), tree.e);
    // A subtree's search never leaves it for the chunk's siblings.
    EXPECT_EQ(findChunkInTree(tree.a, ChunkTag::Kfdata), nullptr);
    EXPECT_EQ(findChunkInTree(nullptr, ChunkTag::Kfdata), nullptr);

    // A sibling search starts with the given chunk itself.
    EXPECT_EQ(findSiblingChunk(tree.a, ChunkTag::Mdata), tree.a);
    EXPECT_EQ(findSiblingChunk(tree.a, ChunkTag::MatName), tree.d);
    // From e the search only goes forward, so d, which lies before it, is not found.
    EXPECT_EQ(findSiblingChunk(tree.d->sibling(), ChunkTag::MatName), nullptr);
    EXPECT_EQ(findChildChunk(tree.top, ChunkTag::Kfdata), tree.e);

    std::vector<std::pair<ChunkTag, int>> visited;
    // Depth counts from 0 at the chunk the walk starts from, and a parent is visited before its
    // children.
    visitChunkTree(tree.top, [&](Chunk3DS& chunk, int depth) { visited.emplace_back(chunk.tag, depth); });
    EXPECT_EQ(visited, (std::vector<std::pair<ChunkTag, int>> { { ChunkTag::M3dmagic, 0 }, { ChunkTag::Mdata, 1 },
                           { ChunkTag::MatEntry, 2 }, { ChunkTag::MatName, 3 }, { ChunkTag::MatName, 1 }, { ChunkTag::Kfdata, 1 } }));
}

TEST(ChunkTreeTest, RankedInsertPutsAChunkBeforeTheFirstOfLowerRank)
{
    struct Case {
        std::vector<ChunkTag> children;
        ChunkTag inserted;
        std::vector<ChunkTag> result;
    };
    // In the second row KFDATA goes before both children. In the third, PARENT_NAME finds no child
    // of lower rank and goes to the end.
    const Case cases[] = {
        { {}, ChunkTag::Kfdata, { ChunkTag::Kfdata } },
        { { ChunkTag::M3dVersion, ChunkTag::Mdata }, ChunkTag::Kfdata, { ChunkTag::Kfdata, ChunkTag::M3dVersion, ChunkTag::Mdata } },
        { { ChunkTag::M3dVersion, ChunkTag::Mdata }, ChunkTag::ParentName, { ChunkTag::M3dVersion, ChunkTag::Mdata, ChunkTag::ParentName } },
        // Equal ranks keep the order of insertion; LIGHT_NODE_TAG has no rank of its own.
        { { ChunkTag::ObjectNodeTag, ChunkTag::AmbientNodeTag }, ChunkTag::CameraNodeTag,
            { ChunkTag::ObjectNodeTag, ChunkTag::AmbientNodeTag, ChunkTag::CameraNodeTag } },
        { { ChunkTag::Kfseg, ChunkTag::LightNodeTag }, ChunkTag::Kfcurtime, { ChunkTag::Kfcurtime, ChunkTag::Kfseg, ChunkTag::LightNodeTag } },
        { { ChunkTag::NCamera, ChunkTag::Smagic }, ChunkTag::NullChunk, { ChunkTag::NCamera, ChunkTag::Smagic, ChunkTag::NullChunk } },
        { { ChunkTag::LightNodeTag, ChunkTag::Mdata }, ChunkTag::MeshVersion, { ChunkTag::MeshVersion, ChunkTag::LightNodeTag, ChunkTag::Mdata } },
    };
    // The starting children are appended in the order written, ranked or not; only the last chunk
    // goes through the ranked insert.
    for (const Case& c : cases) {
        Chunk3DS parent(ChunkTag::M3dmagic);
        for (ChunkTag tag : c.children)
            appendChildChunk(parent, newChunk(tag));
        insertChildChunkRanked(parent, newChunk(c.inserted));
        EXPECT_EQ(childTags(parent), c.result) << chunkTagName(c.inserted);
    }

    Chunk3DS parent(ChunkTag::M3dmagic);
    Chunk3DS& added = addNewChildChunk(ChunkTag::Kfdata, parent);
    EXPECT_EQ(parent.firstChild(), &added);
    EXPECT_EQ(added.size, 0u);
    EXPECT_EQ(added.data, nullptr);
}

TEST(ChunkTreeTest, CloningMovesDataButCopiesParentNames)
{
    SmallTree tree;
    tree.top.size = 100;
    tree.c->position = 40;
    tree.c->data = std::make_unique<ChunkData>(std::string("Латунь"));
    // The ranked insert puts the parent name after the MAT_NAME already there, an order the copy
    // has to keep.
    Chunk3DS& parentName = addNewChildChunk(ChunkTag::ParentName, *tree.b);
    parentName.data = std::make_unique<ChunkData>(std::string("Двигатель"));

    std::unique_ptr<Chunk3DS> copy = cloneChunkTree(tree.a);
    ASSERT_NE(copy, nullptr);
    // The copy stands alone, although its source has both a parent and a sibling.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->sibling(), nullptr);
    const Chunk3DS& entry = *copy->firstChild();
    EXPECT_EQ(childTags(entry), (std::vector { ChunkTag::MatName, ChunkTag::ParentName }));
    EXPECT_EQ(entry.firstChild()->position, 40u);
    EXPECT_EQ(*entry.firstChild()->dataAs<std::string>(), "Латунь");
    // The decoded name has moved into the copy and the source chunk is left without it, so code
    // that still needs the value must take it from the copy. The parent name below is held by
    // both.
    EXPECT_EQ(tree.c->data, nullptr);
    EXPECT_EQ(*entry.firstChild()->sibling()->dataAs<std::string>(), "Двигатель");
    EXPECT_EQ(*parentName.dataAs<std::string>(), "Двигатель");

    EXPECT_EQ(cloneChunkTree(&tree.top)->size, 100u);
    try {
        // Unlike findChunkInTree, which answers null for a null start, cloning null throws.
        cloneChunkTree(nullptr);
        FAIL() << "a null chunk was cloned";
    } catch (const Error3DS& error) {
        EXPECT_EQ(error.what(), messages3ds::InvalidArgument);
    }
}

TEST(ChunkTreeTest, FreeingEmptiesTheReference)
{
    std::unique_ptr<Chunk3DS> chain = newChunk(ChunkTag::Mdata);
    appendChildChunk(*chain, newChunk(ChunkTag::NamedObject));
    chain->firstChild()->data = std::make_unique<ChunkData>(std::string("Опора"));
    SmallTree tree;
    appendChildChunk(*chain, cloneChunkTree(&tree.top));
    freeChunkChain(chain);
    EXPECT_EQ(chain, nullptr);
    // The first call left the pointer null, and a second call on null must do nothing.
    freeChunkChain(chain);

    Chunk3DS chunk(ChunkTag::ColorF);
    chunk.data = std::make_unique<ChunkData>(Color3DS { 1, 2, 3 });
    freeChunkData(chunk);
    EXPECT_EQ(chunk.data, nullptr);
    freeChunkData(chunk);
}

TEST(ChunkTreeTest, WideTreesAreBuiltAndFreedInLinearTime)
{
    // Appending through one appender keeps the chain's end; a hundred thousand siblings are
    // built, searched and freed at once.
    Chunk3DS parent(ChunkTag::Kfdata);
    ChunkAppender children(parent);
    // Even steps add NODE_ID, so that is the first child's tag. KFSEG goes in last, which makes
    // the search pass all the others.
    for (int i = 0; i < 100000; ++i)
        children.append(newChunk(i % 2 ? ChunkTag::ObjectNodeTag : ChunkTag::NodeId));
    children.append(newChunk(ChunkTag::Kfseg));
    EXPECT_EQ(findChunkInTree(&parent, ChunkTag::Kfseg)->parent(), &parent);
    // The copy is a temporary freed at the end of this statement, and the original goes at the end
    // of the test. Freeing that recursed along the siblings would go a hundred thousand calls
    // deep.
    EXPECT_EQ(cloneChunkTree(&parent)->firstChild()->tag, ChunkTag::NodeId);
}

} // namespace
} // namespace engine
