#pragma once
// The control library's own bitmaps as files: each file name with the bytes the program
// stores for it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct SkinBitmapFile {
    std::string fileName;
    std::vector<std::uint8_t> bytes;
};

std::vector<SkinBitmapFile> skinBitmaps();

// Writes every bitmap into the folder, making it when needed.
void writeSkinBitmaps(const std::filesystem::path& folder);

} // namespace tools
