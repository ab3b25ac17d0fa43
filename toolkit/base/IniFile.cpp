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
    StringList lines;
    lines.loadFromFile(m_fileName);
    setStrings(lines);
}

void MemIniFile::rename(std::string fileName, bool reload)
{
    m_fileName = std::move(fileName);
    if (reload)
        load();
}

void MemIniFile::clear()
{
    m_sections.clear();
}

const MemIniFile::Section* MemIniFile::findSection(std::string_view name) const
{
    for (const auto& section : m_sections)
        if (ansiSameText(section->name, name))
            return section.get();
    return nullptr;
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
    clear();
    Section* current = nullptr;
    for (int i = 0; i < lines.count(); ++i) {
        const std::string line = trim(lines[i]);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            current = &addSection(line.substr(1, line.size() - 2));
            continue;
        }
        if (!current)
            continue;
        const size_t separator = line.find('=');
        if (separator == std::string::npos)
            current->values.add(line);
        else
            current->values.add(trim(line.substr(0, separator)) + "=" + trim(line.substr(separator + 1)));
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
    const int index = found ? found->values.indexOfName(key) : -1;
    return index < 0 ? std::string(fallback) : found->values.valueFromIndex(index);
}

void MemIniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    StringList& values = addSection(section).values;
    const std::string line = std::string(key) + "=" + std::string(value);
    const int index = values.indexOfName(key);
    if (index < 0)
        values.add(line);
    else
        values.set(index, line);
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
    return found && found->values.indexOfName(key) >= 0;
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
    std::erase_if(m_sections, [&](const auto& entry) { return ansiSameText(entry->name, section); });
}

void MemIniFile::deleteKey(std::string_view section, std::string_view key)
{
    if (const Section* found = findSection(section)) {
        StringList& values = const_cast<Section*>(found)->values;
        const int index = values.indexOfName(key);
        if (index >= 0)
            values.remove(index);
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
