#pragma once
// A stream over a growable block of memory. Seeking past the end is allowed; writing there
// fills the gap with zero bytes. Also serves as a string stream (construct from text,
// read it back with dataString()).

#include "toolkit/base/Stream.h"

#include <string>
#include <string_view>
#include <vector>

namespace tk {

class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string_view bytes);

    std::size_t read(void* buffer, std::size_t count) override;
    std::size_t write(const void* buffer, std::size_t count) override;
    std::int64_t seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t size() override { return static_cast<std::int64_t>(m_data.size()); }
    void setSize(std::int64_t size) override;

    const unsigned char* data() const { return m_data.data(); }
    unsigned char* data() { return m_data.data(); }
    const std::vector<unsigned char>& bytes() const { return m_data; }
    std::string dataString() const { return { m_data.begin(), m_data.end() }; }
    void clear();

    // Replaces the content with the whole of another stream or file; the position is 0.
    void loadFromStream(Stream& source);
    void loadFromFile(const std::string& fileName);
    void saveToStream(Stream& target) const;
    void saveToFile(const std::string& fileName) const;

private:
    std::vector<unsigned char> m_data;
    std::size_t m_position { 0 };
};

} // namespace tk
