#pragma once
// Ini files: "[Section]" lines followed by "key=value" lines; sections and keys compare
// case-insensitively, blanks around keys and values are dropped, lines starting with ';'
// are comments.
//
// MemIniFile works on a copy in memory (loaded from its file if the file exists, or set
// from a string list) and writes the file only in updateFile(). IniFile behaves like the
// system's profile functions: every write goes to disk at once, values lose one pair of
// surrounding quotes, and a section only exists while it has keys.

#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/StringList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class MemIniFile {
public:
    // An empty file name gives a file that lives only in memory.
    explicit MemIniFile(std::string fileName = {});
    virtual ~MemIniFile() = default;

    const std::string& fileName() const { return m_fileName; }

    virtual std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    virtual void writeString(std::string_view section, std::string_view key, std::string_view value);
    // Decimal or "$" hexadecimal; text that is not a number gives the fallback.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    void writeInteger(std::string_view section, std::string_view key, int value);
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    void writeBool(std::string_view section, std::string_view key, bool value);
    double readFloat(std::string_view section, std::string_view key, double fallback,
        const FormatSettings& settings = userFormatSettings()) const;
    void writeFloat(std::string_view section, std::string_view key, double value,
        const FormatSettings& settings = userFormatSettings());

    virtual bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    void readSections(StringList& sections) const;
    // The keys of a section.
    void readSection(std::string_view section, StringList& keys) const;
    // The "key=value" lines of a section.
    void readSectionValues(std::string_view section, StringList& values) const;
    virtual void eraseSection(std::string_view section);
    virtual void deleteKey(std::string_view section, std::string_view key);

    void getStrings(StringList& lines) const;
    void setStrings(const StringList& lines);
    void clear();
    void rename(std::string fileName, bool reload);
    // Writes the whole file in one go.
    virtual void updateFile();

protected:
    // A line whose key is written in ASCII, with the key's hash regardless of letter case.
    struct KeyLine {
        size_t hash;
        std::string_view key; // within the line
        int line;
    };
    struct Section {
        std::string name;
        StringList values;
        // The lines with ASCII keys sorted by hash and then by line, made on the first lookup
        // after a change (see lineOf).
        mutable std::vector<KeyLine> asciiKeyLines;
        mutable bool keysIndexed = false;
    };

    // Replaces the contents by the sections and keys of lines.
    void setLines(const std::vector<std::string_view>& lines);
    const Section* findSection(std::string_view name) const;
    Section& addSection(std::string_view name);
    // The line of key in section, or -1; as values.indexOfName(key), but a binary search for
    // an ASCII key (only ASCII names fold to one). A change to values must clear keysIndexed.
    static int lineOf(const Section& section, std::string_view key);
    void load();

private:
    std::string m_fileName;
    std::vector<std::unique_ptr<Section>> m_sections;
    // The sections with ASCII names by the names' hash regardless of letter case, made on the
    // first lookup after a section came or went.
    mutable std::vector<std::pair<size_t, const Section*>> m_asciiSections;
    mutable bool m_sectionsIndexed = false;
};

class IniFile : public MemIniFile {
public:
    explicit IniFile(std::string fileName);

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const override;
    void writeString(std::string_view section, std::string_view key, std::string_view value) override;
    bool sectionExists(std::string_view section) const override;
    void eraseSection(std::string_view section) override;
    void deleteKey(std::string_view section, std::string_view key) override;
};

} // namespace tk
