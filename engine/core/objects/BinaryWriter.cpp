/*
 * Encodes each value as a type byte followed by its payload, with integers and lengths sent low
 * byte first. Everything reaches the stream through write(), which adds no tag, so the order of
 * calls alone defines the layout. Lists carry no item count: writeListBegin() and writeListEnd()
 * must be paired by the caller, because a reader finds the end by its Null tag.
 */
#include "engine/core/objects/BinaryWriter.h"

#include "engine/core/math/ExtendedFloat.h"
#include "engine/core/objects/FilerCodePage.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/base/ValueType.h"

#include <cstdint>
#include <limits>

namespace engine {

using tk::ValueType;

namespace {

template <typename T>
void putLittleEndian(VirtualWriter& writer, T value)
{
    using Unsigned = std::make_unsigned_t<T>;
    // Shifting an unsigned copy keeps the bit pattern of negative values; 0x1234 is sent as 34 12.
    auto bits = static_cast<Unsigned>(value);
    unsigned char bytes[sizeof(T)];
    for (auto& byte : bytes) {
        byte = static_cast<unsigned char>(bits & 0xFF);
        bits = static_cast<Unsigned>(bits >> 8);
    }
    writer.write(bytes, sizeof(T));
}

} // namespace

std::unique_ptr<VirtualWriter> BinaryWriter::create(tk::Stream& stream)
{
    return std::make_unique<BinaryWriter>(stream);
}

void BinaryWriter::write(const void* buffer, std::size_t count)
{
    stream().writeBuffer(buffer, count);
}

void BinaryWriter::writeTag(unsigned char tag)
{
    write(&tag, 1);
}

void BinaryWriter::writeLength(std::size_t length)
{
    // Lengths are stored as signed 32-bit numbers, so a larger one would wrap to a wrong or
    // negative value.
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw tk::WriteError("String too long to store" + stream().nameSuffix());
    putLittleEndian(*this, static_cast<std::int32_t>(length));
}

void BinaryWriter::writeInteger(int value)
{
    // The smallest form that holds the value is chosen: with its tag, 127 takes two bytes, 128
    // three and 40000 five.
    if (value >= -128 && value <= 127) {
        writeTag(static_cast<unsigned char>(ValueType::Int8));
        putLittleEndian(*this, static_cast<std::int8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        writeTag(static_cast<unsigned char>(ValueType::Int16));
        putLittleEndian(*this, static_cast<std::int16_t>(value));
    } else {
        writeTag(static_cast<unsigned char>(ValueType::Int32));
        putLittleEndian(*this, static_cast<std::int32_t>(value));
    }
}

void BinaryWriter::writeBoolean(bool value)
{
    writeTag(static_cast<unsigned char>(value ? ValueType::True : ValueType::False));
}

void BinaryWriter::writeString(std::string_view text)
{
    // Goes through UTF-16, so the stored text does not depend on filerCodePage().
    writeWideString(tk::utf8ToUtf16(text));
}

void BinaryWriter::writeFloat(long double value)
{
    writeTag(static_cast<unsigned char>(ValueType::Extended));
    const ExtendedBytes bytes = encodeExtended(value);
    write(bytes.data(), bytes.size());
}

void BinaryWriter::writeListBegin()
{
    writeTag(static_cast<unsigned char>(ValueType::List));
}

void BinaryWriter::writeListEnd()
{
    writeTag(static_cast<unsigned char>(ValueType::Null));
}

void BinaryWriter::writeAnsiString(std::string_view text)
{
    const std::string bytes = tk::utf8ToAnsi(text, filerCodePage());
    // The size is measured after conversion, since the UTF-8 length may differ. 255 bytes still
    // fit the one-byte length; 256 need the long form.
    if (bytes.size() >= 256) {
        writeTag(static_cast<unsigned char>(ValueType::LString));
        writeLength(bytes.size());
    } else {
        writeTag(static_cast<unsigned char>(ValueType::String));
        putLittleEndian(*this, static_cast<std::uint8_t>(bytes.size()));
    }
    write(bytes.data(), bytes.size());
}

void BinaryWriter::writeWideString(std::u16string_view text)
{
    writeTag(static_cast<unsigned char>(ValueType::WString));
    // Counts UTF-16 units, so a character outside the basic plane counts as two and the payload is
    // twice this number of bytes.
    writeLength(text.size());
    for (const char16_t unit : text)
        putLittleEndian(*this, static_cast<std::uint16_t>(unit));
}

} // namespace engine
