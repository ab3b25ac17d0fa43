/*
 * Connects skin bitmaps with Windows: draws and tiles them onto device contexts, paints toolkit
 * graphics into them, copies them to the clipboard and loads them from module resources. Drawing
 * first looks for a registered skin bitmap behind the context and, if there is one, stays in
 * memory. Otherwise the transparency flags choose between blending in a scratch copy and a GDI
 * call. Memory drawing counts pixels from the bitmap's corner while GDI takes logical coordinates,
 * so the window origin is subtracted on the memory paths only.
 */
#include "skin/graphics/Bitmap.h"

#include "skin/graphics/BitmapRegistry.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/PixelView.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/DibSurface.h"
#include "toolkit/graphics/Graphic.h"
#include "toolkit/gui/Clipboard.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skin {

namespace {

// The cast is not checked at run time, so the surface must really be a DibSurface.
tk::DibSurface& dibSurface(tk::BitmapSurface& surface)
{
    return static_cast<tk::DibSurface&>(surface);
}

// The part of the context that drawing can reach, in logical coordinates.
tk::Rect clipBox(HDC dc, const tk::Rect& fallback)
{
    RECT box {};
    // Only a failed call uses the fallback. A context whose clip region is empty gives an empty
    // box, and then nothing is drawn.
    if (GetClipBox(dc, &box) == ERROR)
        return fallback;
    return { box.left, box.top, box.right, box.bottom };
}

// A size for GDI, held within the int range.
int gdiSize(std::int64_t size)
{
    return static_cast<int>(std::min<std::int64_t>(size, std::numeric_limits<int>::max()));
}

POINT windowOrigin(HDC dc)
{
    // Starts at (0, 0), so a failed query moves nothing.
    POINT origin {};
    GetWindowOrgEx(dc, &origin);
    return origin;
}

// The rows of the DIB section selected into a device context, when there is one.
struct DcDib {
    Color* bits = nullptr;
    int width = 0;
    int height = 0;
    int bitCount = 0;
};

DcDib dcDibInfo(HDC dc)
{
    DIBSECTION section {};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // GetObject fills the whole DIBSECTION only for a DIB section; for another bitmap it returns a
    // smaller size, and the empty result has null bits. The height comes from the header because
    // its sign is kept there: positive means the bottom row lies first.
    if (!bitmap || GetObjectW(bitmap, sizeof section, &section) != sizeof section)
        return {};
    return { static_cast<Color*>(section.dsBm.bmBits), section.dsBm.bmWidth, section.dsBmih.biHeight,
             section.dsBm.bmBitsPixel };
}

} // namespace

Bitmap* findBitmapByDc(HDC dc)
{
    // A bitmap without pixels has a null context, so a null argument has to be turned away before
    // the search or it would match such a bitmap.
    if (!dc)
        return nullptr;
    for (Bitmap* bitmap : registeredBitmaps())
        if (bitmap->dc() == dc)
            return bitmap;
    return nullptr;
}

HBITMAP Bitmap::handle() const
{
    return empty() ? nullptr : dibSurface(*m_surface).handle();
}

HDC Bitmap::dc() const
{
    return empty() ? nullptr : dibSurface(*m_surface).dc();
}

tk::Canvas& Bitmap::canvas()
{
    // There is no test for an empty bitmap as in handle() and dc(): the surface must exist before
    // this is called.
    return dibSurface(*m_surface).canvas();
}

void Bitmap::draw(HDC dc, int x, int y) const
{
    draw(dc, tk::Rect::sized(x, y, m_width, m_height), { 0, 0, m_width, m_height });
}

void Bitmap::draw(HDC dc, int x, int y, const tk::Rect& source) const
{
    draw(dc, tk::Rect::sized(x, y, source.wideWidth(), source.wideHeight()), source);
}

void Bitmap::draw(HDC dc, const tk::Rect& destination) const
{
    draw(dc, destination, { 0, 0, m_width, m_height });
}

