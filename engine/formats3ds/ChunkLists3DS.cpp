/*
 * Answers lookups of materials and key framer nodes in a 3DS chunk tree from lists cached in the
 * file's database, and keeps a like list of named objects. A list is rebuilt only while its dirty
 * flag is set, so code that changes the tree must set that flag. Nodes have a second cache per
 * tag, filled on demand and emptied when the node list is dirty. Entries point at chunks in the
 * tree rather than copying them. The last functions check the database kind and turn stored
 * colours and percentages into floats.
 */
#include "engine/formats3ds/ChunkLists3DS.h"

#include "engine/formats3ds/Error3DS.h"
#include "engine/formats3ds/File3DS.h"
#include "toolkit/base/StringList.h"

#include <string>

namespace engine {

namespace {

// The text a string chunk holds, decoded (and left decoded); empty for none.
std::string textOf(File3DS& file, Chunk3DS* chunk)
{
    const std::string* text = chunk ? file.readChunkDataAs<std::string>(*chunk) : nullptr;
    return text ? *text : std::string();
}

// The chunks with the tag in a section: the first found depth first, then its following
// siblings with that tag.
template <class Visit>
void forEachInSection(Chunk3DS* section, ChunkTag tag, Visit visit)
{
    if (!section)
        return;
    // The next sibling is looked up after the visit, so visit may free the chunk's data but must
    // not unlink or delete the chunk itself.
    for (Chunk3DS* chunk = findChunkInTree(section, tag); chunk; chunk = findSiblingChunk(chunk->sibling(), tag))
        visit(*chunk);
}

// The node's name from its NODE_HDR child, the data freed again; false without one.
bool readNodeName(File3DS& file, Chunk3DS& node, std::string& name)
{
    Chunk3DS* header = findChildChunk(node, ChunkTag::NodeHdr);
    if (!header)
        return false;
    const auto* record = file.readChunkDataAs<NodeHdr3DS>(*header);
    name = record ? record->objName : std::string();
    // The name has been copied out by now; record points into the data freed here and must not be
    // used afterwards.
    freeChunkData(*header);
    return true;
}

// Builds the list anew when it is flagged dirty, and clears the flag.
template <class Build>
void rebuildWhenDirty(std::optional<ChunkList3DS>& list, bool& dirty, Build build)
{
    if (!dirty)
        return;
    // The old list goes first and the flag is cleared last: if build throws, the list is absent
    // and still dirty, so the next call builds it again.
    list.reset();
    ChunkList3DS built;
    build(built);
    list = std::move(built);
    dirty = false;
}

// The nodes of the tag, indexed from the node list (rebuilt when dirty) the first time.
NodesOfTag3DS& nodesOfTag(File3DS& file, ChunkTag tag)
{
    // This comes first because a dirty node list empties nodesByTag, which would destroy an entry
    // fetched earlier.
    refreshNodeTagList(file);
    Database3DS& database = file.database();
    const auto [nodes, made] = database.nodesByTag.try_emplace(tag);
    if (made && database.nodeList) {
        for (const ChunkListEntry3DS& entry : *database.nodeList) {
            if (entry.chunk && entry.chunk->tag == tag)
                nodes->second.listed.push_back(entry);
        }
    }
    return nodes->second;
}

} // namespace

void refreshMaterialEntryList(File3DS& file)
{
    Database3DS& database = file.database();
    rebuildWhenDirty(database.matList, database.matListDirty, [&](ChunkList3DS& list) {
        Chunk3DS* section = findChunkInTree(file.topChunk(), ChunkTag::Mdata);
        if (!section)
            section = findChunkInTree(file.topChunk(), ChunkTag::Mlibmagic);
        forEachInSection(section, ChunkTag::MatEntry, [&](Chunk3DS& entry) {
            list.push_back({ textOf(file, findChunkInTree(&entry, ChunkTag::MatName)), &entry });
        });
    });
}

void refreshNamedObjectList(File3DS& file)
{
    Database3DS& database = file.database();
    // The flag is tested before the rebuild, which clears it; tested afterwards, the stale
    // objectsByKind would be kept.
    if (database.objListDirty)
        database.objectsByKind.reset();
    rebuildWhenDirty(database.objList, database.objListDirty, [&](ChunkList3DS& list) {
        forEachInSection(findChunkInTree(file.topChunk(), ChunkTag::Mdata), ChunkTag::NamedObject,
            [&](Chunk3DS& object) { list.push_back({ textOf(file, &object), &object }); });
    });
}

void refreshNodeTagList(File3DS& file)
{
    Database3DS& database = file.database();
    if (database.nodeListDirty)
        database.nodesByTag.clear();
    rebuildWhenDirty(database.nodeList, database.nodeListDirty, [&](ChunkList3DS& list) {
        Chunk3DS* keyFramer = findChunkInTree(file.topChunk(), ChunkTag::Kfdata);
        for (Chunk3DS* node = keyFramer ? keyFramer->firstChild() : nullptr; node; node = node->sibling()) {
            if (!isNodeTag(node->tag))
                continue;
            // The entry is added before the name is read, so a node without a header keeps a place
            // in the list with an empty name and a null chunk; nodesOfTag leaves such entries out.
            ChunkListEntry3DS& entry = list.emplace_back();
            if (!readNodeName(file, *node, entry.name))
                continue;
            entry.chunk = node;
            if (Chunk3DS* instance = findChildChunk(*node, ChunkTag::InstanceName);
                instance && node->tag == ChunkTag::ObjectNodeTag) {
                // An object node "box" with the instance name "left" is listed as "box.left".
                // textOf returns a copy, so the chunk's data can be freed next.
                entry.name += "." + textOf(file, instance);
                freeChunkData(*instance);
            }
        }
    });
}

int materialEntryCount(File3DS& file)
{
    refreshMaterialEntryList(file);
    const auto& list = file.database().matList;
    return list ? static_cast<int>(list->size()) : 0;
}

Chunk3DS* findMaterialEntryByIndex(File3DS& file, int index)
{
    const Chunk3DS* top = file.topChunk();
    if (!top)
        raiseError3DS(messages3ds::DatabaseNotCreated);
    if (top->tag != ChunkTag::Mlibmagic && top->tag != ChunkTag::M3dmagic && top->tag != ChunkTag::Cmagic)
        raiseError3DS(messages3ds::WrongDatabaseKind);
    // Counting also refreshes the list, so the access below sees a current one; an absent list
    // counts as 0, which makes every index give null.
    if (index < 0 || index >= materialEntryCount(file))
        return nullptr;
    return (*file.database().matList)[static_cast<std::size_t>(index)].chunk;
}

int countNodesOfTag(File3DS& file, ChunkTag tag)
{
    return static_cast<int>(nodesOfTag(file, tag).listed.size());
}

void listNodeNamesOfTag(File3DS& file, ChunkTag tag, tk::StringList& names)
{
    names.clear();
    for (const ChunkListEntry3DS& entry : nodesOfTag(file, tag).listed)
        names.add(entry.name);
}

Chunk3DS* findNodeByNameAndTag(File3DS& file, std::string_view name, ChunkTag tag)
{
    NodesOfTag3DS& nodes = nodesOfTag(file, tag);
    if (!nodes.byName) {
        // Built on the first search for this tag and kept until the node list is dirty. The keys
        // are the bare header names, without the instance part that the listed names carry: the
        // node listed as "box.left" is found here as "box".
        auto& byName = nodes.byName.emplace();
        std::string nodeName;
        forEachInSection(findChunkInTree(file.topChunk(), ChunkTag::Kfdata), tag, [&](Chunk3DS& node) {
            if (readNodeName(file, node, nodeName))
                byName.emplace(nodeName, &node);
        });
    }
    const auto found = nodes.byName->find(std::string(name));
    return found == nodes.byName->end() ? nullptr : found->second;
}

// The result points into the cached list, so it must not be kept past a change that makes the node
// list dirty.
const ChunkListEntry3DS* findNodeEntryByIndexAndTag(File3DS& file, int index, ChunkTag tag)
{
    const ChunkList3DS& listed = nodesOfTag(file, tag).listed;
    return index >= 0 && static_cast<std::size_t>(index) < listed.size() ? &listed[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

Chunk3DS* findNodeByIndexAndTag(File3DS& file, int index, ChunkTag tag)
{
    const ChunkListEntry3DS* entry = findNodeEntryByIndexAndTag(file, index, tag);
    return entry ? entry->chunk : nullptr;
}

void checkSceneDatabase(File3DS& file)
{
    const Chunk3DS* top = file.topChunk();
    if (!top)
        file.raiseError(messages3ds::DatabaseNotCreated);
    // A material library is refused here, though findMaterialEntryByIndex accepts one.
    if (top->tag != ChunkTag::M3dmagic && top->tag != ChunkTag::Cmagic)
        file.raiseError(messages3ds::WrongDatabaseKind);
}

Color3DS colorFromBytes(const ByteColor3DS& color)
{
    // A byte of 255 becomes 1.0 and 51 becomes 0.2.
    return { color.red / 255.0f, color.green / 255.0f, color.blue / 255.0f };
}

float readPercentage(File3DS& file, Chunk3DS& chunk)
{
    // The integer form is tried first and scaled, so 50 gives 0.5; the float form is returned as
    // stored, without dividing by 100.
    std::int16_t percent = 0;
    if (takeRecord(file, findChunkInTree(&chunk, ChunkTag::IntPercentage), percent))
        return percent / 100.0f;
    float fraction = 0;
    takeRecord(file, findChunkInTree(&chunk, ChunkTag::FloatPercentage), fraction);
    return fraction;
}

} // namespace engine
