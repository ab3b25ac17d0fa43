#pragma once
// The system clipboard: text, and bitmaps placed both as CF_BITMAP and as CF_DIB so that
// every reader finds one it takes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // The picture as the clipboard holds it, a packed device-independent bitmap (the bytes of
    // a BMP file after its file header), for readers with pictures of their own.
    std::optional<std::vector<std::uint8_t>> dib() const;
    void clear();

private:
    class Session;
};

Clipboard& clipboard();

} // namespace tk
