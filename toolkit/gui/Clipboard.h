#pragma once
// The system clipboard: text, and bitmaps placed both as CF_BITMAP and as CF_DIB so that
// every reader finds one it takes.

#include <memory>
#include <string>

#include <windows.h>

namespace tk {

class Bitmap;

class Clipboard {
public:
    bool hasText() const;
    std::wstring text() const;
    void setText(const std::wstring& text);

    bool hasBitmap() const;
    // Places a copy of the bitmap's picture.
    void setBitmap(const Bitmap& bitmap);
    // The clipboard's device-independent picture, or null when it holds none; a damaged
    // one throws an exception naming the clipboard.
    std::unique_ptr<Bitmap> bitmap() const;
    void clear();

private:
    class Session;
};

Clipboard& clipboard();

} // namespace tk
