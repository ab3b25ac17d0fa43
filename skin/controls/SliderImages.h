#pragma once
// The slider's four default-look images (horizontal and vertical thumb and ruler) drawn from
// their pixel maps, their resource names, and the "UserImages" byte that says which of them
// a user replaced. Portable: the resource files are made from these maps by a tool, and
// native tests use the same pixels.

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/PixelBuffer.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tk {
class Stream;
}

namespace skin {

enum class SliderImage { HorizontalThumb, HorizontalRuler, VerticalThumb, VerticalRuler };
inline constexpr int sliderImageCount = 4;

// Magenta, the key colour of every image (its bottom-left pixel), and the two greys.
inline constexpr tk::Color sliderKeyColor = tk::rgb(255, 0, 255);
inline constexpr tk::Color sliderGreyA = tk::rgb(119, 119, 119);
inline constexpr tk::Color sliderGreyB = tk::rgb(140, 140, 140);

// The 24-bit pixels of a default image.
tk::PixelBuffer defaultSliderPixels(SliderImage image);

// Bit n set when image n was supplied by the user.
using SliderImageFlags = std::uint8_t;
inline constexpr SliderImageFlags sliderImageBit(SliderImage image)
{
    return static_cast<SliderImageFlags>(1u << static_cast<int>(image));
}

// Reads the stored byte; bits beyond the four images are dropped. A stream without the byte
// raises the stream's read error.
SliderImageFlags readUserImages(tk::Stream& stream);
void writeUserImages(tk::Stream& stream, SliderImageFlags flags);

} // namespace skin
