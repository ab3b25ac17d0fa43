#pragma once

#include "toolkit/graphics/Color.h"

#include <span>
#include <string_view>

// The names this library stores in layouts and files, kept in one place: picture class
// names written before a picture's data, and the identifiers of named colours.
namespace tk::names {

inline constexpr std::string_view GraphicClass = "TGraphic";
inline constexpr std::string_view PictureClass = "TPicture";
inline constexpr std::string_view BitmapClass = "TBitmap";
inline constexpr std::string_view JpegClass = "TJPEGImage";
inline constexpr std::string_view PngClass = "TPngImage";

struct ColorName {
    Color color;
    std::string_view ident;
};

std::span<const ColorName> colorNames();

} // namespace tk::names
