#pragma once
// One chunk of a 3DS chunk tree, and the operations on trees of them.
//
// A chunk owns its decoded data, its first child and, through the chain of siblings that
// starts there, all its children; so a chunk owns the chain of siblings that follow it.
// Every operation on trees (freeing, copying, searching, visiting) works without recursion,
// so that a tree as deep as a file can make it needs no more stack than a flat one.

#include "engine/formats3ds/reader/ChunkTag.h"
#include "engine/formats3ds/reader/Records3DS.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// The bytes of a chunk's header: its tag (2) and its stored length (4).
inline constexpr std::int64_t ChunkHeaderSize = 6;

class Chunk3DS {
public:
    Chunk3DS() = default;
    explicit Chunk3DS(ChunkTag tag) : tag(tag) {}
    Chunk3DS(const Chunk3DS&) = delete;
    Chunk3DS& operator=(const Chunk3DS&) = delete;
    // Frees the chunk's children and the siblings that follow it.
    ~Chunk3DS();

    ChunkTag tag { ChunkTag::NullChunk };
    // The length stored in the chunk's header: header, own data and children.
    std::uint32_t size { 0 };
    // The file position of the chunk's header.
    std::uint32_t position { 0 };
    // The length the chunk has in its file: the stored length, cut short where it would reach
    // beyond its parent's end. The chunk's data is read within it. 0 for a chunk that was not
    // read from a file, whose stored length then counts.
    std::uint32_t lengthInFile { 0 };
    // Empty until decoded (File3DS::readChunkData) or given.
    std::unique_ptr<ChunkData> data;

    Chunk3DS* sibling() const { return m_sibling.get(); }
    Chunk3DS* firstChild() const { return m_children.get(); }
    Chunk3DS* parent() const { return m_parent; }

    // The decoded record when the chunk holds one of that type, else null.
    template <class Record>
    Record* dataAs() const
    {
        return data ? std::get_if<Record>(data.get()) : nullptr;
    }

private:
    friend void appendChildChunk(Chunk3DS& parent, std::unique_ptr<Chunk3DS> child);
    friend void insertChildChunkRanked(Chunk3DS& parent, std::unique_ptr<Chunk3DS> child);
    friend class ChunkAppender;

    std::unique_ptr<Chunk3DS> m_sibling;
    std::unique_ptr<Chunk3DS> m_children;
    Chunk3DS* m_parent { nullptr };
};

// Appends children to one parent in constant time each, keeping the chain's end at hand.
class ChunkAppender {
public:
    explicit ChunkAppender(Chunk3DS& parent);
    Chunk3DS& append(std::unique_ptr<Chunk3DS> child);

private:
    Chunk3DS* m_parent;
    std::unique_ptr<Chunk3DS>* m_end;
};

// A new chunk with every field zero or empty; a failed allocation raises Error3DS.
std::unique_ptr<Chunk3DS> newChunk(ChunkTag tag = ChunkTag::NullChunk);

// The chunk itself or its first descendant with the tag, depth first in pre-order; null when
// none. The chunk's siblings are not searched.
Chunk3DS* findChunkInTree(Chunk3DS* top, ChunkTag tag);
// The first chunk with the tag along the sibling chain, starting with the chunk itself.
Chunk3DS* findSiblingChunk(Chunk3DS* chunk, ChunkTag tag);
// The first direct child with the tag; null when none.
Chunk3DS* findChildChunk(const Chunk3DS& parent, ChunkTag tag);

// Makes the child the parent's last child. The child must be a chunk of its own (no
// parent, no siblings).
void appendChildChunk(Chunk3DS& parent, std::unique_ptr<Chunk3DS> child);
// Puts the child before the first child of lower rank (chunkTagRank), or last.
void insertChildChunkRanked(Chunk3DS& parent, std::unique_ptr<Chunk3DS> child);
// A new chunk with the tag, inserted by rank.
Chunk3DS& addNewChildChunk(ChunkTag tag, Chunk3DS& parent);

// Copies the chunk and its descendants (not its siblings): tags, lengths and positions, in
// order. Decoded data moves to the copy, except a PARENT_NAME's, which the reader made and
// no file can give again: that is copied, so both trees keep it. A null chunk raises Error3DS
// with the invalid-argument message.
std::unique_ptr<Chunk3DS> cloneChunkTree(Chunk3DS* chunk);

void freeChunkData(Chunk3DS& chunk);
// Frees the chunk, its following siblings and all their descendants, and empties the
// reference.
void freeChunkChain(std::unique_ptr<Chunk3DS>& chunk);

// Calls the visitor for the chunk and each of its descendants in pre-order, with its depth
// below the chunk (0 for the chunk itself).
void visitChunkTree(Chunk3DS& top, const std::function<void(Chunk3DS&, int depth)>& visitor);

} // namespace engine
