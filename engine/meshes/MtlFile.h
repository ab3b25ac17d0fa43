#pragma once
// A material library file of OBJ models: its lines trimmed, upper-cased, without comments and
// empty lines, split into material blocks that start at "NEWMTL name". A value is the rest of
// the first line of a block that begins with its key and one blank.

#include "engine/core/math/Vector.h"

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
    // The names of the material blocks, upper-cased.
    std::vector<std::string_view> materialNames() const;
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
    // The index of the line holding the key's value; -1 when none.
    int propertyLine(std::string_view materialName, std::string_view propertyName) const;

    std::vector<std::string> m_lines;
    // The same lines with their letter case kept.
    std::vector<std::string> m_originalLines;
    // The first block of each (upper-cased) material name: the index of its NEWMTL line.
    std::unordered_map<std::string, int> m_blocks;
};

} // namespace engine
