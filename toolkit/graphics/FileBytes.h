#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tk {

// A path as UTF-8 text, for messages.
std::string pathText(const std::filesystem::path& path);

// The whole content of a file; a file that cannot be read throws, naming it.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace tk
