#include "toolkit/base/IniFile.h"

#include "toolkit/base/Conversions.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/StringUtils.h"

#include <algorithm>

namespace tk {

MemIniFile::MemIniFile(std::string fileName)
    : m_fileName(std::move(fileName))
{
    load();
}

void MemIniFile::load()
{
    clear();
    if (m_fileName.empty() || !fileExists(m_fileName))
        return;
    FileStream file(m_fileName, FileMode::OpenRead);
    TextEncoding encoding = TextEncoding::Ansi;
    const std::string text = StringList::readText(file, encoding);
    setLines(StringList::splitLines(text));
}

void MemIniFile::rename(std::string fileName, bool reload)
{
    m_fileName = std::move(fileName);
    if (reload)
        load();
}

void MemIniFile::clear()
{
    m_lastSection = nullptr;
    m_sections.clear();
}

const MemIniFile::Section* MemIniFile::findSection(std::string_view name) const
{
    // Section names are unique up to case (addSection merges), so the last one found is the
    // only one that can match.
    if (m_lastSection && ansiSameText(m_lastSection->name, name))
        return m_lastSection;
    for (const auto& section : m_sections)
        if (ansiSameText(section->name, name)) {
            m_lastSection = section.get();
            return m_lastSection;
        }
    return nullptr;
}

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string asciiUpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The text without the blanks and control characters around it, as trim() drops them.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

int MemIniFile::lineOf(const Section& section, std::string_view key)
{
    // A name with a byte outside ASCII folds to letters outside ASCII, so only ASCII names
    // can equal an ASCII key, and those compare by their upper case.
    if (!isAscii(key))
        return section.values.indexOfName(key);
    const StringList& values = section.values;
    if (!section.keysIndexed) {
        section.asciiKeyLines.clear();
        for (int i = 0; i < values.count(); ++i) {
            const std::string_view line = values[i];
            const size_t separator = line.find(values.nameValueSeparator());
            if (separator != std::string_view::npos && isAscii(line.substr(0, separator)))
                section.asciiKeyLines.try_emplace(asciiUpperCase(line.substr(0, separator)), i);
        }
        section.keysIndexed = true;
    }
    const auto found = section.asciiKeyLines.find(asciiUpperCase(key));
    return found == section.asciiKeyLines.end() ? -1 : found->second;
}

MemIniFile::Section& MemIniFile::addSection(std::string_view name)
{
    if (const Section* existing = findSection(name))
        return const_cast<Section&>(*existing);
    m_sections.push_back(std::make_unique<Section>());
    m_sections.back()->name = std::string(name);
    return *m_sections.back();
}

void MemIniFile::setStrings(const StringList& lines)
{
    std::vector<std::string_view> views;
    views.reserve(static_cast<size_t>(lines.count()));
    for (int i = 0; i < lines.count(); ++i)
        views.push_back(lines[i]);
    setLines(views);
}

void MemIniFile::setLines(const std::vector<std::string_view>& lines)
{
    clear();
    Section* current = nullptr;
    for (const std::string_view text : lines) {
        const std::string_view line = trimmed(text);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            current = &addSection(line.substr(1, line.size() - 2));
            continue;
        }
        if (!current)
            continue;
        const size_t separator = line.find('=');
        if (separator == std::string::npos) {
            current->values.add(std::string(line));
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, separator));
        const std::string_view value = trimmed(line.substr(separator + 1));
        std::string pair;
        pair.reserve(key.size() + 1 + value.size());
        pair.append(key).append(1, '=').append(value);
        current->values.add(std::move(pair));
    }
}

void MemIniFile::getStrings(StringList& lines) const
{
    lines.beginUpdate();
    lines.clear();
    for (const auto& section : m_sections) {
        lines.add("[" + section->name + "]");
        for (int i = 0; i < section->values.count(); ++i)
            lines.add(section->values[i]);
        lines.add("");
    }
    lines.endUpdate();
}

std::string MemIniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const Section* found = findSection(section);
    const int index = found ? lineOf(*found, key) : -1;
    return index < 0 ? std::string(fallback) : found->values.valueFromIndex(index);
}

void MemIniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    Section& target = addSection(section);
    const std::string line = std::string(key) + "=" + std::string(value);
    const int index = lineOf(target, key);
    if (index < 0)
        target.values.add(line);
    else
        target.values.set(index, line);
    target.keysIndexed = false;
}

int MemIniFile::readInteger(std::string_view section, std::string_view key, int fallback) const
{
    const std::string text = readString(section, key, "");
    return strToIntDef(text, fallback);
}

void MemIniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

bool MemIniFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void MemIniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

double MemIniFile::readFloat(std::string_view section, std::string_view key, double fallback, const FormatSettings& settings) const
{
    const std::string text = readString(section, key, "");
    return static_cast<double>(strToFloatDef(text, fallback, settings));
}

void MemIniFile::writeFloat(std::string_view section, std::string_view key, double value, const FormatSettings& settings)
{
    writeString(section, key, floatToStr(value, settings));
}

bool MemIniFile::sectionExists(std::string_view section) const
{
    return findSection(section) != nullptr;
}

bool MemIniFile::valueExists(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(section);
    return found && lineOf(*found, key) >= 0;
}

void MemIniFile::readSections(StringList& sections) const
{
    sections.beginUpdate();
    sections.clear();
    for (const auto& section : m_sections)
        sections.add(section->name);
    sections.endUpdate();
}

void MemIniFile::readSection(std::string_view section, StringList& keys) const
{
    keys.beginUpdate();
    keys.clear();
    if (const Section* found = findSection(section))
        for (int i = 0; i < found->values.count(); ++i) {
            const std::string name = found->values.name(i);
            keys.add(name.empty() ? found->values[i] : name);
        }
    keys.endUpdate();
}

void MemIniFile::readSectionValues(std::string_view section, StringList& values) const
{
    values.beginUpdate();
    values.clear();
    if (const Section* found = findSection(section))
        values.addStrings(found->values);
    values.endUpdate();
}

void MemIniFile::eraseSection(std::string_view section)
{
    m_lastSection = nullptr;
    std::erase_if(m_sections, [&](const auto& entry) { return ansiSameText(entry->name, section); });
}

void MemIniFile::deleteKey(std::string_view section, std::string_view key)
{
    if (const Section* found = findSection(section)) {
        const int index = lineOf(*found, key);
        if (index >= 0) {
            const_cast<Section*>(found)->values.remove(index);
            found->keysIndexed = false;
        }
    }
}

void MemIniFile::updateFile()
{
    StringList lines;
    getStrings(lines);
    lines.saveToFile(m_fileName);
}

IniFile::IniFile(std::string fileName)
    : MemIniFile(std::move(fileName))
{
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::string value = MemIniFile::readString(section, key, fallback);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    MemIniFile::writeString(section, key, value);
    updateFile();
}

bool IniFile::sectionExists(std::string_view section) const
{
    const Section* found = findSection(section);
    return found && found->values.count() > 0;
}

void IniFile::eraseSection(std::string_view section)
{
    MemIniFile::eraseSection(section);
    updateFile();
}

void IniFile::deleteKey(std::string_view section, std::string_view key)
{
    MemIniFile::deleteKey(section, key);
    updateFile();
}

} // namespace tk
