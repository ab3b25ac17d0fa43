/*
 * Turns the clipboard's bitmap into a document picture, sized by the screen's horizontal
 * resolution.
 */
#include "app/windows/ClipboardPicture.h"

#include "toolkit/base/Exception.h"
#include "toolkit/document/Dib.h"
#include "toolkit/gui/Clipboard.h"

#include <windows.h>

namespace app {

namespace {

double screenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    // Falls back to the picture class's own constant when there is no screen context or it reports
    // no resolution, so the result stays usable as a divisor.
    return pixelsPerInch > 0 ? pixelsPerInch : tk::doc::Picture::screenPixelsPerInch;
}

} // namespace

tk::doc::Picture clipboardPicture()
{
    const double pixelsPerInch = screenPixelsPerInch();
    const auto dib = tk::clipboard().dib();
    if (!dib)
        throw tk::Exception("There is no picture on the clipboard to paste");
    return tk::doc::pictureFromDib(*dib, "on the clipboard", pixelsPerInch);
}

} // namespace app
