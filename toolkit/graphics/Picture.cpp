/*
 * Owns one graphic of any format and passes its change notifications on as its own. Files and
 * streams follow the same path: look up the format by extension or class name, create an empty
 * graphic, let it read its data, then install it with setGraphic. Because installing comes last, a
 * failed read leaves the current picture in place.
 */
#include "toolkit/graphics/Picture.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Stream.h"
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/PictureFormats.h"

namespace tk {

void Picture::setGraphic(std::unique_ptr<Graphic> graphic)
{
    m_graphic = std::move(graphic);
    // The callback captures this, so the graphic reports to this picture for as long as it is held
    // here. Any earlier onChange handler of the graphic is replaced.
    if (m_graphic)
        m_graphic->onChange = [this](Graphic&) { changed(); };
    changed();
}

const ClassInfo& Picture::staticClassInfo()
{
    static const ClassInfo info("TPicture", &Persistent::staticClassInfo(), {},
                                [](Component*) -> Persistent* { return new Picture; });
    return info;
}

void Picture::assign(const Persistent& source)
{
    if (const auto* picture = dynamic_cast<const Picture*>(&source)) {
        // Assigning a picture to itself does nothing, so no copy is made and no change is
        // reported.
        if (picture != this)
            setGraphic(picture->m_graphic ? picture->m_graphic->clone() : nullptr);
    } else if (const auto* graphic = dynamic_cast<const Graphic*>(&source)) {
        if (graphic != m_graphic.get())
            setGraphic(graphic->clone());
    } else {
        Persistent::assign(source);
    }
}

Bitmap& Picture::bitmap()
{
    if (auto* bitmap = dynamic_cast<Bitmap*>(m_graphic.get()))
        return *bitmap;
    // The previous graphic is destroyed here, so pointers from graphic() become invalid, and a
    // change is reported.
    setGraphic(std::make_unique<Bitmap>());
    return static_cast<Bitmap&>(*m_graphic);
}

void Picture::loadFromFile(const std::string& fileName)
{
    // Searching for separators along with the dot keeps a dot in a folder name from counting:
    // "photo.jpg" gives ".jpg", but in "my.dir/photo" the last hit is the slash, so the extension
    // is empty and the load throws.
    const size_t dot = fileName.find_last_of("./\\");
    const std::string_view extension =
        dot != std::string::npos && fileName[dot] == '.' ? std::string_view(fileName).substr(dot) : std::string_view();
    const PictureFormat* format = PictureFormats::findByExtension(extension);
    if (!format)
        throwInvalidGraphic(fileName, "unknown picture file extension");
    std::unique_ptr<Graphic> graphic = format->create();
    graphic->loadFromFile(fileName);
    setGraphic(std::move(graphic));
}

void Picture::saveToFile(const std::string& fileName) const
{
    if (m_graphic)
        m_graphic->saveToFile(fileName);
}

void Picture::writeData(Stream& stream) const
{
    const std::string_view className = m_graphic ? m_graphic->className() : std::string_view();
    // The length is a single byte, so a class name may have at most 255 characters. A JPEG is
    // stored as 10, then "TJPEGImage", then its data; no picture is a single 0.
    const auto length = static_cast<std::uint8_t>(className.size());
    stream.writeBuffer(&length, 1);
    stream.writeBuffer(className.data(), className.size());
    if (m_graphic)
        m_graphic->writeData(stream);
}

void Picture::readData(Stream& stream)
{
    std::uint8_t length = 0;
    stream.readBuffer(&length, 1);
    std::string className(length, '\0');
    stream.readBuffer(className.data(), length);
    if (className.empty()) {
        setGraphic(nullptr);
        return;
    }
    const PictureFormat* format = PictureFormats::findByClassName(className);
    if (!format)
        throwInvalidGraphic(streamSource(stream), "unknown picture class " + className);
    std::unique_ptr<Graphic> graphic = format->create();
    graphic->readData(stream);
    setGraphic(std::move(graphic));
}

bool Picture::sameGraphicAs(const Picture& other) const
{
    if (!m_graphic || !other.m_graphic)
        return !m_graphic && !other.m_graphic;
    // The class name is compared first because it is cheap; only graphics of the same class are
    // saved to bytes for the full comparison.
    return m_graphic->className() == other.m_graphic->className() &&
           m_graphic->saveToBytes() == other.m_graphic->saveToBytes();
}

void Picture::defineProperties(Filer& filer)
{
    const auto* ancestor = dynamic_cast<const Picture*>(filer.ancestor());
    // With an ancestor, only a difference is stored. If the ancestor has a graphic and this
    // picture has none, the data is still written, as the single 0 byte that makes readData clear
    // the inherited picture.
    const bool hasData = ancestor ? !sameGraphicAs(*ancestor) : m_graphic != nullptr;
    filer.defineBinaryProperty(
        "Data", [this](Stream& stream) { readData(stream); }, [this](Stream& stream) { writeData(stream); }, hasData);
}

void Picture::changed()
{
    if (onChange)
        onChange(*this);
}

} // namespace tk
