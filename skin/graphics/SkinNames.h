#pragma once
// The words that skin files store: the keywords of the value enumerations, the names of the
// fixed sections and the kind keywords of the skin entries. The keys of every kind of section
// are kept in SkinNames.cpp as well, in the field tables of the section classes.

#include <array>
#include <string_view>

namespace skin::names {

// In the order of the enumerations in IniValues.h.
inline constexpr std::array<std::string_view, 3> stretchTypes { "stfull", "sthorz", "stvert" };
inline constexpr std::array<std::string_view, 7> morphKinds { "mkdefault", "mkgradient", "mkleftgradient",
    "mkrightgradient", "mkleftslide", "mkrightslide", "mkpush" };
inline constexpr std::array<std::string_view, 6> inactiveEffects { "iebrightness", "iedarkness", "iegrayscale",
    "ienoise", "iesplitblur", "ieinvert" };
inline constexpr std::array<std::string_view, 7> commands { "cmclose", "cmmaximize", "cmminimize", "cmsysmenu",
    "cmdefault", "cmrollup", "cmminimizetotray" };
inline constexpr std::array<std::string_view, 3> alignments { "taleftjustify", "tarightjustify", "tacenter" };
// Bold, italic, underline, strike-out.
inline constexpr std::array<std::string_view, 4> fontStyles { "fsbold", "fsitalic", "fsunderline", "fsstrikeout" };

// A string list stores its length under its name followed by this.
inline constexpr std::string_view listCountSuffix = "count";
inline constexpr char skinEntrySeparator = ':';

inline constexpr std::string_view popupWindowSection = "POPUPWINDOW";
inline constexpr std::string_view layerFrameSection = "LAYERFRAME";
inline constexpr std::string_view hintWindowSection = "HINTWINDOW";
inline constexpr std::string_view skinColorsSection = "SKINCOLORS";

} // namespace skin::names
