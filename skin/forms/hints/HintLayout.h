#pragma once
// The arithmetic of a hint window, free of windows: its text with the line separator turned
// into line breaks, its size for the measured text (with a title and an image, in the default
// look or stretched from a skin's hint picture), where it opens at a rectangle, and how it is
// kept on the screen. Sizes may come from a hostile skin: every side stays in 0..32767.

#include "toolkit/base/Rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace skin {

inline constexpr std::wstring_view defaultHintLineSeparator = L"@";

// Every occurrence of separator, found in one left-to-right pass, becomes the two characters
// LF CR (in that order). The inserted breaks are never searched again, so a separator that
// holds CR or LF ends too; an empty separator changes nothing.
std::wstring replaceLineSeparators(std::wstring_view text, std::wstring_view separator);

// A skin's hint picture: its size, its client rectangle and the four corner points that
// divide it into the parts that stretch.
struct HintPicture {
    tk::Size size {};
    tk::Rect clientRect {};
    tk::Point leftTop {};
    tk::Point rightTop {};
    tk::Point leftBottom {};
    tk::Point rightBottom {};
};

// What a hint shows, as measured: the text, and for the title-and-image layout its bold
// title (empty when there is none) and the image list's image size (empty without an image).
struct HintContent {
    tk::Size text {};
    bool titleAndImage = false;
    bool hasTitle = false;
    tk::Size title {};
    bool hasImage = false;
    tk::Size image {};
};

// The window's size and, when skinned, the picture's client rectangle and corner points moved
// to it.
struct HintFrame {
    tk::Size size {};
    tk::Rect clientRect {};
    tk::Point leftTop {};
    tk::Point rightTop {};
    tk::Point leftBottom {};
    tk::Point rightBottom {};
};

// The size of a hint in the default look (null picture) or stretched from the picture. A
// skinned window grows until its corner points do not cross.
HintFrame measureHint(const HintContent& content, const HintPicture* picture);

// The top-left corner of a hint of the given size centred on anchor, above it or below it.
tk::Point hintPositionAtRect(const tk::Rect& anchor, tk::Size size, bool above);

// A hint whose right edge passes the limit moves left by its width + 2, one whose bottom
// passes it moves up by its height + 2 (beside the pointer rather than under it).
tk::Rect keepHintOnScreen(const tk::Rect& window, const tk::Rect& limit);

// The alphas a hint fades in through, up to and ending at target (0..255): steps of a tenth
// of it, at least 1.
std::vector<int> hintFadeAlphas(int target);

} // namespace skin
