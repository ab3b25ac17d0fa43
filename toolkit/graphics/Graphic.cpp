#include "toolkit/graphics/Graphic.h"

#include "toolkit/graphics/ByteReader.h"

namespace tk {

void Graphic::setTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    changed();
}

std::vector<std::uint8_t> Graphic::saveData() const
{
    std::vector<std::uint8_t> file = saveToBytes();
    if (!sizePrefixedData())
        return file;
    std::vector<std::uint8_t> data(4 + file.size());
    const auto size = static_cast<std::uint32_t>(file.size());
    for (int i = 0; i < 4; ++i)
        data[i] = static_cast<std::uint8_t>(size >> (8 * i));
    std::copy(file.begin(), file.end(), data.begin() + 4);
    return data;
}

void Graphic::loadData(std::span<const std::uint8_t> data, std::string_view source)
{
    if (!sizePrefixedData()) {
        loadFromBytes(data, source);
        return;
    }
    ByteReader in(data, source);
    const std::uint32_t size = in.u32();
    loadFromBytes({in.take(size), size}, source);
}

void Graphic::changed()
{
    if (onChange)
        onChange(*this);
}

} // namespace tk
