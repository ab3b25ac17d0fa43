#pragma once
// The system clipboard: text, and bitmaps placed both as CF_BITMAP and as CF_DIB so that
// every reader finds one it takes.

#include <string>

#include <windows.h>

namespace tk {

class Clipboard {
public:
    bool hasText() const;
    std::wstring text() const;
    void setText(const std::wstring& text);

    bool hasBitmap() const;
    // Places a copy of the bitmap (as a device-independent one too); the caller keeps its own.
    void setBitmap(HBITMAP bitmap);
    // A new 32-bit bitmap with the clipboard's picture (the caller deletes it), or null.
    HBITMAP bitmap() const;
    void clear();

private:
    class Session;
};

Clipboard& clipboard();

} // namespace tk
