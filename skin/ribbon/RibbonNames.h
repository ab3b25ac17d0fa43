#pragma once
// The words the ribbon stores or looks up, in one table: its class names in component
// streams, the names it gives the pages it creates, and the skin sections it reads
// (case-sensitive, as skins spell them).

#include <functional>
#include <string>
#include <string_view>

namespace skin::ribbonNames {

// Class names in component streams (the items' classes are never written: a collection
// stores only its items' properties).
inline constexpr std::string_view ribbonClass = "TbsRibbon";
inline constexpr std::string_view ribbonPageClass = "TbsRibbonPage";
inline constexpr std::string_view ribbonTabClass = "TbsRibbonTab";
inline constexpr std::string_view ribbonButtonClass = "TbsRibbonButtonItem";
inline constexpr std::string_view appButtonClass = "TbsAppButton";
inline constexpr std::string_view appMenuClass = "TbsAppMenu";
inline constexpr std::string_view appMenuPageClass = "TbsAppMenuPage";
inline constexpr std::string_view appMenuItemClass = "TbsAppMenuItem";

// A new application-menu item is captioned with its class name and its index.
inline constexpr std::string_view appMenuItemCaptionPrefix = appMenuItemClass;

// The pages a ribbon creates for new tabs are named from this pattern with 1, 2, 3, ...
inline constexpr std::string_view pageNamePrefix = "bsRibbonPage";

// The skin sections: the ribbon's own (a tab-control description), its quick buttons' (the
// first one the skin has), its pages' scroll buttons', its application button's, and its
// application menu's with that menu's scroll bar.
namespace sections {
inline constexpr std::string_view ribbon = "officetab";
inline constexpr std::string_view quickButton = "officeribbonbutton";
inline constexpr std::string_view quickButtonFallback = "resizetoolbutton";
inline constexpr std::string_view scrollButton = "resizetoolbutton";
inline constexpr std::string_view appButton = "officemenubutton";
inline constexpr std::string_view appMenu = "appmenu";
inline constexpr std::string_view appMenuScrollBar = "vscrollbar";
} // namespace sections

// The first of prefix1, prefix2, ... that `taken` does not hold.
std::string uniqueName(std::string_view prefix, const std::function<bool(const std::string&)>& taken);

} // namespace skin::ribbonNames
