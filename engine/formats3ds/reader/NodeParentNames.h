#pragma once
// The parent names of key-framer nodes, which a load gives every node whose parent it can
// find.

namespace engine {

class File3DS;

// Lists the object, camera, target, light, light-target and spot-light nodes that are
// children of the KFDATA section, in file order, each with its node id (from its NODE_ID;
// when any node lacks one, all are numbered 0, 1, 2, ... in that order), name, instance name
// and parent index (from its NODE_HDR). Each node with a NODE_HDR whose parent index names a
// listed node gets that node's name (with "." and its instance name when it has one) as the
// data of a PARENT_NAME chunk below its NODE_HDR, one inserted by rank when there is none.
// Nodes without a NODE_HDR take part with id 0, no name and parent 0, and get no parent name.
void assignParentNames(File3DS& file);

} // namespace engine
