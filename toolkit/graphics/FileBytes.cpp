/*
 * Moves whole files between disk and memory in binary mode, raising InvalidGraphic with the path
 * when a file cannot be opened.
 */
#include "toolkit/graphics/FileBytes.h"

#include "toolkit/graphics/GraphicError.h"

#include <fstream>
#include <iterator>

namespace tk {

std::string pathText(const std::filesystem::path& path)
{
    // In C++20 u8string() yields char8_t, so the bytes are copied one by one into a plain string.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throwInvalidGraphic(pathText(path), "cannot open the file");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, since the stream is then already in a failed state.
    if (!file)
        throwInvalidGraphic(pathText(path), "cannot write the file");
}

} // namespace tk
