#pragma once

#include "toolkit/base/Persistent.h"
#include "toolkit/graphics/Graphic.h"

#include <functional>
#include <memory>
#include <string>

namespace tk {

class Bitmap;
class Stream;

// Holds one graphic of any registered format; reads files by extension and stores itself
// in a layout as a binary property "Data": the graphic's class name, then its data.
class Picture : public Persistent {
public:
    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    Graphic* graphic() const { return m_graphic.get(); }
    void setGraphic(std::unique_ptr<Graphic> graphic);
    // Takes a copy of another picture's graphic, or of a graphic; other sources throw
    // ConvertError.
    void assign(const Persistent& source) override;
    // The graphic as a bitmap; a picture of another format is replaced by an empty bitmap.
    Bitmap& bitmap();

    int width() const { return m_graphic ? m_graphic->width() : 0; }
    int height() const { return m_graphic ? m_graphic->height() : 0; }

    // Reads a file (UTF-8 path) in the format its extension names; an unknown extension or
    // a damaged file throws InvalidGraphic naming the file.
    void loadFromFile(const std::string& fileName);
    // Writes the graphic in its own format.
    void saveToFile(const std::string& fileName) const;

    // The stored form: a length-prefixed class name (empty for no picture), then the
    // graphic's data. readData takes the rest of the stream.
    void writeData(Stream& stream) const;
    void readData(Stream& stream);
    void defineProperties(Filer& filer) override;

    std::function<void(Picture&)> onChange;

private:
    bool sameGraphicAs(const Picture& other) const;
    void changed();

    std::unique_ptr<Graphic> m_graphic;
};

} // namespace tk
