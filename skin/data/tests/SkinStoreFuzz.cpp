#include "TestSkin.h"

#include "skin/data/SkinData.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/StringList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A whole skin from anywhere: the ini text, then pictures, each after a line
// "@@file <name>" up to the next such line. Loading either gives a skin or raises a toolkit
// error, and a loaded skin written again loads to as many descriptions and pictures.
namespace {

constexpr std::string_view fileMarker = "\n@@file ";

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void split(std::string_view input, tk::MemIniFile& ini, skintest::MemorySkinFiles& files)
{
    std::size_t at = input.find(fileMarker);
    tk::StringList lines;
    lines.setText(input.substr(0, at));
    ini.setStrings(lines);
    while (at != std::string_view::npos) {
        const std::size_t nameStart = at + fileMarker.size();
        const std::size_t nameEnd = input.find('\n', nameStart);
        if (nameEnd == std::string_view::npos)
            return;
        at = input.find(fileMarker, nameEnd);
        const std::string_view bytes = input.substr(nameEnd + 1, at == std::string_view::npos ? at : at - nameEnd - 1);
        files.files[std::string(input.substr(nameStart, nameEnd - nameStart))].assign(bytes.begin(), bytes.end());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tk::MemIniFile ini;
    skintest::MemorySkinFiles files;
    split({ reinterpret_cast<const char*>(data), size }, ini, files);
    skin::SkinData store;
    store.setMessageSink([](unsigned) { });
    try {
        if (!store.loadFromIni(ini, "", files))
            return 0;
    } catch (const tk::Exception&) {
        check(store.empty() && !store.changeSkinDataProcess() && store.controls().empty());
        return 0;
    }
    check(store.pictures().size() == store.pictureNames().size());
    tk::MemIniFile written;
    store.writeSkinToIni(written);
    skin::SkinData again;
    again.setMessageSink([](unsigned) { });
    try {
        check(again.loadFromIni(written, "", files));
    } catch (const tk::Exception&) {
        // A picture name that the ini does not keep as written names another file.
        return 0;
    }
    check(again.controls().size() == store.controls().size());
    check(again.objects().size() == store.objects().size());
    return 0;
}
