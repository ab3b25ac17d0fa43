#pragma once
// The application's pictures as files: each name with the bytes the program stores for it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tools {

struct PictureFile {
    std::string fileName;
    std::function<std::vector<std::uint8_t>()> contents;
};

const std::vector<PictureFile>& appPictures();

// Writes every picture into the folder, making it when needed.
void writeAppPictures(const std::filesystem::path& folder);

} // namespace tools
