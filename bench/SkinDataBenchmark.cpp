// Loading the project's test skin into the skin data store, beside the inih parser reading
// the same ini file into a table of sections and keys.

#include "TestSkin.h"
#include "Timing.h"

#include "skin/data/SkinData.h"
#include "toolkit/base/IniFile.h"

#include <ini.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

using Table = std::map<std::string, std::map<std::string, std::string>>;

int keepValue(void* user, const char* section, const char* key, const char* value)
{
    (*static_cast<Table*>(user))[section][key] = value;
    return 1;
}

} // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mountloads-skin-benchmark";
    std::filesystem::create_directories(folder);
    const std::string iniPath = skintest::writeTestSkin(folder);
    const auto lines = static_cast<std::size_t>(tk::MemIniFile(iniPath).readInteger("SKINCONTROLS", "count", 0));

    constexpr int Loads = 50;
    skin::SkinData store;
    store.setMessageSink([](unsigned) { });
    const double storeNs = bench::bestNanosecondsPerItem([&] {
        for (int i = 0; i < Loads; ++i)
            store.loadFromFile(iniPath);
    }, &store, Loads);
    const double textNs = bench::bestNanosecondsPerItem([&] {
        for (int i = 0; i < Loads; ++i) {
            const tk::IniFile ini(iniPath);
            bench::touch(&ini);
        }
    }, &store, Loads);
    Table table;
    const double inihNs = bench::bestNanosecondsPerItem([&] {
        for (int i = 0; i < Loads; ++i) {
            table.clear();
            ini_parse(iniPath.c_str(), keepValue, &table);
        }
    }, &table, Loads);

    std::printf("\nLoading the test skin (%zu control sections, %zu sections in all), microseconds a load;\n"
                "ratio: inih time / skin time\n",
                lines, table.size());
    std::printf("%-36s %12s %12s %8s\n", "what", "skin", "inih", "ratio");
    std::printf("%-36s %12.1f %12.1f %8.2f\n", "ini text into a table", textNs / 1e3, inihNs / 1e3, inihNs / textNs);
    std::printf("%-36s %12.1f %12.1f %8.2f\n", "whole skin with pictures", storeNs / 1e3, inihNs / 1e3, inihNs / storeNs);
    std::filesystem::remove_all(folder);
    return 0;
}
