#pragma once

#include "toolkit/base/Persistent.h"
#include "toolkit/graphics/PixelBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tk {

class Canvas;
class Stream;
struct Rect;

// A picture of some format: a bitmap, a JPEG or a PNG image. Its class name is what a
// layout stores before the picture's data.
class Graphic : public Persistent {
public:
    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    virtual std::unique_ptr<Graphic> clone() const = 0;

    virtual int width() const = 0;
    virtual int height() const = 0;
    bool empty() const { return width() == 0 || height() == 0; }

    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // Reads the picture from the start of data and answers how many bytes it used; source
    // names the file or stream in the exception a damaged picture raises.
    virtual size_t loadFromBytes(std::span<const std::uint8_t> data, std::string_view source) = 0;
    virtual std::vector<std::uint8_t> saveToBytes() const = 0;

    // Reads one picture from the stream's position and leaves the position after it; the
    // exception for a damaged picture names the stream.
    void loadFromStream(Stream& stream);
    void saveToStream(Stream& stream) const;
    // Files are named by UTF-8 paths; failures name the file.
    void loadFromFile(const std::string& fileName);
    void saveToFile(const std::string& fileName) const;

    // The picture as a layout stores it after its class name: the file, preceded by its
    // 32-bit size for the formats that write one. readData takes the rest of the stream.
    void writeData(Stream& stream) const;
    void readData(Stream& stream);
    // A graphic published on its own (a button's glyph) stores that data as "Data", unless
    // it is empty or equal to the ancestor's.
    void defineProperties(Filer& filer) override;

    // The picture's pixels in their natural format: Bit24 for an opaque picture, Bit32 with
    // straight alpha for one with an alpha channel; a bitmap answers its own pixels.
    virtual PixelBuffer toPixels() const = 0;
    // Takes the picture of another graphic, converting it to this format; other sources
    // throw ConvertError.
    void assign(const Persistent& source) override;

#ifdef _WIN32
    // Draws the picture stretched over rect, blending where it has alpha.
    virtual void draw(Canvas& canvas, const Rect& rect) const;
#endif

    std::function<void(Graphic&)> onChange;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) : Persistent(), m_transparent(other.m_transparent) {}
    virtual void assignGraphic(const Graphic& source) = 0;
    void changed();
    virtual bool sizePrefixedData() const { return false; }

private:
    bool m_transparent = false;
};

} // namespace tk
