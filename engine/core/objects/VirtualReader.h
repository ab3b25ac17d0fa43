#pragma once
// Reads the values of the engine's object streams. The reader works on a stream it does not
// own; every length or count it reads is checked against the bytes left before anything is
// allocated, so a damaged or hostile stream throws tk::ReadError (naming the stream).

#include "toolkit/base/ValueType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tk {
class Stream;
}

namespace engine {

class VirtualReader {
public:
    explicit VirtualReader(tk::Stream& stream) : m_stream(stream) {}
    VirtualReader(const VirtualReader&) = delete;
    VirtualReader& operator=(const VirtualReader&) = delete;
    virtual ~VirtualReader() = default;

    tk::Stream& stream() const { return m_stream; }
    virtual const char* readerName() const = 0;

    // Raw bytes; throws ReadError when fewer are left.
    virtual void read(void* buffer, std::size_t count) = 0;
    // The type of the next value, without consuming it.
    virtual tk::ValueType nextValue() = 0;
    virtual int readInteger() = 0;
    virtual bool readBoolean() = 0;
    // UTF-8 text.
    virtual std::string readString() = 0;
    virtual long double readFloat() = 0;
    virtual void readListBegin() = 0;
    virtual void readListEnd() = 0;
    virtual bool endOfList() = 0;

    // The string-list form: Boolean "with objects", count, then each string followed by an
    // integer when with objects. Those integers were object references of the writing
    // program and mean nothing here: they are read and dropped.
    std::vector<std::string> readStrings();

    // A count or length read from the stream that must fit `unitSize`-byte units in the
    // bytes left; a negative or too large one throws ReadError.
    std::size_t checkedCount(std::int64_t count, std::size_t unitSize) const;
    // ReadError "<reader>, read type error (stream)".
    [[noreturn]] void readTypeError() const;
    // ReadError "<message> (stream)".
    [[noreturn]] void error(const std::string& message) const;

    // Nesting guard for objects that read other objects: hostile data cannot nest
    // deeper than any real file does (1024 levels) and run the stack out.
    class NestingScope {
    public:
        explicit NestingScope(VirtualReader& reader);
        ~NestingScope() { --m_reader.m_depth; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;

    private:
        VirtualReader& m_reader;
    };

private:
    tk::Stream& m_stream;
    int m_depth { 0 };
};

using ReaderFactory = std::unique_ptr<VirtualReader> (*)(tk::Stream& stream);

} // namespace engine