void Bitmap::draw(HDC dc, const tk::Rect& destination, const tk::Rect& source) const
{
    if (Bitmap* target = findBitmapByDc(dc)) {
        const POINT origin = windowOrigin(dc);
        // With a window origin of 10, logical column 25 is pixel column 15 of the target bitmap.
        draw(*target, destination.translated(-std::int64_t(origin.x), -std::int64_t(origin.y)), source);
        return;
    }
    drawToDcByFlags(dc, destination, source);
}

void Bitmap::draw(tk::Canvas& canvas, int x, int y) const { draw(canvas.handle(), x, y); }
void Bitmap::draw(tk::Canvas& canvas, int x, int y, const tk::Rect& source) const { draw(canvas.handle(), x, y, source); }
void Bitmap::draw(tk::Canvas& canvas, const tk::Rect& destination) const { draw(canvas.handle(), destination); }
void Bitmap::draw(tk::Canvas& canvas, const tk::Rect& destination, const tk::Rect& source) const
{
    draw(canvas.handle(), destination, source);
}

void Bitmap::drawToDcByFlags(HDC dc, const tk::Rect& destination, const tk::Rect& source) const
{
    if (empty() || destination.isEmpty() || source.isEmpty())
        return;
    // Alpha blending comes first, so a bitmap with both flags set takes this path too. Key-colour
    // drawing comes here only when the system's own transparent copy is not chosen.
    if (m_alphaBlend || (m_transparent && !systemTransparentBltChosen())) {
        readBlendWrite(dc, destination, source);
    } else if (m_transparent) {
        msimg32().transparentBlt(dc, destination.left, destination.top, gdiSize(destination.wideWidth()),
                                 gdiSize(destination.wideHeight()), this->dc(), source.left, source.top,
                                 gdiSize(source.wideWidth()), gdiSize(source.wideHeight()), 0x7F007F);
    } else {
        // In this mode, shrinking drops the surplus rows and columns instead of combining their
        // colours with the remaining ones.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, destination.left, destination.top, gdiSize(destination.wideWidth()), gdiSize(destination.wideHeight()),
                   this->dc(), source.left, source.top, gdiSize(source.wideWidth()), gdiSize(source.wideHeight()), SRCCOPY);
    }
}

// Alpha and key-colour drawing onto a plain device context: the destination area that the
// context can show is copied into a scratch bitmap, the source drawn into it in memory at
// the same scale, and the result copied back.
void Bitmap::readBlendWrite(HDC dc, const tk::Rect& destination, const tk::Rect& source) const
{
    // Only the visible part is copied, which keeps the scratch bitmap small however large the
    // destination is.
    const tk::Rect area = destination.intersected(clipBox(dc, destination));
    if (area.isEmpty())
        return;
    Bitmap scratch;
    scratch.setSize(area.width(), area.height());
    BitBlt(scratch.dc(), 0, 0, area.width(), area.height(), dc, area.left, area.top, SRCCOPY);
    // The full destination is passed, merely shifted, because cutting it would change the scale.
    // For a destination from 0 to 100 of which 40 to 60 is visible, the scratch is 20 wide and the
    // destination becomes -40 to 60.
    drawInto({ scratch.bits(), area.width(), area.width(), area.height() },
             destination.translated(-std::int64_t(area.left), -std::int64_t(area.top)),
             { 0, 0, area.width(), area.height() }, source, Sampling::Truncate);
    BitBlt(dc, area.left, area.top, area.width(), area.height(), scratch.dc(), 0, 0, SRCCOPY);
}

