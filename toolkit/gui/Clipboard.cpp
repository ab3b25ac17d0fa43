/*
 * Moves text and pictures between the toolkit and the Windows clipboard. Reads and writes open it
 * through a Session, which closes it again at scope end, while the two availability queries need
 * no opening. Writers build their memory blocks before opening, then empty the clipboard and hand
 * the blocks over. Readers copy the data out while the session lasts, since the blocks stay the
 * clipboard's property. A picture is read as a packed DIB by dib(), which bitmap() then decodes.
 */
#include "toolkit/gui/Clipboard.h"

#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/BmpCodec.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tk {

// Opens the clipboard for one operation; another program may hold it for a moment.
class Clipboard::Session {
public:
    Session()
    {
        // Up to 20 tries with 10 ms between them, so a clipboard that stays busy costs about 200
        // ms before the exception. A constructor that throws never runs the destructor, so
        // CloseClipboard only follows a successful open.
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (OpenClipboard(nullptr))
                return;
            Sleep(10);
        }
        throw Exception("Cannot open clipboard");
    }
    ~Session() { CloseClipboard(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

namespace {

constexpr size_t fileHeaderSize = sizeof(BITMAPFILEHEADER);

// Memory for the clipboard holding bytes; the clipboard owns it once placed.
HGLOBAL globalCopy(const std::uint8_t* bytes, size_t size)
{
    // SetClipboardData requires movable memory, hence GMEM_MOVEABLE and the lock around the copy.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!data)
        throw Exception("Out of memory for the clipboard");
    std::memcpy(GlobalLock(data), bytes, size);
    GlobalUnlock(data);
    return data;
}

// The offset of the pixels in a packed DIB: after the header, the colour table and the
// colour masks of a plain header with bit fields.
size_t pixelOffset(const BITMAPINFOHEADER& header)
{
    // A zero colour count means a full table for depths up to 8 bits: 8 bits give 256 entries of 4
    // bytes, so with a 40-byte header the pixels start at 1064.
    size_t colors = header.biClrUsed;
    if (colors == 0 && header.biBitCount <= 8)
        colors = size_t { 1 } << header.biBitCount;
    size_t offset = header.biSize + colors * sizeof(RGBQUAD);
    // Only the 40-byte header is followed by three separate masks, giving 40 + 12 = 52 without a
    // colour table; larger headers hold the masks inside themselves.
    if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER))
        offset += 3 * sizeof(DWORD);
    return offset;
}

} // namespace

Clipboard& clipboard()
{
    static Clipboard instance;
    return instance;
}

bool Clipboard::hasText() const { return IsClipboardFormatAvailable(CF_UNICODETEXT); }

std::wstring Clipboard::text() const
{
    Session session;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return {};
    const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
    if (!chars)
        return {};
    // The block may be larger than its text or lack a terminator, so the search for the null stops
    // at the block's end.
    const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::wstring result(chars, wcsnlen(chars, capacity));
    GlobalUnlock(data);
    return result;
}

void Clipboard::setText(const std::wstring& text)
{
    // The extra character is the terminating null, which CF_UNICODETEXT requires: "Hi" takes 6
    // bytes.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data)
        throw Exception("Out of memory for the clipboard");
    std::memcpy(GlobalLock(data), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    Session session;
    EmptyClipboard();
    // On success the system owns the block and it must not be freed here; on failure it is still
    // ours.
    if (!SetClipboardData(CF_UNICODETEXT, data)) {
        GlobalFree(data);
        throw Exception("Cannot place text on the clipboard");
    }
}

bool Clipboard::hasBitmap() const { return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB); }

void Clipboard::setBitmap(const Bitmap& bitmap)
{
    // A packed DIB is the BMP file without its file header.
    const std::vector<std::uint8_t> file = bitmap.saveToBytes();
    if (bitmap.empty() || file.size() <= fileHeaderSize)
        throw Exception("Cannot place an empty bitmap on the clipboard");
    const std::uint8_t* dib = file.data() + fileHeaderSize;
    HGLOBAL dibData = globalCopy(dib, file.size() - fileHeaderSize);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateDIBitmap(screen, header, CBM_INIT, dib + pixelOffset(*header),
        reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    Session session;
    EmptyClipboard();
    // The formats are placed independently and one is enough; an exception follows only when both
    // fail. Whichever handle the clipboard did not take is released here.
    const bool placedDib = SetClipboardData(CF_DIB, dibData) != nullptr;
    const bool placedBitmap = copy && SetClipboardData(CF_BITMAP, copy) != nullptr;
    if (!placedDib)
        GlobalFree(dibData);
    if (copy && !placedBitmap)
        DeleteObject(copy);
    if (!placedDib && !placedBitmap)
        throw Exception("Cannot place the bitmap on the clipboard");
}

std::optional<std::vector<std::uint8_t>> Clipboard::dib() const
{
    Session session;
    // The system offers a bitmap placed there in any form as a device-independent one too.
    HANDLE data = GetClipboardData(CF_DIB);
    if (!data)
        return std::nullopt;
    const auto* packed = static_cast<const std::uint8_t*>(GlobalLock(data));
    if (!packed)
        return std::nullopt;
    // The copy spans the whole memory block, whose size may be rounded up, so bytes can follow the
    // picture's own data.
    std::vector<std::uint8_t> bytes(packed, packed + GlobalSize(data));
    GlobalUnlock(data);
    return bytes;
}

std::unique_ptr<Bitmap> Clipboard::bitmap() const
{
    // The session inside dib() has ended by the time decoding starts, so the clipboard is not held
    // open meanwhile.
    const auto packed = dib();
    if (!packed)
        return nullptr;
    auto result = std::make_unique<Bitmap>();
    result->setPixels(decodeDib(*packed, "clipboard"));
    return result;
}

void Clipboard::clear()
{
    Session session;
    EmptyClipboard();
}

} // namespace tk
