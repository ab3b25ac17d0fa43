/*
 * Turns the clipboard's packed bitmap into a document picture, passing on the screen's horizontal
 * resolution, and throws when there is no bitmap.
 */
#include "toolkit/gui/ClipboardPicture.h"

#include "toolkit/base/Exception.h"
#include "toolkit/document/Dib.h"
#include "toolkit/gui/Clipboard.h"

#include <windows.h>

namespace tk {

namespace {

double screenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    // Without a screen context or a positive reading, the document's constant stands in for the
    // resolution.
    return pixelsPerInch > 0 ? pixelsPerInch : doc::Picture::screenPixelsPerInch;
}

} // namespace

doc::Picture clipboardPicture()
{
    const double pixelsPerInch = screenPixelsPerInch();
    const auto dib = clipboard().dib();
    if (!dib)
        throw Exception("There is no picture on the clipboard to paste");
    return doc::pictureFromDib(*dib, "on the clipboard", pixelsPerInch);
}

} // namespace tk
