#pragma once

namespace tk {
class PngImage;
}

namespace skin {

class Bitmap;

// The bitmap takes the picture's size and pixels. A picture with an alpha plane gives each
// pixel its alpha; one without is opaque. AlphaBlend then tells whether any pixel is partly
// transparent.
void assignPngToBitmap(Bitmap& bitmap, const tk::PngImage& png);

} // namespace skin
