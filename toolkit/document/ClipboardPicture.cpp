#include "toolkit/document/ClipboardPicture.h"

#include "toolkit/base/Exception.h"
#include "toolkit/document/Dib.h"

#include <windows.h>

namespace tk::doc {

namespace {

constexpr const char* clipboardName = "on the clipboard";

class OpenClipboardScope {
public:
    OpenClipboardScope()
    {
        if (!OpenClipboard(nullptr))
            throw Exception("Cannot open the clipboard: " + systemErrorMessage(lastSystemError()));
    }
    ~OpenClipboardScope() { CloseClipboard(); }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
};

double screenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return pixelsPerInch > 0 ? pixelsPerInch : Picture::screenPixelsPerInch;
}

} // namespace

Picture clipboardPicture()
{
    const double pixelsPerInch = screenPixelsPerInch();
    const OpenClipboardScope scope;
    // The system offers a bitmap placed there in any form as a device-independent one too.
    HANDLE data = IsClipboardFormatAvailable(CF_DIB) ? GetClipboardData(CF_DIB) : nullptr;
    if (!data)
        throw Exception("There is no picture on the clipboard to paste");
    const void* bytes = GlobalLock(data);
    if (!bytes)
        throw Exception("Cannot read the picture on the clipboard");
    try {
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        Picture picture = pictureFromDib(std::span(first, GlobalSize(data)), clipboardName, pixelsPerInch);
        GlobalUnlock(data);
        return picture;
    } catch (...) {
        GlobalUnlock(data);
        throw;
    }
}

} // namespace tk::doc
