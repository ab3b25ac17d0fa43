#include "toolkit/graphics/Picture.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/ByteReader.h"
#include "toolkit/graphics/FileBytes.h"
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/PictureFormats.h"

namespace tk {

void Picture::setGraphic(std::unique_ptr<Graphic> graphic)
{
    m_graphic = std::move(graphic);
    if (m_graphic)
        m_graphic->onChange = [this](Graphic&) { changed(); };
    changed();
}

void Picture::assign(const Graphic* graphic)
{
    if (graphic == m_graphic.get())
        return;
    setGraphic(graphic ? graphic->clone() : nullptr);
}

Bitmap& Picture::bitmap()
{
    if (auto* bitmap = dynamic_cast<Bitmap*>(m_graphic.get()))
        return *bitmap;
    setGraphic(std::make_unique<Bitmap>());
    return static_cast<Bitmap&>(*m_graphic);
}

void Picture::loadFromFile(const std::filesystem::path& path)
{
    const std::string name = pathText(path);
    const PictureFormat* format = PictureFormats::findByExtension(pathText(path.extension()));
    if (!format)
        throwInvalidGraphic(name, "unknown picture file extension");
    std::unique_ptr<Graphic> graphic = format->create();
    graphic->loadFromBytes(readFileBytes(path), name);
    setGraphic(std::move(graphic));
}

void Picture::saveToFile(const std::filesystem::path& path) const
{
    if (m_graphic)
        writeFileBytes(path, m_graphic->saveToBytes());
}

std::vector<std::uint8_t> Picture::saveData() const
{
    std::vector<std::uint8_t> data;
    if (!m_graphic) {
        data.push_back(0);
        return data;
    }
    const std::string_view className = m_graphic->className();
    data.push_back(static_cast<std::uint8_t>(className.size()));
    data.insert(data.end(), className.begin(), className.end());
    const std::vector<std::uint8_t> graphicData = m_graphic->saveData();
    data.insert(data.end(), graphicData.begin(), graphicData.end());
    return data;
}

void Picture::loadData(std::span<const std::uint8_t> data, std::string_view source)
{
    ByteReader in(data, source);
    const std::uint8_t length = in.u8();
    const auto* name = reinterpret_cast<const char*>(in.take(length));
    const std::string_view className(name, length);
    if (className.empty()) {
        setGraphic(nullptr);
        return;
    }
    const PictureFormat* format = PictureFormats::findByClassName(className);
    if (!format)
        throwInvalidGraphic(source, "unknown picture class " + std::string(className));
    std::unique_ptr<Graphic> graphic = format->create();
    graphic->loadData(data.subspan(in.position()), source);
    setGraphic(std::move(graphic));
}

void Picture::changed()
{
    if (onChange)
        onChange(*this);
}

} // namespace tk
