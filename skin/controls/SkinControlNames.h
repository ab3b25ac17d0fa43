#pragma once
// The words the skinned controls store, in one table: their class names in component
// streams, the spellings of their enumerations, and the names of the skin sections they
// look up by default (case-sensitive, as skins spell them).

#include "toolkit/base/Properties.h"

#include <string_view>

namespace skin::controlNames {

// Class names in component streams.
inline constexpr std::string_view skinControlClass = "TbsSkinControl";
inline constexpr std::string_view skinCustomControlClass = "TbsSkinCustomControl";
inline constexpr std::string_view sliderClass = "TbsSkinSlider";
inline constexpr std::string_view upDownClass = "TbsSkinUpDown";
inline constexpr std::string_view scrollBarClass = "TbsSkinScrollBar";
inline constexpr std::string_view buttonClass = "TbsSkinButton";
inline constexpr std::string_view checkRadioBoxClass = "TbsSkinCheckRadioBox";
inline constexpr std::string_view stdLabelClass = "TbsSkinStdLabel";
inline constexpr std::string_view graphicSkinControlClass = "TbsGraphicSkinControl";
inline constexpr std::string_view graphicSkinCustomControlClass = "TbsGraphicSkinCustomControl";
inline constexpr std::string_view speedButtonClass = "TbsSkinSpeedButton";
inline constexpr std::string_view menuButtonClass = "TbsSkinMenuButton";
inline constexpr std::string_view menuSpeedButtonClass = "TbsSkinMenuSpeedButton";
inline constexpr std::string_view panelClass = "TbsSkinPanel";
inline constexpr std::string_view paintPanelClass = "TbsSkinPaintPanel";
inline constexpr std::string_view statusBarClass = "TbsSkinStatusBar";
inline constexpr std::string_view skinPopupMenuClass = "TbsSkinPopupMenu";
inline constexpr std::string_view skinImagesMenuClass = "TbsSkinImagesMenu";
inline constexpr std::string_view imagesMenuItemClass = "TbsImagesMenuItem";
inline constexpr std::string_view imagesMenuItemsClass = "TbsImagesMenuItems";

// The button's glyph layout (ButtonLayout order), the box's state (CheckState order) and the
// label's ellipsis (EllipsisType order).
const tk::EnumNames& buttonLayoutNames();
const tk::EnumNames& checkStateNames();
const tk::EnumNames& ellipsisTypeNames();

// The slider's enumerations, in the order of SliderOrientation and SliderOption, and its
// binary property: a byte whose bit n is set when image n was supplied by the user.
const tk::EnumNames& sliderOrientationNames();
const tk::EnumNames& sliderOptionNames();
inline constexpr std::string_view sliderUserImagesProperty = "UserImages";
// In the order of UpDownOrientation.
const tk::EnumNames& upDownOrientationNames();
// In the order of TrackPosition.
const tk::EnumNames& trackPositionNames();
// In the order of ScrollBarKind.
const tk::EnumNames& scrollBarKindNames();
// The panel's border styles (PanelBorder order) and caption image places
// (CaptionImagePosition order).
const tk::EnumNames& panelBorderNames();
const tk::EnumNames& captionImagePositionNames();
// The program's bitmap resources of the slider's default images, in SliderImage order.
inline constexpr std::wstring_view sliderImageResources[] = { L"BS_HTB", L"BS_HRL", L"BS_VTB", L"BS_VRL" };

// The skin sections the controls look up when none is named.
namespace sections {
inline constexpr std::string_view button = "button";
inline constexpr std::string_view toolMenuButton = "toolmenubutton";
inline constexpr std::string_view toolButton = "toolbutton";
inline constexpr std::string_view bigToolButton = "bigtoolbutton";
inline constexpr std::string_view resizeButton = "resizebutton";
inline constexpr std::string_view resizeToolButton = "resizetoolbutton";
inline constexpr std::string_view hTrackToolButton = "htracktoolbutton";
inline constexpr std::string_view vTrackToolButton = "vtracktoolbutton";
inline constexpr std::string_view panel = "panel";
inline constexpr std::string_view resizeToolPanel = "resizetoolpanel";
inline constexpr std::string_view statusBar = "statusbar";
inline constexpr std::string_view checkBox = "checkbox";
inline constexpr std::string_view radioBox = "radiobox";
inline constexpr std::string_view stdLabel = "stdlabel";
inline constexpr std::string_view slider = "slider";
inline constexpr std::string_view hScrollBar = "hscrollbar";
inline constexpr std::string_view vScrollBar = "vscrollbar";
inline constexpr std::string_view bothHScrollBar = "bothhscrollbar";
inline constexpr std::string_view edit = "edit";
inline constexpr std::string_view buttonEdit = "buttonedit";
inline constexpr std::string_view editButton = "editbutton";
inline constexpr std::string_view comboButton = "combobutton";
inline constexpr std::string_view hUpDown = "hupdown";
inline constexpr std::string_view vUpDown = "vupdown";
} // namespace sections

// The edits.
inline constexpr std::string_view customEditClass = "TbsCustomEdit";
inline constexpr std::string_view skinCustomEditClass = "TbsSkinCustomEdit";
inline constexpr std::string_view skinNumericEditClass = "TbsSkinNumericEdit";

// The numeric edit's ValueType, in the order of skin::ValueType.
inline const tk::EnumNames valueType { "vtInteger", "vtFloat" };

// The edit's context menu in order: the resource string key of each item and its caption
// without a skin; an empty key is a separator.
struct EditMenuKey {
    std::string_view key;
    std::wstring_view caption;
};
inline constexpr EditMenuKey editMenuKeys[] = {
    { "EDIT_UNDO", L"Undo" },
    { "", L"-" },
    { "EDIT_CUT", L"Cut" },
    { "EDIT_COPY", L"Copy" },
    { "EDIT_PASTE", L"Paste" },
    { "EDIT_DELETE", L"Delete" },
    { "", L"-" },
    { "EDIT_SELECTALL", L"Select All" },
};

} // namespace skin::controlNames
