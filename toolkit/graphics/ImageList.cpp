/*
 * Wraps a system image list and turns Bitmap strips into its entries. Each strip goes through
 * BitmapCopy, a temporary 24-bit DIB section that is deleted once the system has taken the pixels.
 * Enabled images are drawn straight from the list, while disabled ones are first rendered to
 * pixels by disabledLook. The handle is made by create() and belongs to the object; setSize
 * replaces it, so a handle fetched earlier must not be used after a resize.
 */
#include "toolkit/graphics/ImageList.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/DibSection.h"
#include "toolkit/graphics/GraphicError.h"

#include <cstring>

namespace tk {

namespace {

// A fresh 24-bit copy of a bitmap, which the image list may alter while taking it.
class BitmapCopy {
public:
    explicit BitmapCopy(const Bitmap& bitmap)
    {
        // The pixels are copied as one block, so the DIB section must use the same row stride and
        // row order as the PixelBuffer.
        const PixelBuffer pixels = bitmap.toPixels().converted(PixelFormat::Bit24);
        void* bits = nullptr;
        m_handle = createDibSection(pixels.width(), pixels.height(), PixelFormat::Bit24, {}, &bits);
        std::memcpy(bits, pixels.bits(), pixels.byteSize());
    }
    BitmapCopy(const BitmapCopy&) = delete;
    BitmapCopy& operator=(const BitmapCopy&) = delete;
    ~BitmapCopy() { DeleteObject(m_handle); }
    HBITMAP handle() const { return m_handle; }

private:
    HBITMAP m_handle = nullptr;
};

// A washed-out grey copy of an image for its disabled look: each opaque pixel's brightness
// is blended halfway towards the button face colour; masked pixels stay transparent.
PixelBuffer disabledLook(HIMAGELIST list, int index, int width, int height)
{
    Bitmap image(width, height);
    Bitmap mask(width, height);
    // Image and mask are drawn separately because the grey blend needs the plain colours, while
    // the mask alone tells which pixels are opaque: black there means opaque.
    ImageList_Draw(list, index, image.canvas().handle(), 0, 0, ILD_IMAGE);
    ImageList_Draw(list, index, mask.canvas().handle(), 0, 0, ILD_MASK);
    const Color face = colorToRgb(colors::BtnFace);
    PixelBuffer look(width, height, PixelFormat::Bit32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = look.scanLine(y) + x * 4;
            // A skipped pixel keeps the zeros the buffer was created with, so its alpha is 0.
            if (mask.pixel(x, y) != colors::Black)
                continue;
            const Color color = image.pixel(x, y);
            // The weights add up to 100, so grey stays within 0..255. Colour (200, 100, 50) gives
            // 12450 / 100 = 124, and against a face channel of 240 the result is (124 + 240) / 2 =
            // 182.
            const int grey = (redOf(color) * 30 + greenOf(color) * 59 + blueOf(color) * 11) / 100;
            pixel[0] = static_cast<std::uint8_t>((grey + blueOf(face)) / 2);
            pixel[1] = static_cast<std::uint8_t>((grey + greenOf(face)) / 2);
            pixel[2] = static_cast<std::uint8_t>((grey + redOf(face)) / 2);
            pixel[3] = 255;
        }
    return look;
}

} // namespace

ImageList::ImageList(int width, int height) : m_width(width), m_height(height)
{
    create();
}

ImageList::~ImageList()
{
    ImageList_Destroy(m_handle);
}

void ImageList::create()
{
    checkPictureSize(m_width, m_height, "image list");
    // ILC_MASK is needed for transparent drawing and for the ILD_MASK pass of disabledLook. The
    // list starts with room for 4 images and grows by 4.
    m_handle = ImageList_Create(m_width, m_height, ILC_COLOR24 | ILC_MASK, 4, 4);
    if (!m_handle)
        throwInvalidGraphic("image list", "the system could not create an image list");
}

void ImageList::setSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    ImageList_Destroy(m_handle);
    m_width = width;
    m_height = height;
    create();
    changed();
}

int ImageList::count() const
{
    return ImageList_GetImageCount(m_handle);
}

int ImageList::add(const Bitmap& images, const Bitmap* mask)
{
    if (images.empty())
        return -1;
    const BitmapCopy image(images);
    // The system derives the number of images from the strip's width: with 16-pixel images, a
    // 64-pixel strip added to a list of 3 makes images 3..6 and answers 3. The temporary mask copy
    // lives until the call has returned.
    const int first = mask ? ImageList_Add(m_handle, image.handle(), BitmapCopy(*mask).handle())
                           : ImageList_Add(m_handle, image.handle(), nullptr);
    changed();
    return first;
}

int ImageList::addMasked(const Bitmap& images, Color maskColor)
{
    if (images.empty())
        return -1;
    const BitmapCopy image(images);
    const int first = ImageList_AddMasked(m_handle, image.handle(), static_cast<COLORREF>(colorToRgb(maskColor)));
    changed();
    return first;
}

void ImageList::remove(int index)
{
    // The check also keeps -1 away from ImageList_Remove, which would take it as a request to
    // remove everything, as clear() does on purpose.
    if (index < 0 || index >= count())
        return;
    ImageList_Remove(m_handle, index);
    changed();
}

void ImageList::clear()
{
    if (count() == 0)
        return;
    ImageList_Remove(m_handle, -1);
    changed();
}

void ImageList::draw(Canvas& canvas, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= count())
        return;
    if (enabled)
        ImageList_Draw(m_handle, index, canvas.handle(), x, y, ILD_TRANSPARENT);
    else
        drawPixels(canvas.handle(), {x, y, x + m_width, y + m_height}, disabledLook(m_handle, index, m_width, m_height));
}

void ImageList::changed()
{
    if (onChange)
        onChange(*this);
}

} // namespace tk
