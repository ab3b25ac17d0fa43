/*
 * Builds one shared table of the identifiers that property descriptions use to turn stored names
 * into values and back. Label, for example, passes the alignment and textLayout lists to its
 * enumeration properties.
 */
#include "toolkit/gui/GuiNames.h"

#include <windows.h>

namespace tk {

// The table is created on first use and lives until the program ends. Class descriptions,
// themselves local statics, can therefore call this while they are being built, and may keep
// references into the table.
const GuiNames& guiNames()
{
    // The enumeration lists hold names without numbers, so a name's position has to match its
    // enumerator's value: Label's default alignment 0 is "taLeftJustify". Insert or reorder names
    // only together with the enumeration. The members must also follow the declaration order in
    // GuiNames, as designated initialisers require. Character sets are paired with explicit
    // numbers because the Windows constants have gaps.
    static const GuiNames names {
        .align = { "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient" },
        .anchor = { "akLeft", "akTop", "akRight", "akBottom" },
        .cursor = { "crDefault", "crArrow", "crHandPoint", "crHourGlass", "crIBeam", "crCross", "crSizeWE", "crSizeNS",
            "crSizeNWSE", "crSizeNESW", "crSizeAll", "crNo" },
        .borderStyle = { "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin" },
        .borderIcon = { "biSystemMenu", "biMinimize", "biMaximize", "biHelp" },
        .formPosition = { "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
            "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter" },
        .formStyle = { "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop" },
        .windowState = { "wsNormal", "wsMinimized", "wsMaximized" },
        .alignment = { "taLeftJustify", "taRightJustify", "taCenter" },
        .textLayout = { "tlTop", "tlCenter", "tlBottom" },
        .bevel = { "bvNone", "bvLowered", "bvRaised", "bvSpace" },
        .comboStyle = { "csDropDown", "csSimple", "csDropDownList" },
        .charCase = { "ecNormal", "ecUpperCase", "ecLowerCase" },
        .scrollStyle = { "ssNone", "ssHorizontal", "ssVertical", "ssBoth" },
        .staticBorder = { "sbsNone", "sbsSingle", "sbsSunken" },
        .buttonLayout = { "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom" },
        .fontStyle = { "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut" },
        .charset = { { ANSI_CHARSET, "ANSI_CHARSET" }, { DEFAULT_CHARSET, "DEFAULT_CHARSET" },
            { SYMBOL_CHARSET, "SYMBOL_CHARSET" }, { MAC_CHARSET, "MAC_CHARSET" }, { SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET" },
            { HANGEUL_CHARSET, "HANGEUL_CHARSET" }, { JOHAB_CHARSET, "JOHAB_CHARSET" }, { GB2312_CHARSET, "GB2312_CHARSET" },
            { CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET" }, { GREEK_CHARSET, "GREEK_CHARSET" },
            { TURKISH_CHARSET, "TURKISH_CHARSET" }, { VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET" },
            { HEBREW_CHARSET, "HEBREW_CHARSET" }, { ARABIC_CHARSET, "ARABIC_CHARSET" }, { BALTIC_CHARSET, "BALTIC_CHARSET" },
            { RUSSIAN_CHARSET, "RUSSIAN_CHARSET" }, { THAI_CHARSET, "THAI_CHARSET" },
            { EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET" }, { OEM_CHARSET, "OEM_CHARSET" } },
    };
    return names;
}

} // namespace tk
