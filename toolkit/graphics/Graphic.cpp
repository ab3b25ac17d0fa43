/*
 * Gives picture formats their common assignment, loading, saving and layout storage on top of a
 * few virtual methods. Streams and files all funnel into loadFromBytes() and saveToBytes(), which
 * work on whole blocks of memory. For layouts, defineProperties() registers readData() and
 * writeData() as a pair, and both ask sizePrefixedData() whether a size comes first, so they must
 * keep to the same form.
 */
#include "toolkit/graphics/Graphic.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/Filer.h"
#include "toolkit/graphics/GraphicError.h"

namespace tk {

const ClassInfo& Graphic::staticClassInfo()
{
    static const ClassInfo info("TGraphic", &Persistent::staticClassInfo(), {});
    return info;
}

void Graphic::assign(const Persistent& source)
{
    const auto* graphic = dynamic_cast<const Graphic*>(&source);
    if (!graphic)
        Persistent::assign(source);
    else if (graphic != this)
        assignGraphic(*graphic);
}

void Graphic::setTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    changed();
}

void Graphic::loadFromStream(Stream& stream)
{
    // Only the format knows where its data ends, so everything remaining is read and the position
    // is then moved back. A picture using 100 bytes from position 20 of a 500-byte stream leaves
    // it at 120. If loading throws, the position stays at the end.
    const std::int64_t start = stream.position();
    std::vector<std::uint8_t> bytes(static_cast<size_t>(stream.remaining()));
    stream.readBuffer(bytes.data(), bytes.size());
    const size_t used = loadFromBytes(bytes, streamSource(stream));
    stream.setPosition(start + static_cast<std::int64_t>(used));
}

void Graphic::saveToStream(Stream& stream) const
{
    const std::vector<std::uint8_t> bytes = saveToBytes();
    stream.writeBuffer(bytes.data(), bytes.size());
}

void Graphic::loadFromFile(const std::string& fileName)
{
    FileStream file(fileName, FileMode::OpenRead, FileShare::DenyWrite);
    loadFromStream(file);
}

void Graphic::saveToFile(const std::string& fileName) const
{
    FileStream file(fileName, FileMode::Create);
    saveToStream(file);
}

void Graphic::writeData(Stream& stream) const
{
    const std::vector<std::uint8_t> file = saveToBytes();
    if (sizePrefixedData()) {
        std::uint8_t size[4];
        // The size goes out lowest byte first whatever the machine's byte order: 0x1234 becomes 34
        // 12 00 00.
        for (int i = 0; i < 4; ++i)
            size[i] = static_cast<std::uint8_t>(file.size() >> (8 * i));
        stream.writeBuffer(size, sizeof size);
    }
    stream.writeBuffer(file.data(), file.size());
}

void Graphic::readData(Stream& stream)
{
    if (!sizePrefixedData()) {
        loadFromStream(stream);
        return;
    }
    std::uint8_t sizeBytes[4];
    stream.readBuffer(sizeBytes, sizeof sizeBytes);
    // The top byte is widened to unsigned before the shift, because as an int a value of 0x80 or
    // more would run into the sign bit.
    const std::uint32_t size = sizeBytes[0] | (sizeBytes[1] << 8) | (sizeBytes[2] << 16) |
                               (static_cast<std::uint32_t>(sizeBytes[3]) << 24);
    // Checked before the allocation, so a damaged size cannot ask for up to 4 GB.
    if (size > stream.remaining())
        throwInvalidGraphic(streamSource(stream), "the picture data ends too early");
    std::vector<std::uint8_t> bytes(size);
    stream.readBuffer(bytes.data(), bytes.size());
    // The count of used bytes is ignored here: the stream already stands after the stated size,
    // even if the picture needed less.
    loadFromBytes(bytes, streamSource(stream));
}

void Graphic::defineProperties(Filer& filer)
{
    const auto* ancestor = dynamic_cast<const Graphic*>(filer.ancestor());
    // Both pictures are saved to bytes for this comparison, but only when the class names match.
    // Without a graphic as ancestor the result is false, and any picture that is not empty is
    // stored.
    const bool sameAsAncestor =
        ancestor && ancestor->className() == className() && ancestor->saveToBytes() == saveToBytes();
    filer.defineBinaryProperty(
        "Data", [this](Stream& stream) { readData(stream); }, [this](Stream& stream) { writeData(stream); },
        !empty() && !sameAsAncestor);
}

void Graphic::changed()
{
    if (onChange)
        onChange(*this);
}

} // namespace tk
