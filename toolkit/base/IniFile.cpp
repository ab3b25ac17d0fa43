/*
 * Keeps an INI file in memory as sections in file order, each holding its key=value lines, and
 * finds ASCII names through hash indexes sorted for binary search. load() and setStrings() both
 * end in setLines(), which parses the text; getStrings() produces the lines again and updateFile()
 * saves them. The indexes are built by the first lookup that needs them, and code that changes
 * sections or lines must keep them in step or mark them stale. MemIniFile changes only memory
 * until updateFile() is called, while IniFile saves after a string write or a deletion.
 */
#include "toolkit/base/IniFile.h"

#include "toolkit/base/CodePage.h"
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
    // Cleared before the checks, so that a missing file leaves no sections rather than the
    // previous contents.
    clear();
    if (m_fileName.empty() || !fileExists(m_fileName))
        return;
    FileStream file(m_fileName, FileMode::OpenRead);
    TextEncoding encoding = TextEncoding::Ansi;
    const std::string text = StringList::readText(file, encoding);
    // The lines are views into text. setLines() copies what it keeps, so text need only live until
    // it returns.
    setLines(StringList::splitLines(text));
}

void MemIniFile::rename(std::string fileName, bool reload)
{
    // Without reload the contents stay as they are, and the next updateFile() writes them under
    // the new name.
    m_fileName = std::move(fileName);
    if (reload)
        load();
}

void MemIniFile::clear()
{
    // The index holds bare pointers to the sections, so it must be marked stale whenever sections
    // are destroyed. findSection() empties it before building it anew.
    m_sectionsIndexed = false;
    m_sections.clear();
}

namespace {

// FNV-1a over the text with ASCII letters in upper case.
size_t foldedHash(std::string_view text)
{
    // Names that differ only in ASCII case get the same hash, as "Main" and "MAIN" do. Different
    // names may collide too, so a lookup still compares the text of each candidate.
    size_t hash = 14695981039346656037ull;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c)) * 1099511628211ull;
    return hash;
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

// The first entry whose hash is not below hash, in entries sorted by hash.
template <class Entries>
auto firstWithHash(const Entries& entries, size_t hash, size_t (*hashOf)(const typename Entries::value_type&))
{
    // A binary search, so the entries must already be sorted by hash. The entry found may have a
    // greater hash, or be end() when all are lower; the lookup loops test for both.
    return std::partition_point(entries.begin(), entries.end(), [&](const auto& entry) { return hashOf(entry) < hash; });
}

} // namespace

