/*
 * Makes a picture from the clipboard's bitmap, sized by the screen's pixels per inch, and raises
 * an exception when there is none.
 */
#include "toolkit/document/ClipboardPicture.h"

#include "toolkit/base/Exception.h"
#include "toolkit/document/Dib.h"
#include "toolkit/gui/Clipboard.h"

#include <windows.h>

namespace tk::doc {

namespace {

double screenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    // A missing device context or a zero reading falls back to 96, because Picture rejects a
    // resolution that is not positive.
    return pixelsPerInch > 0 ? pixelsPerInch : Picture::screenPixelsPerInch;
}

} // namespace

Picture clipboardPicture()
{
    const double pixelsPerInch = screenPixelsPerInch();
    const auto dib = clipboard().dib();
    if (!dib)
        throw Exception("There is no picture on the clipboard to paste");
    return pictureFromDib(*dib, "on the clipboard", pixelsPerInch);
}

} // namespace tk::doc
