#pragma once
// The pictures of a skinned frame at the form's size: the skin's frame picture (or its
// inactive picture) cut into four border strips, stretched or tiled to the size, with the
// frame's objects painted onto them, and the skin's inactive effect applied while the frame
// is inactive when the skin asks for it. Portable: the controller draws the strips onto the
// window, and tests compare them with what the window shows.

#include "skin/forms/controller/SkinFrame.h"
#include "skin/graphics/Bitmap.h"

#include <functional>
#include <vector>

namespace skin {

class SkinData;
class SkinObject;

struct SkinFrameImages {
    Bitmap top;
    Bitmap left;
    Bitmap right;
    Bitmap bottom;
};

// Paints the strips for a form of `size`; topExtras (when given) draws onto the top strip
// before the objects, then the visible objects paint themselves in list order, those reaching
// below the client area's top onto the bottom strip. A skin whose cut does not fit its picture
// or the form gets no strips. An object's painting may run handlers that delete the objects
// (and the skin): it stops there and answers false.
bool paintSkinFrameImages(SkinFrameImages& images, const SkinData& skin, const SkinFrameLayout& layout,
    tk::Size size, bool active, const std::vector<SkinObject*>& objects,
    const std::function<void(Bitmap& top)>& topExtras = {});

// Each strip with where it lies on a window of `size`: the top at (0, 0), the left and right
// below it, the bottom at the window's foot.
void forEachStrip(const SkinFrameImages& images, tk::Size size,
    const std::function<void(const Bitmap& strip, tk::Point at)>& visit);

// The strips drawn onto a picture of the window.
void composeSkinFrame(Bitmap& window, const SkinFrameImages& images, tk::Size size);

} // namespace skin
