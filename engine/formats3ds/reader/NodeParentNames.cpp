/*
 * Resolves the numeric parent links of key-framer nodes into names stored in the chunk tree. It
 * works in two passes: the first reads the nodes below KFDATA into entries, the second looks up
 * each entry's parent id and writes the parent's name below the child's header chunk. All entries
 * must be read before the lookup, since a parent may follow its child in the file and ids may be
 * renumbered once all are known.
 */
#include "engine/formats3ds/reader/NodeParentNames.h"

#include "engine/formats3ds/reader/File3DS.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr std::array<ChunkTag, 6> NamedNodeTags = {
    ChunkTag::TargetNodeTag, ChunkTag::ObjectNodeTag, ChunkTag::CameraNodeTag,
    ChunkTag::LightNodeTag, ChunkTag::LTargetNodeTag, ChunkTag::SpotlightNodeTag,
};

// What the second pass needs of a node, copied out of the chunks so that their data can be freed
// after reading. The header pointer refers to a chunk of the database's own tree, and the parent
// name is attached there.
struct NodeEntry {
    int id { 0 };
    std::string name;
    std::string instance;
    int parentId { 0 };
    // The node's NODE_HDR; null for a node without one.
    Chunk3DS* header { nullptr };
};

// The text of the first chunk with the tag in the node's subtree, its data freed again.
std::string takeText(File3DS& file, Chunk3DS& node, ChunkTag tag)
{
    Chunk3DS* chunk = findChunkInTree(&node, tag);
    if (!chunk)
        return {};
    // The text is copied before the chunk's data is freed, as the pointer refers to the decoded
    // data.
    const std::string* text = file.readChunkDataAs<std::string>(*chunk);
    std::string taken = text ? *text : std::string();
    freeChunkData(*chunk);
    return taken;
}

NodeEntry readNode(File3DS& file, Chunk3DS& node)
{
    NodeEntry entry;
    entry.header = findChunkInTree(&node, ChunkTag::NodeHdr);
    if (!entry.header)
        return entry;
    if (const auto* header = file.readChunkDataAs<NodeHdr3DS>(*entry.header)) {
        entry.name = header->objName;
        entry.parentId = header->parentIndex;
    }
    freeChunkData(*entry.header);
    // From here on -1 marks a node without a readable NODE_ID, which makes the caller renumber. A
    // node without a header has already returned with id 0 and does not trigger that.
    entry.id = -1;
    if (Chunk3DS* idChunk = findChunkInTree(&node, ChunkTag::NodeId)) {
        if (const auto* id = file.readChunkDataAs<std::int16_t>(*idChunk))
            entry.id = *id;
        freeChunkData(*idChunk);
    }
    if (node.tag == ChunkTag::ObjectNodeTag)
        entry.instance = takeText(file, node, ChunkTag::InstanceName);
    return entry;
}

void setParentName(Chunk3DS& header, const std::string& name)
{
    // An existing PARENT_NAME is reused and its data replaced, so a repeated run adds no second
    // chunk.
    Chunk3DS* chunk = findChunkInTree(&header, ChunkTag::ParentName);
    if (!chunk)
        chunk = &addNewChildChunk(ChunkTag::ParentName, header);
    chunk->data = std::make_unique<ChunkData>(name);
}

} // namespace

void assignParentNames(File3DS& file)
{
    Chunk3DS* keyFramer = findChunkInTree(file.topChunk(), ChunkTag::Kfdata);
    if (!keyFramer)
        return;
    std::vector<NodeEntry> nodes;
    for (Chunk3DS* node = keyFramer->firstChild(); node; node = node->sibling()) {
        if (std::find(NamedNodeTags.begin(), NamedNodeTags.end(), node->tag) != NamedNodeTags.end())
            nodes.push_back(readNode(file, *node));
    }
    if (std::any_of(nodes.begin(), nodes.end(), [](const NodeEntry& node) { return node.id == -1; })) {
        // One missing id discards the stored ones of all nodes: ids 5, missing, 7 become 0, 1, 2,
        // and parent indexes are then matched against these positions.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i].id = static_cast<int>(i);
    }
    // The first node of each id.
    std::unordered_map<int, const NodeEntry*> byId;
    // The map points into the vector, so nodes must not grow or be reordered from here on. With
    // duplicate ids emplace keeps the earlier entry.
    for (const NodeEntry& node : nodes)
        byId.emplace(node.id, &node);
    for (const NodeEntry& node : nodes) {
        if (!node.header || node.parentId == -1)
            continue;
        const auto found = byId.find(node.parentId);
        if (found == byId.end())
            continue;
        const NodeEntry& parent = *found->second;
        // A parent "Box" with instance "A" gives "Box.A"; without an instance it gives "Box".
        const std::string name = parent.instance.empty() ? parent.name : parent.name + "." + parent.instance;
        if (!name.empty())
            setParentName(*node.header, name);
    }
}

} // namespace engine

