#pragma once
// Reads the tagged binary form written by BinaryWriter. Strings may come in any of the
// four stored forms (short or long single-byte, UTF-16, UTF-8) and are returned as UTF-8;
// a value of another type than the one asked for throws ReadError "..., read type error".

#include "engine/core/objects/VirtualReader.h"

namespace engine {

class BinaryReader : public VirtualReader {
public:
    using VirtualReader::VirtualReader;

    static std::unique_ptr<VirtualReader> create(tk::Stream& stream);

    const char* readerName() const override { return "BinaryReader"; }

    void read(void* buffer, std::size_t count) override;
    tk::ValueType nextValue() override;
    int readInteger() override;
    bool readBoolean() override;
    std::string readString() override;
    long double readFloat() override;
    void readListBegin() override;
    void readListEnd() override;
    bool endOfList() override;

private:
    tk::ValueType readTag();
    template <typename T>
    T readLittleEndian();
    std::string readBytes(std::size_t count);
};

} // namespace engine
