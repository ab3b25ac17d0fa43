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

// The sections every skin file has, and their keys.
inline constexpr std::string_view versionSection = "VERSION";
inline constexpr std::string_view picturesSection = "PICTURES";
inline constexpr std::string_view formInfoSection = "FORMINFO";
inline constexpr std::string_view skinObjectsSection = "SKINOBJECTS";
inline constexpr std::string_view skinControlsSection = "SKINCONTROLS";
inline constexpr std::array<std::string_view, 5> requiredSections { versionSection, picturesSection, formInfoSection,
    skinObjectsSection, skinControlsSection };
// VERSION: the format number, then the identification in this order.
inline constexpr std::string_view versionKey = "ver";
inline constexpr std::array<std::string_view, 5> versionKeys { "skinname", "skinauthor", "authoremail", "authorurl",
    "skincomments" };
// PICTURES: the form picture, the inactive form picture, the mask and the numbered pictures.
inline constexpr std::string_view pictureKey = "picture";
inline constexpr std::string_view inactivePictureKey = "inactivepicture";
inline constexpr std::string_view maskKey = "mask";
inline constexpr std::string_view activePicturesList = "activepictures";
// SKINOBJECTS and SKINCONTROLS hold an unnamed list: "count" and the entries.
inline constexpr std::string_view skinEntryList = "";

// FORMINFO.
namespace formInfo {
inline constexpr std::string_view leftTopPoint = "lefttoppoint";
inline constexpr std::string_view rightTopPoint = "righttoppoint";
inline constexpr std::string_view leftBottomPoint = "leftbottompoint";
inline constexpr std::string_view rightBottomPoint = "rightbottompoint";
inline constexpr std::string_view clientRect = "clientrect";
inline constexpr std::string_view bgPictureIndex = "bgpictureindex";
inline constexpr std::string_view mdiBgPictureIndex = "mdibgpictureindex";
inline constexpr std::string_view leftStretch = "leftstretch";
inline constexpr std::string_view rightStretch = "rightstretch";
inline constexpr std::string_view topStretch = "topstretch";
inline constexpr std::string_view bottomStretch = "bottomstretch";
inline constexpr std::string_view stretchEffect = "stretcheffect";
inline constexpr std::string_view stretchType = "stretchtype";
inline constexpr std::string_view mdiBgStretchEffect = "mdibgstretcheffect";
inline constexpr std::string_view mdiBgStretchType = "mdibgstretchtype";
inline constexpr std::string_view maskRectArea = "maskrectarea";
inline constexpr std::string_view hitTestLeftTopPoint = "hittestlefttoppoint";
inline constexpr std::string_view hitTestRightTopPoint = "hittestrighttoppoint";
inline constexpr std::string_view hitTestLeftBottomPoint = "hittestleftbottompoint";
inline constexpr std::string_view hitTestRightBottomPoint = "hittestrightbottompoint";
inline constexpr std::string_view buttonsRect = "buttonsrect";
inline constexpr std::string_view captionRect = "captionrect";
inline constexpr std::string_view buttonsOffset = "buttonsoffset";
inline constexpr std::string_view buttonsInLeft = "buttonsinleft";
inline constexpr std::string_view mainMenuPopupUp = "mainmenupopupup";
inline constexpr std::string_view borderWidth = "borderwidth";
inline constexpr std::string_view formMinWidth = "formminwidth";
inline constexpr std::string_view formMinHeight = "formminheight";
inline constexpr std::string_view mdiTabsTransparent = "mditabstransparent";
inline constexpr std::string_view mainMenuBarTransparent = "mainmenubartransparent";
inline constexpr std::string_view autoRenderingInactiveImage = "autorenderinginactiveimage";
inline constexpr std::string_view inactiveEffect = "inactiveeffect";
} // namespace formInfo

// The groups of system colours a skin store serves, as layouts store them, in the order of
// SystemColorHook.
inline constexpr std::array<std::string_view, 2> systemColorHooks { "bsschHighLight", "bsschWindow" };

// The window class of the layered border windows of skinned forms, which skin broadcasts pass by.
inline constexpr std::wstring_view formLayerWindowClass = L"TbsFormLayerWindow";

} // namespace skin::names
