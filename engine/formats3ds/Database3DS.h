#pragma once
// The chunk database a 3DS reader holds: the tree of one file, and three lists that index
// it (materials, named objects, key-framer nodes), each rebuilt when flagged dirty.

#include "engine/formats3ds/Chunk3DS.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct ChunkListEntry3DS {
    // UTF-8.
    std::string name;
    // A chunk of the tree (not owned); null for an entry that indexes nothing.
    Chunk3DS* chunk { nullptr };
};

using ChunkList3DS = std::vector<ChunkListEntry3DS>;

// The named objects of each kind: meshes, omni lights, spot lights and cameras, each in the
// named-object list's order.
using ObjectsByKind3DS = std::array<std::vector<Chunk3DS*>, 4>;

// The key-framer nodes of one tag: the node list's entries of that tag in its order, and the
// first node of each name among the nodes of that tag below KFDATA.
struct NodesOfTag3DS {
    ChunkList3DS listed;
    std::optional<std::unordered_map<std::string, Chunk3DS*>> byName;
};

struct Database3DS {
    std::unique_ptr<Chunk3DS> topChunk;
    bool objListDirty { true };
    bool matListDirty { true };
    bool nodeListDirty { true };
    std::optional<ChunkList3DS> objList;
    std::optional<ChunkList3DS> matList;
    std::optional<ChunkList3DS> nodeList;
    // Indexes made from the object and node lists when first needed, so that finding each of
    // many objects does not walk them all again; dropped whenever their list is rebuilt.
    std::optional<ObjectsByKind3DS> objectsByKind;
    std::unordered_map<ChunkTag, NodesOfTag3DS> nodesByTag;

    // Frees the tree, the lists and their indexes and flags all three lists dirty.
    void clear()
    {
        objList.reset();
        matList.reset();
        nodeList.reset();
        objectsByKind.reset();
        nodesByTag.clear();
        topChunk.reset();
        objListDirty = matListDirty = nodeListDirty = true;
    }
};

} // namespace engine
