#pragma once
// The names the form controller stores in layouts: the values of its enumerations. Class
// names are defined beside their classes; the classes a layout may create are listed in
// FormsClasses.cpp.

#include "toolkit/base/Properties.h"

#include <string>
#include <string_view>
#include <vector>

namespace skin {

struct FormsNames {
    tk::EnumNames borderIcon;
    tk::EnumNames positionInMonitor;
    tk::EnumNames clientInactiveEffect;
    tk::EnumNames quickButtonPosition;
    tk::EnumNames mdiTabKind;
    tk::EnumNames tileMode;
};

const FormsNames& formsNames();

// The message dialog's class name in layouts, and the texts and names it builds its dialogs
// from: a caption and a system icon per message type, a control name, caption and modal
// result per button, each caption with the key a skin's resource strings may replace it by.
inline constexpr std::string_view messageDialogClass = "TbsSkinMessage";

// The hint component's class name in layouts.
inline constexpr std::string_view skinHintClass = "TbsSkinHint";

struct MessageTypeName {
    std::wstring caption;
    std::string resourceKey;
    int systemIcon; // the IDI_ number, 0 for none
};

struct MessageButtonName {
    std::string name; // the button control's Name in the dialog
    std::wstring caption;
    std::string resourceKey;
    int modalResult;
};

struct MessageNames {
    // Indexed by MessageType and MessageButton.
    std::vector<MessageTypeName> types;
    std::vector<MessageButtonName> buttons;
    std::string labelName;
    std::string imageName;
    std::string checkBoxName;
    std::wstring showAgainCaption;
    std::string showAgainKey;
};

const MessageNames& messageNames();

// The standard items of a form's system and tray menus: the name each item has (by which the
// skinned menus draw its sign), the key of its caption in a skin's resource strings and the
// English caption.
struct StandardMenuItemName {
    std::string_view name;
    std::string_view resourceKey;
    std::wstring_view caption;
};

// The MDI tabs bar's skin section, and the suffixes that its list items' names add to their
// children's names: all tabs, and the tabs that did not fit.
inline constexpr std::string_view mdiTabsSection = "tab";
inline constexpr std::string_view mdiTabsListItemSuffix = "_BSFCHILDITEMBAR";
inline constexpr std::string_view mdiTabsHiddenListItemSuffix = "_BSFCHILDITEMBARHIDE";
// What an MDI child's item in the main form's window menu adds to the child's name.
inline constexpr std::string_view windowMenuItemSuffix = "_BSFCHILDITEM";

namespace systemMenuItems {
inline constexpr StandardMenuItemName minimize { "BSF_MINITEM", "MI_MINCAPTION", L"Mi&nimize" };
inline constexpr StandardMenuItemName maximize { "BSF_MAXITEM", "MI_MAXCAPTION", L"Ma&ximize" };
inline constexpr StandardMenuItemName restore { "BSF_RESTORE", "MI_RESTORECAPTION", L"&Restore" };
inline constexpr StandardMenuItemName rollUp { "BSF_ROLLUP", "MI_ROLLUPCAPTION", L"Ro&llUp" };
inline constexpr StandardMenuItemName minimizeToTray { "BSF_MINTOTRAY", "MI_MINTOTRAYCAPTION", L"Minimize to &Tray" };
inline constexpr StandardMenuItemName close { "BSF_CLOSE", "MI_CLOSECAPTION", L"&Close" };
inline constexpr StandardMenuItemName trayRestore { "TRAY_BSF_RESTORE", "MI_RESTORECAPTION", L"&Restore" };
inline constexpr StandardMenuItemName trayClose { "TRAY_BSF_CLOSE", "MI_CLOSECAPTION", L"&Close" };
} // namespace systemMenuItems

} // namespace skin
