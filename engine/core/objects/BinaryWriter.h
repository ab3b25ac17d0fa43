#pragma once
// The tagged binary form of the engine's object streams: each value is one type byte (the
// component stream's tags) and a little-endian payload. Integers take 1, 2 or 4 bytes,
// floats the 10-byte extended form, strings UTF-16 (writeString) or the single-byte code
// page (writeAnsiString).

#include "engine/core/objects/VirtualWriter.h"

#include <string_view>

namespace engine {

class BinaryWriter : public VirtualWriter {
public:
    using VirtualWriter::VirtualWriter;

    static std::unique_ptr<VirtualWriter> create(tk::Stream& stream);

    void write(const void* buffer, std::size_t count) override;
    void writeInteger(int value) override;
    void writeBoolean(bool value) override;
    void writeString(std::string_view text) override;
    void writeFloat(long double value) override;
    void writeListBegin() override;
    void writeListEnd() override;

    // UTF-8 text stored in the single-byte code page (see filerCodePage()).
    void writeAnsiString(std::string_view text);
    void writeWideString(std::u16string_view text);

private:
    void writeTag(unsigned char tag);
    void writeLength(std::size_t length);
};

} // namespace engine
