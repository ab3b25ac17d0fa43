/*
 * Decodes values that each start with a type byte: a public method reads the tag, picks the
 * payload's width from it, and assembles the payload from little-endian bytes. All payload bytes
 * pass through read(), which checks the stream's remaining length first. nextValue() and
 * endOfList() only peek, so the caller still has to read the value or list end they report.
 */
#include "engine/core/objects/BinaryReader.h"

#include "engine/core/math/ExtendedFloat.h"
#include "engine/core/objects/FilerCodePage.h"
#include "engine/core/objects/FilerUtf8.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/Unicode.h"

#include <type_traits>

namespace engine {

using tk::ValueType;

std::unique_ptr<VirtualReader> BinaryReader::create(tk::Stream& stream)
{
    return std::make_unique<BinaryReader>(stream);
}

void BinaryReader::read(void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    // Checked before reading, so that a request beyond the end is reported without filling part of
    // the buffer.
    if (static_cast<std::uint64_t>(stream().remaining()) < count)
        error("Stream read error");
    stream().readBuffer(buffer, count);
}

template <typename T>
T BinaryReader::readLittleEndian()
{
    unsigned char bytes[sizeof(T)];
    read(bytes, sizeof(T));
    std::make_unsigned_t<T> bits = 0;
    // Starts at the last, most significant byte: 34 12 gives 0x12, then 0x1234. The result does
    // not depend on the machine's byte order.
    for (std::size_t i = sizeof(T); i-- > 0;)
        bits = static_cast<std::make_unsigned_t<T>>((bits << 8) | bytes[i]);
    return static_cast<T>(bits);
}

std::string BinaryReader::readBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    read(bytes.data(), count);
    return bytes;
}

ValueType BinaryReader::readTag()
{
    return static_cast<ValueType>(readLittleEndian<std::uint8_t>());
}

ValueType BinaryReader::nextValue()
{
    const ValueType tag = readTag();
    // Steps back over the tag so that the next read finds it again; the stream must therefore be
    // seekable.
    stream().seek(-1, tk::SeekOrigin::Current);
    return tag;
}

int BinaryReader::readInteger()
{
    switch (readTag()) {
    case ValueType::Int8:
        // The signed type extends the sign when widened to int: byte FF gives -1, not 255.
        return readLittleEndian<std::int8_t>();
    case ValueType::Int16:
        return readLittleEndian<std::int16_t>();
    case ValueType::Int32:
        return readLittleEndian<std::int32_t>();
    default:
        readTypeError();
    }
}

bool BinaryReader::readBoolean()
{
    switch (readTag()) {
    case ValueType::False:
        return false;
    case ValueType::True:
        return true;
    default:
        readTypeError();
    }
}

std::string BinaryReader::readString()
{
    switch (readTag()) {
    case ValueType::String:
        // The one-byte length limits this form to 255 bytes, so it needs no checkedCount(), unlike
        // the 32-bit lengths below.
        return tk::ansiToUtf8(readBytes(readLittleEndian<std::uint8_t>()), filerCodePage());
    case ValueType::LString:
        return tk::ansiToUtf8(readBytes(checkedCount(readLittleEndian<std::int32_t>(), 1)), filerCodePage());
    case ValueType::WString: {
        // The stored length counts UTF-16 units, not bytes, hence the unit size of 2.
        std::u16string text(checkedCount(readLittleEndian<std::int32_t>(), 2), u'\0');
        for (char16_t& unit : text)
            unit = static_cast<char16_t>(readLittleEndian<std::uint16_t>());
        return tk::utf16ToUtf8(text);
    }
    case ValueType::Utf8String:
        return tk::utf16ToUtf8(decodeFilerUtf8(readBytes(checkedCount(readLittleEndian<std::int32_t>(), 1))));
    default:
        readTypeError();
    }
}

long double BinaryReader::readFloat()
{
    if (readTag() != ValueType::Extended)
        readTypeError();
    ExtendedBytes bytes {};
    read(bytes.data(), bytes.size());
    return decodeExtended(bytes);
}

void BinaryReader::readListBegin()
{
    if (readTag() != ValueType::List)
        readTypeError();
}

void BinaryReader::readListEnd()
{
    if (readTag() != ValueType::Null)
        readTypeError();
}

bool BinaryReader::endOfList()
{
    return nextValue() == ValueType::Null;
}

} // namespace engine
