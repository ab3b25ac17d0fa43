#pragma once
// Image lists for tests that show images on controls.

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"

namespace tk::test {

// A new image list owned by owner with two plain blue 16 x 16 images; the strip's bottom-left
// pixel, fuchsia, is its transparent colour.
inline ImageListComponent* blueImageList(Component* owner)
{
    auto* images = new ImageListComponent(owner);
    Bitmap strip;
    strip.setSize(32, 16);
    strip.canvas().brush().setColor(colors::Blue);
    strip.canvas().fillRect({ 0, 0, 32, 16 });
    strip.canvas().setPixel(0, 15, colors::Fuchsia);
    images->setStrip(strip);
    return images;
}

} // namespace tk::test
