/*
 * Builds the text dump as a list of lines, walking the chunk tree so that a chunk's header line
 * comes before its data lines. Indents are derived from the depth, and the data lines come from
 * dumpChunkData.
 */
#include "engine/formats3ds/reader/ChunkDump.h"

#include "toolkit/base/Format.h"
#include "toolkit/base/StringList.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int MaxIndent = 12;

} // namespace

std::string dumpIndent(int count)
{
    return std::string(static_cast<std::size_t>(std::clamp(count, 0, MaxIndent)), '\t');
}

void dumpChunkHeaderLine(tk::StringList& strings, const Chunk3DS& chunk, int depth)
{
    // %3:x names argument 3, so the size is passed once and printed in decimal and in hex.
    strings.add(tk::format(tk::invariantFormatSettings(), "%sChunk %s ($%x), Length is %d ($%3:x)",
        { dumpIndent(depth), chunkTagName(chunk.tag), static_cast<int>(chunk.tag), chunk.size }));
}

void dumpKeyHeaderLine(tk::StringList& strings, const KeyHeader3DS& key, int depth)
{
    struct Parameter {
        const char* pattern;
        float value;
    };
    // The table order is the bit order of rFlags, so bit n selects row n: rFlags of 5 adds Tens
    // and Bias and skips the rest.
    const Parameter parameters[] = {
        { ", Tens %.2f", key.tension },
        { ", Cont %.2f", key.continuity },
        { ", Bias %.2f", key.bias },
        { ", Ease to %.2f", key.easeTo },
        { ", Ease from %.2f", key.easeFrom },
    };
    std::string line = tk::format("%sFrame %d", { dumpIndent(depth), key.time });
    for (unsigned bit = 0; bit < 5; ++bit) {
        if (key.rFlags & (1u << bit))
            line += tk::format(tk::invariantFormatSettings(), parameters[bit].pattern, { parameters[bit].value });
    }
    strings.add(line);
}

void dumpChunkTree(File3DS& file, tk::StringList& strings, Chunk3DS& chunk, DumpLevel3DS level, int depth)
{
    visitChunkTree(chunk, [&](Chunk3DS& node, int below) {
        dumpChunkHeaderLine(strings, node, depth + below);
        if (level != DumpLevel3DS::Terse)
            dumpChunkData(file, strings, node, level, depth + below);
    });
}

} // namespace engine
