/*
 * Holds the fixed texts and numbers behind the form controller's stored enumerations and the
 * message dialog. Each table is built on the first call and shared by reference afterwards, so
 * callers must not expect a copy of their own.
 */
#include "skin/forms/FormsNames.h"

namespace skin {

const FormsNames& formsNames()
{
    // These strings are what layouts contain, so changing one would stop existing layouts from
    // matching it.
    static const FormsNames names {
        .borderIcon = { "biSystemMenu", "biMinimize", "biMaximize", "biRollUp", "biMinimizeToTray" },
        .positionInMonitor = { "bspDefault", "bspScreenCenter", "bspDesktopCenter" },
        .clientInactiveEffect = { "bsieSemiTransparent", "bsieBlur" },
        .quickButtonPosition = { "bsqbpLeft", "bsqbpRight" },
        .mdiTabKind = { "bstkTab", "bstkButton" },
        .tileMode = { "tbHorizontal", "tbVertical" },
    };
    return names;
}

const MessageNames& messageNames()
{
    // Types and buttons are looked up by enumeration value, so the order of the rows must follow
    // MessageType and MessageButton. The last type has neither caption nor icon. An ampersand
    // marks the access letter: NoToAll marks its o, as No already marks N.
    static const MessageNames names {
        .types = {
            { L"Warning", "MSG_CAP_WARNING", 32515 },
            { L"Error", "MSG_CAP_ERROR", 32513 },
            { L"Information", "MSG_CAP_INFORMATION", 32516 },
            { L"Confirm", "MSG_CAP_CONFIRM", 32514 },
            { L"", "", 0 },
        },
        .buttons = {
            { "Yes", L"&Yes", "MSG_BTN_YES", 6 },
            { "No", L"&No", "MSG_BTN_NO", 7 },
            { "OK", L"OK", "MSG_BTN_OK", 1 },
            { "Cancel", L"Cancel", "MSG_BTN_CANCEL", 2 },
            { "Abort", L"&Abort", "MSG_BTN_ABORT", 3 },
            { "Retry", L"&Retry", "MSG_BTN_RETRY", 4 },
            { "Ignore", L"&Ignore", "MSG_BTN_IGNORE", 5 },
            { "All", L"&All", "MSG_BTN_ALL", 12 },
            { "NoToAll", L"N&oToAll", "MSG_BTN_NOTOALL", 13 },
            { "YesToAll", L"&YesToAll", "MSG_BTN_YESTOALL", 14 },
            { "Help", L"&Help", "MSG_BTN_HELP", 0 },
            { "Close", L"Close", "MSG_BTN_CLOSE", 8 },
        },
        .labelName = "Message",
        .imageName = "Image",
        .checkBoxName = "checkbox",
        .showAgainCaption = L"Do not display this message again",
        .showAgainKey = "MSG_CAP_SHOWFLAG",
    };
    return names;
}

} // namespace skin
