#pragma once
// What the skinned controls' screen tests share: a form shown in front with a control test's
// event record, the test skin loaded into a store, pixels read from the screen, and the
// expected pixels of a horizontal and a vertical slider built from its four default bitmaps
// layer by layer as a user sees it.

#include "ScreenInput.h"
#include "ScreenPixels.h"
#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SliderGeometry.h"
#include "skin/controls/SliderImages.h"
#include "skin/graphics/Bitmap.h"
#include "TestSkin.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/gui/Control.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

namespace skin::test {

using skin::SliderImage;

// A form of the given size with a Russian caption, shown in front of everything; the tests
// record the events of its control by name and value.
class ControlForm : public tk::Form {
public:
    ControlForm(const std::wstring& caption, int width, int height)
    {
        skin::registerSkinControlsClasses();
        setBounds(60, 60, width, height);
        setCaption(caption + L": АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя");
    }
    void showInFront()
    {
        show();
        testsupport::bringToFront(handle());
        tk::test::pumpFor(100);
    }
    // A handler that records "name value".
    tk::NotifyEvent::Function recorder(std::string name, std::function<int()> value)
    {
        return [this, name = std::move(name), value = std::move(value)](tk::Persistent*) {
            events.push_back(name + " " + std::to_string(value()));
        };
    }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

// A form read from a layout text, shown in front with the mouse resting at restPoint; the
// layout's "Clicked" handlers record the names of the clicked components.
class LayoutForm : public tk::Form {
public:
    LayoutForm(std::string_view layout, const std::string& layoutName, POINT restPoint)
    {
        tk::registerGuiClasses();
        skin::registerSkinControlsClasses();
        publishHandler("Clicked", tk::NotifyEvent::Function([this](tk::Persistent* sender) {
            clicks.push_back(dynamic_cast<tk::Component*>(sender)->name());
        }));
        tk::MemoryStream stream(layout);
        stream.setName(layoutName);
        loadLayout(stream);
        show();
        testsupport::bringToFront(handle());
        testsupport::moveMouseTo(handle(), restPoint);
        tk::test::pumpFor(150);
    }
    std::vector<std::string> takeClicks() { return std::exchange(clicks, {}); }

    std::vector<std::string> clicks;
};

// A pixel of a skin picture as the screen shows it.
inline COLORREF picturePixel(const skin::Bitmap& picture, int x, int y)
{
    const skin::Color color = picture.pixel(x, y);
    return RGB(skin::redOf(color), skin::greenOf(color), skin::blueOf(color));
}

// Paints the control and lets the window's pixels reach the screen.
inline void repaintOnScreen(tk::Control& control)
{
    control.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
}

// A double click at a client point of a window whose second press stays held: the control
// gets a double-click message for it, for which the toolkit takes no hold of the mouse.
inline void holdDoubleClick(HWND window, POINT clientPoint)
{
    testsupport::moveMouseTo(window, clientPoint);
    testsupport::leftButton(true);
    testsupport::leftButton(false);
    testsupport::leftButton(true);
}

inline COLORREF colorRef(tk::Color color) { return static_cast<COLORREF>(tk::colorToRgb(color)); }

// The expected picture of a slider, built up layer by layer as a user sees it.
class Reference {
public:
    Reference(int width, int height, COLORREF background)
        : m_width(width)
        , m_height(height)
        , m_pixels(static_cast<size_t>(width * height), background)
    {
    }
    void set(int x, int y, COLORREF color)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[static_cast<size_t>(y * m_width + x)] = color;
    }
    // Draws w x h pixels read by `source` at (left, top), leaving out the key colour.
    void drawKeyed(int left, int top, int w, int h, const std::function<COLORREF(int, int)>& source, COLORREF key)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (const COLORREF color = source(x, y); color != key)
                    set(left + x, top + y, color);
    }
    void verticalLine(int x, int top, int length, COLORREF color)
    {
        for (int y = top; y < top + length; ++y)
            set(x, y, color);
    }
    // The number of pixels of the window on the screen that differ from the reference.
    int differences(HWND window, std::string& first) const
    {
        int count = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                const COLORREF shown = testsupport::clientPixel(window, x, y);
                const COLORREF expected = m_pixels[static_cast<size_t>(y * m_width + x)];
                if (shown != expected && count++ == 0)
                    first = "at " + std::to_string(x) + "," + std::to_string(y) + " shown " + std::to_string(shown)
                        + " expected " + std::to_string(expected);
            }
        return count;
    }