// A byte outside ASCII never folds to an ASCII letter, so an ASCII name can only equal an
// ASCII name, and two ASCII names are equal when their ASCII upper cases are. ASCII lookups
// (every name the libraries use) therefore go through hashes of the upper case; the rest
// scan with the full fold.
const MemIniFile::Section* MemIniFile::findSection(std::string_view name) const
{
    if (!isAscii(name)) {
        for (const auto& section : m_sections)
            if (ansiSameText(section->name, name))
                return section.get();
        return nullptr;
    }
    // Even a const lookup may fill the index, so threads that share one object need a lock of
    // their own, also for reading.
    if (!m_sectionsIndexed) {
        m_asciiSections.clear();
        // Names with bytes outside ASCII are left out: a search for one of them has already
        // returned above.
        for (const auto& section : m_sections)
            if (isAscii(section->name))
                m_asciiSections.emplace_back(foldedHash(section->name), section.get());
        std::sort(m_asciiSections.begin(), m_asciiSections.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        m_sectionsIndexed = true;
    }
    // Section names are unique up to case (addSection merges): any match is the one.
    const size_t hash = foldedHash(name);
    for (auto entry = firstWithHash(m_asciiSections, hash, [](const auto& e) { return e.first; });
         entry != m_asciiSections.end() && entry->first == hash; ++entry)
        if (sameText(entry->second->name, name))
            return entry->second;
    return nullptr;
}

int MemIniFile::lineOf(const Section& section, std::string_view key)
{
    if (!isAscii(key))
        return section.values.indexOfName(key);
    const StringList& values = section.values;
    auto& keys = section.asciiKeyLines;
    // The indexed keys are views into the lines of values. Code that changes those lines must
    // reset keysIndexed, or the views and line numbers would refer to text that has moved or gone.
    if (!section.keysIndexed) {
        keys.clear();
        for (int i = 0; i < values.count(); ++i) {
            const std::string_view line = values[i];
            // A line without a separator has no key and is not indexed, nor is one whose key is
            // not ASCII, since an ASCII key cannot equal it.
            const size_t separator = line.find(values.nameValueSeparator());
            if (separator != std::string_view::npos && isAscii(line.substr(0, separator)))
                keys.push_back({ foldedHash(line.substr(0, separator)), line.substr(0, separator), i });
        }
        // The line number breaks ties, so that of "a=1" and "A=2" in one section a lookup finds
        // the first.
        std::sort(keys.begin(), keys.end(),
            [](const KeyLine& a, const KeyLine& b) { return a.hash < b.hash || (a.hash == b.hash && a.line < b.line); });
        section.keysIndexed = true;
    }
    // Lines of one hash lie in line order: the first equal key is the first line.
    const size_t hash = foldedHash(key);
    for (auto entry = firstWithHash(keys, hash, [](const KeyLine& e) { return e.hash; });
         entry != keys.end() && entry->hash == hash; ++entry)
        if (sameText(entry->key, key))
            return entry->line;
    return -1;
}

MemIniFile::Section& MemIniFile::addSection(std::string_view name)
{
    // A repeated header continues the existing section, also when its case differs: lines under a
    // later [main] join those of [Main], which keeps its spelling.
    if (const Section* existing = findSection(name))
        return const_cast<Section&>(*existing);
    // Each section is allocated on its own, so its address survives when m_sections grows. The
    // index and the references returned here depend on that.
    m_sections.push_back(std::make_unique<Section>());
    Section& added = *m_sections.back();
    added.name = std::string(name);
    // Inserting at the sorted place keeps a built index usable and spares a rebuild for each new
    // header during parsing. If the index is not built yet, the next lookup that builds it picks
    // the section up.
    if (m_sectionsIndexed && isAscii(name)) {
        const size_t hash = foldedHash(name);
        m_asciiSections.emplace(firstWithHash(m_asciiSections, hash, [](const auto& e) { return e.first; }), hash, &added);
    }
    return added;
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
        // Blank lines and comments are not stored, so updateFile() does not write them back.
        if (line.empty() || line[0] == ';')
            continue;
        // A line that passes both tests has at least two characters, as a single one cannot be '['
        // and ']' at once, so size() - 2 cannot wrap around.
        if (line.front() == '[' && line.back() == ']') {
            current = &addSection(line.substr(1, line.size() - 2));
            continue;
        }
        // Lines before the first header belong to no section and are skipped.
        if (!current)
            continue;
        // Only the first '=' divides the line: " path = a=b " is stored as "path=a=b", with the
        // key path and the value a=b.
        const size_t separator = line.find('=');
        if (separator == std::string::npos) {
            // A line without '=' is kept whole; it has no key to look up, but readSection() and
            // getStrings() still list it.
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

// Creates the section if it is missing, then replaces the key's line in place or appends a new
// one. The whole line is rewritten, so the key takes the spelling passed now.
void MemIniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    Section& target = addSection(section);
    const std::string line = std::string(key) + "=" + std::string(value);
    // A write makes the key index stale, so a stale one is not rebuilt for it: a run of writes
    // scans the lines instead of sorting the keys once a write.
    const int index = target.keysIndexed ? lineOf(target, key) : target.values.indexOfName(key);
    if (index < 0)
        target.values.add(line);
    else
        target.values.set(index, line);
    // Adding or replacing a line may move the text that the indexed keys point into.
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
    // An integer other than 0 counts as true, so a stored 2 reads as true.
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
    // The value must be read back with settings that have the same decimal separator.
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
            // An entry without a name, such as a line with no '=', is listed by its whole text
            // instead.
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
    m_sectionsIndexed = false;
    // The full case fold handles ASCII and other names alike, so this scan does without the index.
    std::erase_if(m_sections, [&](const auto& entry) { return ansiSameText(entry->name, section); });
}

void MemIniFile::deleteKey(std::string_view section, std::string_view key)
{
    if (const Section* found = findSection(section)) {
        const int index = lineOf(*found, key);
        if (index >= 0) {
            // Only the first line with the key goes; if the section repeats the key, the next one
            // is found from now on. The lines below move up by one, which makes the key index
            // stale.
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
    // Removes one pair of matching outer quotes. Quoting lets a value in the file keep outer
    // spaces, which setLines() trims from a bare one. The length test stops a lone quote from
    // matching itself. A quoted fallback loses its quotes as well.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    MemIniFile::writeString(section, key, value);
    // The whole file is rewritten for this one value. For many writes in a row, a MemIniFile with
    // one updateFile() at the end does the same with a single save.
    updateFile();
}

bool IniFile::sectionExists(std::string_view section) const
{
    const Section* found = findSection(section);
    // Stricter than the base class: a header with no lines stored under it counts as absent.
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
    // Saves even when the key was not found, as eraseSection() does for a section.
    updateFile();
}

} // namespace tk
