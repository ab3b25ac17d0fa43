#pragma once
// A material library file of OBJ models: its lines trimmed, upper-cased, without comments and
// empty lines, split into material blocks that start at "NEWMTL name". A block is found by
// every reading of its name (the whole name, and the text before each " #", as the names after
// "usemtl" are read), whole names first: a name that a block has whole, or failing that as a
// shorter reading, finds the first such block. A value is the rest of the first line of a
// block that begins with its key and one blank.

#include "engine/core/math/Vector.h"
#include "engine/meshes/ObjMaterialNameReadings.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tk {
class Stream;
}

namespace engine {

class MtlFile {
public:
    // Reads the stream's lines (a UTF-8 signature is skipped) and prepares them.
    void loadFromStream(tk::Stream& stream);
    // Prepares the given lines: each is trimmed of blanks and control characters, its first
    // TAB becomes a blank and its ASCII letters upper case; empty lines and comments ("#" or
    // "$" first) are dropped.
    void setLines(const std::vector<std::string>& lines);
    // The prepared lines.
    const std::vector<std::string>& lines() const { return m_lines; }

    bool hasMaterial(std::string_view materialName) const;
    // Whether a block may have a name of that key (of the name with its letters upper-cased);
    // false only when none has.
    bool mayHaveMaterial(const MaterialNameKey& foldedKey) const { return m_blocks.contains(foldedKey); }
    // The value of the key in the material's block (both without regard to case); empty when
    // either is absent.
    std::string materialStringProperty(std::string_view materialName, std::string_view propertyName) const;
    // The same value with the letter case it has in the file, for file names on systems whose
    // file names are case-sensitive; upper-cased like the other values elsewhere.
    std::string materialFileNameProperty(std::string_view materialName, std::string_view propertyName) const;
    // The value as up to four numbers, separated by commas or blanks (either '.' or ','
    // separating decimals inside an item); `defaultValue` when the value is absent or empty.
    Vector4f materialVectorProperty(std::string_view materialName, std::string_view propertyName,
        const Vector4f& defaultValue) const;

private:
    // The text after "NEWMTL " on the line of that index.
    std::string_view blockName(std::size_t line) const;
    // The index of the NEWMTL line of the material's block; -1 when none.
    int blockLine(std::string_view materialName) const;
    // The index of the line holding the key's value; -1 when none.
    int propertyLine(std::string_view materialName, std::string_view propertyName) const;

    std::vector<std::string> m_lines;
    // The same lines with their letter case kept.
    std::vector<std::string> m_originalLines;
    // The first block of each reading of the (upper-cased) material names, by the reading's
    // key: the index of its NEWMTL line.
    std::unordered_map<MaterialNameKey, int, MaterialNameKeyHash> m_blocks;
};

} // namespace engine
