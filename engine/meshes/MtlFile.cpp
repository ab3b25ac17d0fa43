/*
 * Reads an OBJ material library into prepared lines and looks up materials and their values in
 * them. setLines() fills two parallel lists, one upper-cased for matching and one with the letter
 * case kept, and indexes the NEWMTL lines by the keys of their names. A lookup goes from material
 * name to block line, from there to the line of the property, and cuts the value from that line.
 * All lookups depend on this index, so lines must be loaded first.
 */
#include "engine/meshes/MtlFile.h"

#include "engine/meshes/ObjLineReader.h"
#include "engine/core/text/NumberParsing.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/StringUtils.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view NewMaterial = "NEWMTL ";

std::string asciiUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

} // namespace

void MtlFile::loadFromStream(tk::Stream& stream)
{
    ObjLineReader reader(stream);
    std::vector<std::string> lines;
    std::string line;
    while (!reader.atEnd()) {
        reader.fetch(line);
        lines.push_back(line);
    }
    setLines(lines);
}

void MtlFile::setLines(const std::vector<std::string>& lines)
{
    m_lines.clear();
    m_originalLines.clear();
    m_blocks.clear();
    std::vector<std::size_t> blockLines;
    for (const std::string& raw : lines) {
        std::string line = tk::trim(raw);
        if (line.empty() || line.front() == '#' || line.front() == '$')
            continue;
        // Lets a key followed by a TAB match like one followed by a blank: "newmtl", TAB, "Red"
        // becomes "NEWMTL RED". Later TABs stay in the value.
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            line[tab] = ' ';
        // Both lists grow together, so one index names the same line in either.
        m_lines.push_back(asciiUpper(line));
        m_originalLines.push_back(std::move(line));
        if (m_lines.back().starts_with(NewMaterial))
            blockLines.push_back(m_lines.size() - 1);
    }
    // The name is the whole rest of the line, so names with blanks stay whole. The whole names
    // go in first, so that a shorter reading of another name hides none of them.
    for (const std::size_t line : blockLines) {
        // Each reading overwrites the one before, so the last one delivered is kept; this relies
        // on the whole name coming last.
        MaterialNameKey whole;
        forEachObjMaterialNameReading(blockName(line), [&](const ObjMaterialNameReading& reading) { whole = reading.foldedKey; });
        m_blocks.emplace(whole, static_cast<int>(line));
    }
    for (const std::size_t line : blockLines)
        forEachObjMaterialNameReading(blockName(line), [&](const ObjMaterialNameReading& reading) {
            // emplace() leaves a key that is already there alone. With blocks "RED #2" and "RED",
            // the shorter reading "RED" of the first finds its key taken by the second, so "Red"
            // still leads to the block of that name.
            m_blocks.emplace(reading.foldedKey, static_cast<int>(line));
        });
}

std::string_view MtlFile::blockName(std::size_t line) const
{
    return std::string_view(m_lines[line]).substr(NewMaterial.size());
}

int MtlFile::blockLine(std::string_view materialName) const
{
    const std::string wanted = tk::trim(materialName);
    const auto block = m_blocks.find(foldedMaterialNameKey(wanted));
    if (block == m_blocks.end())
        return -1;
    // The block's name begins with the reading its key was entered by.
    std::string_view name = blockName(std::size_t(block->second));
    // Blanks beyond the one after NEWMTL are still in the name, as trimming took only those at the
    // ends of the line.
    while (!name.empty() && static_cast<unsigned char>(name.front()) <= ' ')
        name.remove_prefix(1);
    if (name.size() < wanted.size())
        return -1;
    // Equal keys alone do not prove equal names, so the characters are compared too. Only the
    // length of the wanted name is compared, because the block may have been entered by a shorter
    // reading.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (name[i] != foldedCase(wanted[i]))
            return -1;
    return block->second;
}

bool MtlFile::hasMaterial(std::string_view materialName) const
{
    return blockLine(materialName) >= 0;
}

int MtlFile::propertyLine(std::string_view materialName, std::string_view propertyName) const
{
    const int block = blockLine(materialName);
    if (block < 0)
        return -1;
    // The added blank keeps a key from matching a longer one that begins with it: "D " does not
    // match "DISSOLVE 1".
    const std::string key = asciiUpper(propertyName) + " ";
    for (std::size_t i = static_cast<std::size_t>(block) + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].starts_with(NewMaterial))
            return -1;
        if (m_lines[i].starts_with(key))
            return static_cast<int>(i);
    }
    return -1;
}

std::string MtlFile::materialStringProperty(std::string_view materialName, std::string_view propertyName) const
{
    const int line = propertyLine(materialName, propertyName);
    return line < 0 ? std::string() : m_lines[static_cast<std::size_t>(line)].substr(propertyName.size() + 1);
}

std::string MtlFile::materialFileNameProperty(std::string_view materialName, std::string_view propertyName) const
{
#ifdef _WIN32
    return materialStringProperty(materialName, propertyName);
#else
    const int line = propertyLine(materialName, propertyName);
    // Upper-casing changes ASCII letters byte for byte, so the value starts at the same offset in
    // the original line.
    return line < 0 ? std::string() : m_originalLines[static_cast<std::size_t>(line)].substr(propertyName.size() + 1);
#endif
}

Vector4f MtlFile::materialVectorProperty(std::string_view materialName, std::string_view propertyName,
    const Vector4f& defaultValue) const
{
    tk::StringList items;
    items.setCommaText(materialStringProperty(materialName, propertyName));
    if (items.count() == 0)
        return defaultValue;
    Vector4f value {};
    // The default replaces only a value without items. Once there is one, absent components and
    // unreadable numbers become 0: "0.5 0.2" gives (0.5, 0.2, 0, 0).
    for (int i = 0; i < std::min(items.count(), 4); ++i)
        value[static_cast<std::size_t>(i)] = static_cast<float>(strToFloatOrDefault(items[i], 0));
    return value;
}

} // namespace engine
