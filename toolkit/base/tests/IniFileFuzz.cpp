// An ini file of any bytes (any encoding, any line breaks), loaded from disk as the program
// loads one, then read back through every typed reader, in memory and as the disk form reads
// it. Any input must load; every key must find what a scan of its section's lines finds; its
// lines, once parsed, must parse again to the same lines.

#include "TestFolder.h"

#include "toolkit/base/IniFile.h"
#include "toolkit/base/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A key must find the value a scan of the section's lines finds, in any letter case.
void checkLookup(const tk::MemIniFile& ini, const std::string& section, const tk::StringList& lines,
    const std::string& key)
{
    for (const std::string& spelling : { key, tk::ansiUpperCase(key), tk::ansiLowerCase(key) }) {
        const int line = lines.indexOfName(spelling);
        if (ini.valueExists(section, spelling) != (line >= 0))
            std::abort();
        if (line >= 0 && ini.readString(section, spelling, "") != lines.valueFromIndex(line))
            std::abort();
    }
}

void readEverything(const tk::MemIniFile& ini, bool checkLookups)
{
    tk::StringList sections;
    ini.readSections(sections);
    for (int i = 0; i < sections.count(); ++i) {
        const std::string& section = sections[i];
        ini.sectionExists(section);
        tk::StringList keys;
        ini.readSection(section, keys);
        tk::StringList values;
        ini.readSectionValues(section, values);
        for (int k = 0; k < keys.count(); ++k) {
            const std::string& key = keys[k];
            if (checkLookups)
                checkLookup(ini, section, values, key);
            ini.valueExists(section, key);
            ini.readString(section, key, "");
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
            ini.readFloat(section, key, 0.0);
            ini.readFloat(section, key, 0.0, tk::invariantFormatSettings());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = (testsupport::testFolder() / "fuzz.ini").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const tk::MemIniFile memory(path);
    readEverything(memory, true);
    const tk::IniFile disk(path);
    readEverything(disk, false);

    tk::StringList lines;
    memory.getStrings(lines);
    tk::MemIniFile reparsed;
    reparsed.setStrings(lines);
    tk::StringList again;
    reparsed.getStrings(again);
    if (!lines.equals(again))
        std::abort();
    return 0;
}
