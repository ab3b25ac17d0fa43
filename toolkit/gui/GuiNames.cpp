#include "toolkit/gui/GuiNames.h"

#include "toolkit/base/ClassRegistry.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/CustomControl.h"
#include "toolkit/gui/Dialogs.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GraphicControl.h"
#include "toolkit/gui/GroupBox.h"
#include "toolkit/gui/Image.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MaskEdit.h"
#include "toolkit/gui/Memo.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/Panel.h"
#include "toolkit/gui/PopupMenu.h"
#include "toolkit/gui/RadioGroup.h"
#include "toolkit/gui/SpeedButton.h"
#include "toolkit/gui/StaticText.h"
#include "toolkit/gui/Timer.h"

namespace tk {

const GuiNames& guiNames()
{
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

void registerGuiClasses()
{
    static const bool registered = [] {
        registerClasses({
            &Form::staticClassInfo(),
            &MainMenu::staticClassInfo(),
            &PopupMenu::staticClassInfo(),
            &MenuItem::staticClassInfo(),
            &Timer::staticClassInfo(),
            &Panel::staticClassInfo(),
            &GroupBox::staticClassInfo(),
            &Label::staticClassInfo(),
            &StaticText::staticClassInfo(),
            &SpeedButton::staticClassInfo(),
            &Edit::staticClassInfo(),
            &MaskEdit::staticClassInfo(),
            &Memo::staticClassInfo(),
            &ComboBox::staticClassInfo(),
            &RadioGroup::staticClassInfo(),
            &PageControl::staticClassInfo(),
            &TabSheet::staticClassInfo(),
            &ImageListComponent::staticClassInfo(),
            &Image::staticClassInfo(),
            &SaveDialog::staticClassInfo(),
        });
        return true;
    }();
    (void)registered;
}

} // namespace tk
