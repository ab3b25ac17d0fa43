#include "toolkit/gui/Clipboard.h"

#include "toolkit/base/Exception.h"

#include <cstring>
#include <vector>

namespace tk {

// Opens the clipboard for one operation; another program may hold it for a moment.
class Clipboard::Session {
public:
    Session()
    {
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

// The pixels of a bitmap as a packed 32-bit bottom-up DIB (header followed by the bits).
std::vector<unsigned char> packedDib(HBITMAP bitmap)
{
    BITMAP info {};
    if (!GetObjectW(bitmap, sizeof(info), &info))
        throw Exception("Invalid bitmap");
    BITMAPINFOHEADER header {};
    header.biSize = sizeof(header);
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const size_t bitsSize = static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight) * 4;
    std::vector<unsigned char> dib(sizeof(header) + bitsSize);
    std::memcpy(dib.data(), &header, sizeof(header));
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), dib.data() + sizeof(header),
        reinterpret_cast<BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != info.bmHeight)
        throw Exception("Cannot read the bitmap's pixels");
    return dib;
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
    const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::wstring result(chars, wcsnlen(chars, capacity));
    GlobalUnlock(data);
    return result;
}

void Clipboard::setText(const std::wstring& text)
{
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data)
        throw Exception("Out of memory for the clipboard");
    std::memcpy(GlobalLock(data), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    Session session;
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, data)) {
        GlobalFree(data);
        throw Exception("Cannot place text on the clipboard");
    }
}

bool Clipboard::hasBitmap() const { return IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB); }

void Clipboard::setBitmap(HBITMAP bitmap)
{
    const std::vector<unsigned char> dib = packedDib(bitmap);
    HGLOBAL dibData = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    if (!dibData)
        throw Exception("Out of memory for the clipboard");
    std::memcpy(GlobalLock(dibData), dib.data(), dib.size());
    GlobalUnlock(dibData);
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0));
    Session session;
    EmptyClipboard();
    const bool placedDib = SetClipboardData(CF_DIB, dibData) != nullptr;
    const bool placedBitmap = copy && SetClipboardData(CF_BITMAP, copy) != nullptr;
    if (!placedDib)
        GlobalFree(dibData);
    if (copy && !placedBitmap)
        DeleteObject(copy);
    if (!placedDib && !placedBitmap)
        throw Exception("Cannot place the bitmap on the clipboard");
}

HBITMAP Clipboard::bitmap() const
{
    Session session;
    HANDLE data = GetClipboardData(CF_DIB);
    if (!data)
        return nullptr;
    const auto* packed = static_cast<const unsigned char*>(GlobalLock(data));
    if (!packed)
        return nullptr;
    const size_t size = GlobalSize(data);
    HBITMAP result = nullptr;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(packed);
    if (size >= sizeof(BITMAPINFOHEADER) && header->biSize >= sizeof(BITMAPINFOHEADER) && header->biSize < size) {
        size_t colors = header->biClrUsed;
        if (colors == 0 && header->biBitCount <= 8)
            colors = size_t { 1 } << header->biBitCount;
        size_t offset = header->biSize + colors * sizeof(RGBQUAD);
        if (header->biCompression == BI_BITFIELDS && header->biSize == sizeof(BITMAPINFOHEADER))
            offset += 3 * sizeof(DWORD);
        const long long width = header->biWidth;
        const long long height = header->biHeight < 0 ? -static_cast<long long>(header->biHeight) : header->biHeight;
        const long long stride = ((width * header->biBitCount + 31) / 32) * 4;
        if (width > 0 && height > 0 && offset <= size && static_cast<unsigned long long>(stride * height) <= size - offset) {
            HDC screen = GetDC(nullptr);
            result = CreateDIBitmap(screen, header, CBM_INIT, packed + offset, reinterpret_cast<const BITMAPINFO*>(header),
                DIB_RGB_COLORS);
            ReleaseDC(nullptr, screen);
        }
    }
    GlobalUnlock(data);
    return result;
}

void Clipboard::clear()
{
    Session session;
    EmptyClipboard();
}

} // namespace tk
