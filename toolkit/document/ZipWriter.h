#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tk::doc {

// Builds a zip archive in memory: each entry deflated (or stored when deflating does not make
// it smaller) behind its local header, then the central directory and its end record.
class ZipWriter {
public:
    void add(const std::string& name, std::span<const std::uint8_t> data);
    void add(const std::string& name, std::string_view text);

    // The whole archive; the writer is empty again afterwards.
    std::vector<std::uint8_t> finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc { 0 };
        std::uint32_t compressedSize { 0 };
        std::uint32_t size { 0 };
        std::uint16_t method { 0 };
        std::uint16_t flags { 0 };
        std::uint32_t offset { 0 };
    };

    void writeHeaderFields(const Entry& entry);

    std::vector<std::uint8_t> m_bytes;
    std::vector<Entry> m_entries;
};

} // namespace tk::doc
