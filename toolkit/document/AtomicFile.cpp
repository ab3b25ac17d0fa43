/*
 * Saves a file so that its name stands for either the old contents or the complete new ones: the
 * bytes go to a temporary file, which is closed and then renamed over the target. Failures come
 * out as tk::Exception.
 */
#include "toolkit/document/AtomicFile.h"

#include "toolkit/base/Exception.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace tk::doc {

namespace fs = std::filesystem;

namespace {

fs::path pathFromUtf8(const std::string& text)
{
    // char8_t marks the text as UTF-8, whatever the platform's narrow encoding is.
    return fs::path(std::u8string(text.begin(), text.end()));
}

fs::path temporaryPathBeside(const fs::path& target)
{
    std::random_device random;
    // Staying in the target's folder avoids a rename across file systems, which would fail.
    fs::path name = target.filename();
    name += ".~" + std::to_string(random()) + ".tmp";
    return target.parent_path() / name;
}

void writeBytes(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::system_error(errno, std::generic_category(), "cannot create the file");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may reach the disk only here, so the stream is checked again after closing.
    out.close();
    if (!out)
        throw std::system_error(errno, std::generic_category(), "cannot write the file");
}

} // namespace

void writeFileAtomically(const std::string& fileName, std::span<const std::uint8_t> bytes)
{
    if (fileName.empty())
        throw Exception("Cannot save a file without a name");
    const fs::path target = pathFromUtf8(fileName);
    const fs::path temporary = temporaryPathBeside(target);
    try {
        writeBytes(temporary, bytes);
        fs::rename(temporary, target);
    } catch (const std::exception& error) {
        // With an error_code, a failed cleanup cannot replace the error being reported.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw Exception("Cannot save " + fileName + ": " + error.what());
    }
}

} // namespace tk::doc