// Tiles go into another skin bitmap, straight into a bottom-up 32-bit DIB section selected
// into the context, or through GDI, whichever the context allows.
void Bitmap::tile(HDC dc, const tk::Rect& destination, const tk::Rect& source) const
{
    if (source.wideWidth() == 0 || source.wideHeight() == 0)
        return;
    Bitmap* target = findBitmapByDc(dc);
    const POINT origin = windowOrigin(dc);
    const DcDib dib = target ? DcDib {} : dcDibInfo(dc);
    // The direct path views the rows as bottom-up, so a DIB section with a negative height, stored
    // from the top, goes through GDI instead.
    const bool direct = dib.bits && dib.bitCount == 32 && dib.height > 0;
    // GDI may still hold batched calls for this bitmap; they must be finished before its memory is
    // written directly, or they could land on top of the tiles.
    if (direct)
        GdiFlush();
    const DrawMode mode = drawModeOf(m_alphaBlend, m_transparent);
    // Tiles are laid out in logical coordinates, like the clip box. Only the two memory paths use
    // the moved rectangle, as GDI applies the window origin itself and would shift it twice.
    forEachTile(destination, source, clipBox(dc, destination), [&](const tk::Rect& tile, const tk::Rect& tileSource) {
        const tk::Rect moved = tile.translated(-std::int64_t(origin.x), -std::int64_t(origin.y));
        if (target)
            draw(*target, moved, tileSource);
        else if (direct)
            stretchPixels(PixelView::bottomUp(dib.bits, dib.width, dib.height), moved, moved,
                          { bits(), m_width, m_width, m_height }, tileSource, mode, Sampling::Round);
        else
            drawToDcByFlags(dc, tile, tileSource);
    });
}

void Bitmap::tile(tk::Canvas& canvas, const tk::Rect& destination, const tk::Rect& source) const
{
    tile(canvas.handle(), destination, source);
}

void Bitmap::tileClip(HDC dc, const tk::Rect& destination, const tk::Rect& clip, const tk::Rect& source) const
{
    // As in the in-memory version, the clip selects whole tiles and does not cut them. Each tile
    // goes through draw, which looks up the target and handles the window origin, so the tile is
    // passed on unmoved.
    forEachTile(destination, source, clipBox(dc, destination), [&](const tk::Rect& tile, const tk::Rect& tileSource) {
        if (clip.isEmpty() || !tile.intersected(clip).isEmpty())
            draw(dc, tile, tileSource);
    });
}

void Bitmap::tileClip(tk::Canvas& canvas, const tk::Rect& destination, const tk::Rect& clip,
                      const tk::Rect& source) const
{
    tileClip(canvas.handle(), destination, clip, source);
}

// The graphic is drawn over magenta; every pixel it changed is taken with its alpha byte.
void Bitmap::drawGraphic(const tk::Graphic& graphic, const tk::Rect& destination)
{
    if (empty())
        return;
    tk::Bitmap scratch(m_width, m_height, tk::PixelFormat::Bit32);
    tk::Canvas& canvas = scratch.canvas();
    canvas.brush().setColor(tk::colors::Fuchsia);
    canvas.fillRect({ -1, -1, m_width + 1, m_height + 1 });
    canvas.stretchDraw(destination, graphic);
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* row = scratch.scanLine(y);
        Color* out = scanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const std::uint8_t* p = row + 4 * x;
            // Pure magenta marks what the graphic did not touch, so pixels that the graphic itself
            // paints in that colour are skipped too and the bitmap keeps its old ones there.
            if (!(p[0] == 255 && p[1] == 0 && p[2] == 255))
                out[x] = p[0] | (p[1] << 8) | (p[2] << 16) | (Color(p[3]) << 24);
        }
    }
}

void Bitmap::copyToClipboard() const
{
    // The pixels go through a toolkit bitmap because that is what the clipboard is given.
    tk::Bitmap copy;
    assignTo(copy);
    tk::clipboard().setBitmap(copy);
}

void Bitmap::loadFromResource(const std::wstring& moduleFile, const std::wstring& name)
{
    // Loading as a data file maps the module for its resources without running its code. If that
    // fails, the bitmap stays as it is.
    HMODULE module = LoadLibraryExW(moduleFile.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return;
    // Frees the module when the function ends, also when loading the resource throws. It must
    // outlive the call below, which reads from the module.
    struct Release {
        HMODULE module;
        ~Release() { FreeLibrary(module); }
    } release { module };
    loadFromResource(module, name);
}

void Bitmap::loadFromResource(HMODULE module, const std::wstring& name)
{
    // Looking the name up first makes a missing resource leave the bitmap unchanged, without
    // starting the load.
    if (!FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(2)))
        return;
    tk::Bitmap bitmap;
    bitmap.loadFromResourceName(module, name);
    assign(bitmap);
}

} // namespace skin
