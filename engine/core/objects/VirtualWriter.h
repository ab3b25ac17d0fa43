#pragma once
// Writes the values of the engine's object streams to a stream it does not own.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {
class Stream;
}

namespace engine {

class VirtualWriter {
public:
    explicit VirtualWriter(tk::Stream& stream) : m_stream(stream) {}
    VirtualWriter(const VirtualWriter&) = delete;
    VirtualWriter& operator=(const VirtualWriter&) = delete;
    virtual ~VirtualWriter() = default;

    tk::Stream& stream() const { return m_stream; }

    virtual void write(const void* buffer, std::size_t count) = 0;
    virtual void writeInteger(int value) = 0;
    virtual void writeBoolean(bool value) = 0;
    // UTF-8 text.
    virtual void writeString(std::string_view text) = 0;
    virtual void writeFloat(long double value) = 0;
    virtual void writeListBegin() = 0;
    virtual void writeListEnd() = 0;

    // The string-list form (see VirtualReader::readStrings). The object slots, when asked
    // for, are written as 0: references do not survive a file.
    void writeStrings(const std::vector<std::string>& strings, bool withObjects);

private:
    tk::Stream& m_stream;
};

using WriterFactory = std::unique_ptr<VirtualWriter> (*)(tk::Stream& stream);

} // namespace engine
