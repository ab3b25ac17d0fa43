#pragma once
// Lookups in a 3DS database through its three indexing lists, and small readers shared by
// the extractions. Each list is rebuilt first when it is flagged dirty.

#include "engine/formats3ds/ChunkTag.h"
#include "engine/formats3ds/Database3DS.h"
#include "engine/formats3ds/Records3DS.h"

#include <string_view>

namespace tk {
class StringList;
}

namespace engine {

class Chunk3DS;
class File3DS;

// The MAT_ENTRY chunks of the editor section (MDATA), else of a material library, each
// named after the first MAT_NAME in it.
void refreshMaterialEntryList(File3DS& file);
// The NAMED_OBJECT chunks of the editor section, each named by its own string.
void refreshNamedObjectList(File3DS& file);
// The node chunks (AMBIENT_NODE_TAG to SPOTLIGHT_NODE_TAG) among the children of KFDATA,
// named after their NODE_HDR (with "." and the instance name for an object node that has
// one); a node without NODE_HDR gives an entry with no chunk and no name.
void refreshNodeTagList(File3DS& file);

int materialEntryCount(File3DS& file);
// Null for an index outside the list. A file without database raises Error3DS (database not
// created), one that is neither mesh, project nor material file Error3DS (wrong kind).
Chunk3DS* findMaterialEntryByIndex(File3DS& file, int index);

// The node lookups index the nodes of a tag the first time they are asked about it, so that
// looking up every node of a large file costs no more than the file.
int countNodesOfTag(File3DS& file, ChunkTag tag);
// Clears the list and adds the names of the nodes with the tag, in list order.
void listNodeNamesOfTag(File3DS& file, ChunkTag tag, tk::StringList& names);
// The first node with the tag whose NODE_HDR names it exactly (letter case included); null
// when none, or when there is no KFDATA.
Chunk3DS* findNodeByNameAndTag(File3DS& file, std::string_view name, ChunkTag tag);
// The index-th entry (from 0) among the list's nodes with the tag, with the name the list
// gives it; null when none.
const ChunkListEntry3DS* findNodeEntryByIndexAndTag(File3DS& file, int index, ChunkTag tag);
// The index-th node (from 0) among the list's nodes with the tag; null when none.
Chunk3DS* findNodeByIndexAndTag(File3DS& file, int index, ChunkTag tag);

// Raises Error3DS naming the file unless it holds the database of a mesh or project file:
// "database not created" without one, "wrong kind" for another kind.
void checkSceneDatabase(File3DS& file);

// A colour of three bytes (0 to 255) as three singles from 0 to 1.
Color3DS colorFromBytes(const ByteColor3DS& color);

// The percentage below the chunk: the first INT_PERCENTAGE's value / 100, else the first
// FLOAT_PERCENTAGE's value, else 0.
float readPercentage(File3DS& file, Chunk3DS& chunk);

} // namespace engine
