// Loading the project's test skin into the skin data store, beside the same work done with
// plain tools: inih reading the ini file into a table of sections and keys, and a plain BMP
// reader (header, rows, 24 or 32 bits to 32-bit pixels) reading every picture the skin names.
// The store does more: it turns the ini values into typed fields of every section and
// description, checks the picture formats and keeps names for saving; the rows say so.

#include "TestSkin.h"
#include "Timing.h"

#include "skin/data/SkinData.h"
#include "toolkit/base/IniFile.h"

#include <ini.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Table = std::map<std::string, std::map<std::string, std::string>>;

int keepValue(void* user, const char* section, const char* key, const char* value)
{
    (*static_cast<Table*>(user))[section][key] = value;
    return 1;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // top row first, alpha 255
};

std::uint32_t little(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// An uncompressed 24- or 32-bit BMP file into 32-bit pixels; false for anything else.
bool readBmp(const std::string& path, Picture& picture)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t offset = little(&bytes[10], 4);
    const auto width = static_cast<std::int32_t>(little(&bytes[18], 4));
    const auto height = static_cast<std::int32_t>(little(&bytes[22], 4));
    const std::uint32_t bits = little(&bytes[28], 2);
    if ((bits != 24 && bits != 32) || little(&bytes[30], 4) != 0 || width <= 0 || height == 0)
        return false;
    const int rows = height < 0 ? -height : height;
    const std::size_t stride = (std::size_t(width) * bits / 8 + 3) & ~std::size_t(3);
    if (offset + stride * std::size_t(rows) > bytes.size())
        return false;
    picture.width = width;
    picture.height = rows;
    picture.pixels.resize(std::size_t(width) * rows);
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* in = bytes.data() + offset + stride * std::size_t(height < 0 ? y : rows - 1 - y);
        std::uint32_t* out = picture.pixels.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x, in += bits / 8)
            out[x] = 0xFF000000u | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0];
    }
    return true;
}

// The pictures the ini names: the form picture, its mask and the numbered pictures.
std::vector<std::string> pictureFiles(const Table& table)
{
    std::vector<std::string> files;
    const auto section = table.find("PICTURES");
    if (section == table.end())
        return files;
    for (const auto& [key, value] : section->second)
        if (key == "picture" || key == "inactivepicture" || key == "mask"
            || (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos))
            files.push_back(value);
    return files;
}

} // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mountloads-skin-benchmark";
    std::filesystem::create_directories(folder);
    const std::string iniPath = skin::test::writeTestSkin(folder);
    const auto lines = static_cast<std::size_t>(tk::MemIniFile(iniPath).readInteger("SKINCONTROLS", "count", 0));

    // Freeing a large block at the top of the heap hands memory back to the system and the
    // next load faults it in again; which side pays for that depends only on the order of
    // allocations, so the heap is kept, as a long-running program keeps it.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    constexpr int Loads = 50;
    skin::SkinData store;
    store.setMessageSink([](unsigned) { });
    Table table;
    std::vector<Picture> pictures;
    const auto plainLoad = [&] {
        table.clear();
        ini_parse(iniPath.c_str(), keepValue, &table);
        const std::vector<std::string> files = pictureFiles(table);
        pictures.assign(files.size(), Picture {});
        for (std::size_t i = 0; i < files.size(); ++i)
            readBmp((folder / files[i]).string(), pictures[i]);
    };
    // Three rounds in turn, the best of each side.
    double storeNs = 1e300, textNs = 1e300, inihNs = 1e300, plainNs = 1e300;
    for (int round = 0; round < 3; ++round) {
        storeNs = std::min(storeNs, bench::bestNanosecondsPerItem([&] {
            for (int i = 0; i < Loads; ++i)
                store.loadFromFile(iniPath);
        }, &store, Loads));
        textNs = std::min(textNs, bench::bestNanosecondsPerItem([&] {
            for (int i = 0; i < Loads; ++i) {
                const tk::IniFile ini(iniPath);
                bench::touch(&ini);
            }
        }, &store, Loads));
        inihNs = std::min(inihNs, bench::bestNanosecondsPerItem([&] {
            for (int i = 0; i < Loads; ++i) {
                table.clear();
                ini_parse(iniPath.c_str(), keepValue, &table);
            }
        }, &table, Loads));
        plainNs = std::min(plainNs, bench::bestNanosecondsPerItem([&] {
            for (int i = 0; i < Loads; ++i)
                plainLoad();
        }, &table, Loads));
    }

    // The same pixels on both sides, picture by picture.
    std::size_t samePictures = 0;
    const std::vector<std::string> files = pictureFiles(table);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const skin::Bitmap* bitmap = nullptr;
        if (files[i] == store.pictureName)
            bitmap = &store.picture();
        else if (files[i] == store.maskName)
            bitmap = &store.mask();
        for (std::size_t j = 0; !bitmap && j < store.pictureNames().size(); ++j)
            if (store.pictureNames()[j] == files[i])
                bitmap = store.pictures()[j].get();
        const Picture& plain = pictures[i];
        samePictures += bitmap && bitmap->width() == plain.width && bitmap->height() == plain.height
                     && std::memcmp(bitmap->bits(), plain.pixels.data(), plain.pixels.size() * 4) == 0;
    }

    std::printf("\nLoading the test skin (%zu control sections, %zu sections in all, %zu pictures), microseconds a\n"
                "load; ratio: skin time / peer time\n",
                lines, table.size(), files.size());
    std::printf("%-34s %10s %-22s %10s %8s  %s\n", "what", "skin", "peer", "peer", "ratio", "agreement");
    std::printf("%-34s %10.1f %-22s %10.1f %8.2f  %s\n", "ini text into a table", textNs / 1e3, "inih", inihNs / 1e3,
                textNs / inihNs, "-");
    std::printf("%-34s %10.1f %-22s %10.1f %8.2f  %zu of %zu pictures equal\n", "whole skin with pictures",
                storeNs / 1e3, "inih + plain BMP reader", plainNs / 1e3, storeNs / plainNs, samePictures, files.size());
    std::printf("The skin side also turns every value into the typed field of its section (%zu sections)\n"
                "and keeps the names for saving; the peer keeps the ini as text.\n", table.size());
    std::filesystem::remove_all(folder);
    return 0;
}
