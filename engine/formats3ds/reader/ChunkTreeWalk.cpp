/*
 * Builds the chunk tree in one forward pass, with a stack of open chunks instead of recursion, so
 * deep nesting does not use up the call stack. Each round reads one header at the input's
 * position, appends the chunk to the innermost open parent, skips its own data and opens it in
 * turn. A parent is closed once no further header fits before its end.
 */
#include "engine/formats3ds/reader/ChunkTreeWalk.h"

#include "engine/formats3ds/reader/ChunkInput.h"
#include "engine/formats3ds/reader/ChunkLayout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

bool isXdataValueTag(ChunkTag tag)
{
    return tag >= ChunkTag::XdataAppname && tag <= ChunkTag::XdataRfu1;
}

// Moves the input from the end of the chunk's header over the chunk's own data, to where its
// children begin, never beyond `end`.
void skipOwnData(ChunkInput& input, const Chunk3DS& chunk, std::int64_t end)
{
    // Clamping to the end keeps a chunk too short for its layout from moving the input into its
    // next sibling.
    const auto skip = [&](std::int64_t bytes) { input.seek(std::min(input.position() + bytes, end)); };
    const ChildOffset offset = childOffsetOf(chunk.tag);
    switch (offset.kind) {
    case ChildOffsetKind::Fixed:
        return skip(offset.bytes);
    case ChildOffsetKind::AfterString:
        input.readBytesToZero(end);
        return;
    case ChildOffsetKind::AfterNodeHeader:
        input.readBytesToZero(end);
        return skip(6);
    case ChildOffsetKind::AfterKeyFramerHeader:
        skip(2);
        input.readBytesToZero(end);
        return skip(4);
    case ChildOffsetKind::AfterFaces:
        // Without room for the count there can be no children, so the rest is passed over.
        if (input.position() + 2 > end)
            return input.seek(end);
        // The count is read before skip runs, so the skip starts after it.
        return skip(8 * std::int64_t { input.readWord() });
    case ChildOffsetKind::NoChildren:
        return input.seek(end);
    }
}

// A chunk whose children are being read.
struct OpenChunk {
    ChunkAppender children;
    std::int64_t end;
    // Set for an XDATA_ENTRY and passed down to all its descendants.
    bool xdata;
};

} // namespace

void walkChunkTree(ChunkInput& input, Chunk3DS& top, const File3DS::LoadProgress& progress)
{
    const std::int64_t topEnd = std::int64_t { top.position } + top.size;
    skipOwnData(input, top, topEnd);
    std::vector<OpenChunk> open { { ChunkAppender(top), topEnd, false } };
    while (!open.empty()) {
        const std::int64_t position = input.position();
        const std::int64_t parentEnd = open.back().end;
        const bool xdata = open.back().xdata;
        if (position + ChunkHeaderSize > parentEnd) {
            // Passes over leftover bytes so that the parent's next sibling is read from the right
            // place.
            input.seek(parentEnd);
            open.pop_back();
            continue;
        }
        std::unique_ptr<Chunk3DS> chunk = newChunk();
        chunk->position = static_cast<std::uint32_t>(position);
        // Tests the parent's flag, so an XDATA_ENTRY itself is still reported but the chunks below
        // it are not.
        if (progress && !xdata)
            progress(position, 0);
        chunk->tag = static_cast<ChunkTag>(input.readWord());
        chunk->size = input.readCardinal();
        // Whatever follows an entry's values ends it, padding and foreign headers included.
        if (xdata && !isXdataValueTag(chunk->tag)) {
            // The next round finds no room for a header and closes the entry.
            input.seek(parentEnd);
            continue;
        }
        // Comes after the tag test above, so a foreign header ends an entry whatever its length.
        if (chunk->size < ChunkHeaderSize)
            input.raiseInvalidStructure();
        const std::int64_t storedEnd = position + chunk->size;
        if (xdata && storedEnd > parentEnd)
            continue;
        const std::int64_t end = std::min(storedEnd, parentEnd);
        // A child at 80 claiming 50 bytes in a parent ending at 100 gets 20 here, while its size
        // stays 50.
        chunk->lengthInFile = static_cast<std::uint32_t>(end - position);
        Chunk3DS& child = open.back().children.append(std::move(chunk));
        skipOwnData(input, child, end);
        // Chunks without children are opened too; their input already stands at the end, so the
        // next round closes them.
        open.push_back({ ChunkAppender(child), end, xdata || child.tag == ChunkTag::XdataEntry });
    }
}

} // namespace engine
