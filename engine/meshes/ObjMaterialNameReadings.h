#pragma once
// The names that the text after "usemtl" or "newmtl" may mean, the longest first: all of it,
// then the text before each " #" from the last to the first, each without the blanks and
// control characters around it. Modelling tools name materials "Material #1", and a comment
// may follow a name. All readings are found in one walk over the text, each with its key, so
// that looking up every reading of a line costs about its length however many " #" it holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// A name's length and a hash of its bytes, grown a byte at a time, so that every start of a
// text has its key on the way through it. Different names have equal keys only by a chance of
// some one in 2^61 a pair (the hash's base is drawn at random once per run, so that no file
// can be made to collide), and whoever finds a name by its key compares the name itself.
struct MaterialNameKey {
    std::size_t length { 0 };
    std::uint64_t hash { 0 };

    void extend(char c);
    bool operator==(const MaterialNameKey&) const = default;
};

struct MaterialNameKeyHash {
    std::size_t operator()(const MaterialNameKey& key) const { return static_cast<std::size_t>(key.hash ^ (key.length << 47)); }
};

// ASCII letters upper-cased, as material library files are read.
inline char foldedCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

MaterialNameKey materialNameKey(std::string_view name);
// The key of the name with its ASCII letters upper-cased.
MaterialNameKey foldedMaterialNameKey(std::string_view name);

struct ObjMaterialNameReading {
    std::string_view text;
    MaterialNameKey key;
    // The key of the text with its ASCII letters upper-cased.
    MaterialNameKey foldedKey;
};

// Calls visit(reading) with each reading of the written text, the shortest first and the whole
// text last.
template <class Visit>
void forEachObjMaterialNameReading(std::string_view written, Visit&& visit)
{
    const auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t start = 0;
    while (start < written.size() && trimmed(written[start]))
        ++start;
    ObjMaterialNameReading running { written.substr(start, 0), {}, {} };
    // The reading up to the last byte that is no blank or control character.
    ObjMaterialNameReading upToLast = running;
    for (std::size_t at = start; at < written.size(); ++at) {
        const char c = written[at];
        if (c == '#' && at > 0 && written[at - 1] == ' ')
            visit(static_cast<const ObjMaterialNameReading&>(upToLast));
        running.key.extend(c);
        running.foldedKey.extend(foldedCase(c));
        if (!trimmed(c)) {
            upToLast = running;
            upToLast.text = written.substr(start, at + 1 - start);
        }
    }
    visit(static_cast<const ObjMaterialNameReading&>(upToLast));
}

} // namespace engine
