/*
 * Builds, searches, copies and frees chunk trees with loops in place of recursion. Searching,
 * visiting and copying share one pre-order step, which climbs by parent links, so each insertion
 * must set the child's parent. Ownership runs the other way, through the first-child and sibling
 * links, and freeing works by rearranging those.
 */
#include "engine/formats3ds/reader/Chunk3DS.h"

#include "engine/formats3ds/reader/Error3DS.h"

#include <new>
#include <vector>

namespace engine {

namespace {

// The chunk after `node` in a pre-order walk of `top`'s subtree, null at its end; `depth`
// follows the walk.
Chunk3DS* nextInTree(Chunk3DS* node, const Chunk3DS& top, int& depth)
{
    if (node->firstChild()) {
        ++depth;
        return node->firstChild();
    }
    // Climbing stops at the first ancestor with a sibling, or at the top, whose own siblings stay
    // outside the walk. With top A, children B and D, and C below B, the step after C climbs to B,
    // lowers the depth from 2 to 1 and returns D.
    while (node != &top && !node->sibling()) {
        node = node->parent();
        --depth;
    }
    return node == &top ? nullptr : node->sibling();
}

} // namespace

Chunk3DS::~Chunk3DS()
{
    // Each step either frees a chunk that has no children, or turns the first child of the
    // chunk at hand into its parent's predecessor (a rotation), so no step recurses.
    for (std::unique_ptr<Chunk3DS>* root : { &m_children, &m_sibling }) {
        std::unique_ptr<Chunk3DS> current = std::move(*root);
        while (current) {
            // For A with children B and C, B is detached, C becomes A's first child and A becomes
            // B's sibling. B is then freed if it has no children, and A comes up again with C.
            if (current->m_children) {
                std::unique_ptr<Chunk3DS> child = std::move(current->m_children);
                current->m_children = std::move(child->m_sibling);
                child->m_sibling = std::move(current);
                current = std::move(child);
            } else {
                // Both links of the old chunk are empty when it is deleted, so its own destructor
                // has nothing to walk.
                std::unique_ptr<Chunk3DS> next = std::move(current->m_sibling);
                current = std::move(next);
            }
        }
    }
}

// The end is the empty link the next child goes into: the parent's first-child link, or the last
// child's sibling link. Nothing else may add to that end while the appender is in use, since
// appending would free what the link holds.
ChunkAppender::ChunkAppender(Chunk3DS& parent) : m_parent(&parent), m_end(&parent.m_children)
{
    while (*m_end)
        m_end = &(*m_end)->m_sibling;
}

Chunk3DS& ChunkAppender::append(std::unique_ptr<Chunk3DS> child)
{
    child->m_parent = m_parent;
    *m_end = std::move(child);
    Chunk3DS& appended = **m_end;
    m_end = &appended.m_sibling;
    return appended;
}

std::unique_ptr<Chunk3DS> newChunk(ChunkTag tag)
{
    try {
        return std::make_unique<Chunk3DS>(tag);
    } catch (const std::bad_alloc&) {
        raiseError3DS(messages3ds::NotEnoughMemory);
    }
}

Chunk3DS* findChunkInTree(Chunk3DS* top, ChunkTag tag)
{
    int depth = 0;
    for (Chunk3DS* node = top; node; node = nextInTree(node, *top, depth)) {
        if (node->tag == tag)
            return node;
    }
    return nullptr;
}

Chunk3DS* findSiblingChunk(Chunk3DS* chunk, ChunkTag tag)
{
    while (chunk && chunk->tag != tag)
        chunk = chunk->sibling();
    return chunk;
}

Chunk3DS* findChildChunk(const Chunk3DS& parent, ChunkTag tag)
{
    return findSiblingChunk(parent.firstChild(), tag);
}

void appendChildChunk(Chunk3DS& parent, std::unique_ptr<Chunk3DS> child)
{
    ChunkAppender(parent).append(std::move(child));
}

void insertChildChunkRanked(Chunk3DS& parent, std::unique_ptr<Chunk3DS> child)
{
    const int rank = chunkTagRank(child->tag);
    std::unique_ptr<Chunk3DS>* slot = &parent.m_children;
    // Equal ranks are passed over, so a child of rank 3 put among ranks 5, 3, 1 lands after the 3
    // already there.
    while (*slot && chunkTagRank((*slot)->tag) >= rank)
        slot = &(*slot)->m_sibling;
    child->m_parent = &parent;
    child->m_sibling = std::move(*slot);
    *slot = std::move(child);
}

Chunk3DS& addNewChildChunk(ChunkTag tag, Chunk3DS& parent)
{
    std::unique_ptr<Chunk3DS> child = newChunk(tag);
    Chunk3DS& added = *child;
    insertChildChunkRanked(parent, std::move(child));
    return added;
}

std::unique_ptr<Chunk3DS> cloneChunkTree(Chunk3DS* chunk)
{
    if (!chunk)
        raiseError3DS(messages3ds::InvalidArgument);
    std::unique_ptr<Chunk3DS> root;
    // The appenders of the copies along the path from the root to the chunk being copied.
    std::vector<ChunkAppender> path;
    visitChunkTree(*chunk, [&](Chunk3DS& original, int depth) {
        std::unique_ptr<Chunk3DS> copy = newChunk(original.tag);
        copy->size = original.size;
        copy->position = original.position;
        copy->lengthInFile = original.lengthInFile;
        if (original.tag == ChunkTag::ParentName && original.data)
            copy->data = std::make_unique<ChunkData>(*original.data);
        else
            copy->data = std::move(original.data);
        // A chunk at depth d needs d appenders left, the last being its parent's. After a copy at
        // depth 2 the path holds three; a chunk at depth 1 cuts it to the root's and is appended
        // there.
        while (static_cast<int>(path.size()) > depth)
            path.pop_back();
        Chunk3DS& placed = path.empty() ? *(root = std::move(copy)) : path.back().append(std::move(copy));
        path.emplace_back(placed);
    });
    return root;
}

void freeChunkData(Chunk3DS& chunk)
{
    chunk.data.reset();
}

void freeChunkChain(std::unique_ptr<Chunk3DS>& chunk)
{
    chunk.reset();
}

void visitChunkTree(Chunk3DS& top, const std::function<void(Chunk3DS&, int depth)>& visitor)
{
    int depth = 0;
    for (Chunk3DS* node = &top; node; node = nextInTree(node, top, depth))
        visitor(*node, depth);
}

} // namespace engine
