#pragma once

#include "toolkit/graphics/Color.h"

#include <functional>

#include <windows.h>
#include <commctrl.h>

namespace tk {

class Bitmap;
class Canvas;

// A list of small images of one size, kept by the system's image list so that controls
// that take an image-list handle can use it too.
class ImageList {
public:
    explicit ImageList(int width = 16, int height = 16);
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;
    ~ImageList();

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Changes the image size; the images are removed.
    void setSize(int width, int height);
    int count() const;
    HIMAGELIST handle() const { return m_handle; }

    // Adds the images of a strip (as many as fit its width) and answers the index of the
    // first; white in mask marks the transparent pixels.
    int add(const Bitmap& images, const Bitmap* mask = nullptr);
    // Adds the images of a strip whose pixels of maskColor are transparent.
    int addMasked(const Bitmap& images, Color maskColor);
    void remove(int index);
    void clear();

    // Draws image index with its top left at (x, y); a disabled image is drawn in grey washed
    // out towards the button face colour. An index outside the list draws nothing.
    void draw(Canvas& canvas, int x, int y, int index, bool enabled = true) const;

    std::function<void(ImageList&)> onChange;

private:
    void create();
    void changed();

    int m_width;
    int m_height;
    HIMAGELIST m_handle = nullptr;
};

} // namespace tk
