// An ini file of any bytes (any encoding, any line breaks), loaded from disk as the program
// loads one, then read back through every typed reader, in memory and as the disk form reads
// it. Any input must load; its lines, once parsed, must parse again to the same lines.

#include "TestFolder.h"

#include "toolkit/base/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void readEverything(const tk::MemIniFile& ini)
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
    readEverything(memory);
    const tk::IniFile disk(path);
    readEverything(disk);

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
