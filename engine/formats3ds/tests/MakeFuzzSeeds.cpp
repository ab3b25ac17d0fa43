// Writes the fixtures into a folder, as the seeds of the 3DS fuzz target.

#include "ChunkFixtures.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: engine_3ds_fuzz_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : engine::test::seedFiles()) {
        std::ofstream file(folder / name, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << "engine_3ds_fuzz_seeds: cannot write " << (folder / name).string() << '\n';
            return 1;
        }
    }
    return 0;
}