private:
    int m_width;
    int m_height;
    std::vector<COLORREF> m_pixels;
};

inline COLORREF pixelOf(const tk::PixelBuffer& pixels, int x, int y) { return colorRef(pixels.pixel(x, y)); }

// The application's slider in the default look: the form's colour, the 10-px ruler image
// tiled to 206 px at (6, 10) with 2-px ends, 27 ticks below it and the thumb's left half at
// the value's position, all keyed on magenta.
inline Reference defaultLook(int thumbLeft, COLORREF background = GetSysColor(COLOR_BTNFACE))
{
    const COLORREF magenta = RGB(255, 0, 255);
    Reference reference(218, 25, background);
    const tk::PixelBuffer ruler = skin::defaultSliderPixels(SliderImage::HorizontalRuler);
    for (const skin::RulerPiece& piece : skin::defaultRulerPieces(206, 10, 2))
        reference.drawKeyed(6 + piece.destination, 10, piece.length, 7,
            [&](int x, int y) { return pixelOf(ruler, piece.source + x, y); }, magenta);
    const skin::SliderRange range { 0, 255, 10, true };
    const skin::SliderTrack track { skin::SliderOrientation::Horizontal, 25, 201, 15 };
    for (int value = 0; value <= 255; value = value == 250 ? 255 : value + 10)
        reference.verticalLine(skin::valueToOffset(range, track, value) + 2, 22, 3, GetSysColor(COLOR_WINDOWTEXT));
    const tk::PixelBuffer thumb = skin::defaultSliderPixels(SliderImage::HorizontalThumb);
    reference.drawKeyed(thumbLeft, 6, 5, 15, [&](int x, int y) { return pixelOf(thumb, x, y); }, magenta);
    return reference;
}

// A vertical slider of width x 218 over 0 .. 255 in the default look: the 7-px ruler image
// tiled to 206 px at (10, 6) with 2-px ends, the thumb's left half (15 x 7) at the value's
// position, which grows upwards, and 27 ticks to the right of the thumb.
inline Reference defaultVerticalLook(int width, int thumbTop, COLORREF background = GetSysColor(COLOR_BTNFACE))
{
    const COLORREF magenta = RGB(255, 0, 255);
    Reference reference(width, 218, background);
    const tk::PixelBuffer ruler = skin::defaultSliderPixels(SliderImage::VerticalRuler);
    for (const skin::RulerPiece& piece : skin::defaultRulerPieces(206, 10, 2))
        reference.drawKeyed(10, 6 + piece.destination, 7, piece.length,
            [&](int x, int y) { return pixelOf(ruler, x, piece.source + y); }, magenta);
    const skin::SliderRange range { 0, 255, 10, true };
    const skin::SliderTrack track { skin::SliderOrientation::Vertical, 218, 199, 7 };
    for (int value = 0; value <= 255; value = value == 250 ? 255 : value + 10) {
        const int length = value == 0 || value == 255 ? 5 : 3;
        const int y = skin::valueToOffset(range, track, value) + 3;
        for (int x = 22; x < 22 + length; ++x)
            reference.set(x, y, GetSysColor(COLOR_WINDOWTEXT));
    }
    const tk::PixelBuffer thumb = skin::defaultSliderPixels(SliderImage::VerticalThumb);
    reference.drawKeyed(6, thumbTop, 15, 7, [&](int x, int y) { return pixelOf(thumb, x, y); }, magenta);
    return reference;
}

} // namespace skin::test
