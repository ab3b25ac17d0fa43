#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testsupport {

// A folder of this test process's own under the system's temporary folder, made on first
// use and removed when the process ends. Tests of several programs, trees or checkouts that
// run at the same time never share a file name through it.
inline const std::filesystem::path& testFolder()
{
    struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::random_device random;
            const unsigned long long tag = (static_cast<unsigned long long>(random()) << 32) ^ random();
            path = std::filesystem::temp_directory_path() / ("mountloads-test-" + std::to_string(tag));
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

} // namespace testsupport
