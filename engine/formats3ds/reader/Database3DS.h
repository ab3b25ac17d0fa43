#pragma once
// The chunk database a 3DS reader holds: the tree of one file, and three lists that index
// it (materials, named objects, key-framer nodes), each rebuilt when flagged dirty.

#include "engine/formats3ds/reader/Chunk3DS.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ChunkListEntry3DS {
    // UTF-8.
    std::string name;
    // A chunk of the tree (not owned); null for an entry that indexes nothing.
    Chunk3DS* chunk { nullptr };
};

using ChunkList3DS = std::vector<ChunkListEntry3DS>;

struct Database3DS {
    std::unique_ptr<Chunk3DS> topChunk;
    bool objListDirty { true };
    bool matListDirty { true };
    bool nodeListDirty { true };
    std::optional<ChunkList3DS> objList;
    std::optional<ChunkList3DS> matList;
    std::optional<ChunkList3DS> nodeList;

    // Frees the tree and the lists and flags all three lists dirty.
    void clear()
    {
        objList.reset();
        matList.reset();
        nodeList.reset();
        topChunk.reset();
        objListDirty = matListDirty = nodeListDirty = true;
    }
};

} // namespace engine
