/*
 * Holds the one table that pairs colour values with the identifiers stored for them, for lookups
 * in both directions.
 */
#include "toolkit/graphics/GraphicsNames.h"

#include <array>

namespace tk::names {

// The span and the identifiers in it point to static storage, so callers may keep them, as
// colorToIdent does when it returns an entry's string_view.
std::span<const ColorName> colorNames()
{
    using namespace colors;
    // The size must follow the rows: an extra row does not compile, while a missing one leaves a
    // zeroed entry at the end. Identifiers cannot be derived from the constants, since
    // DarkShadow3D is stored as cl3DDkShadow and Light3D as cl3DLight. Lookups take the first
    // match, so a second name for a colour placed further down could be read but would never be
    // the one given back for that colour.
    static constexpr std::array<ColorName, 52> table{{
        {Black, "clBlack"},
        {Maroon, "clMaroon"},
        {Green, "clGreen"},
        {Olive, "clOlive"},
        {Navy, "clNavy"},
        {Purple, "clPurple"},
        {Teal, "clTeal"},
        {Gray, "clGray"},
        {Silver, "clSilver"},
        {Red, "clRed"},
        {Lime, "clLime"},
        {Yellow, "clYellow"},
        {Blue, "clBlue"},
        {Fuchsia, "clFuchsia"},
        {Aqua, "clAqua"},
        {White, "clWhite"},
        {MoneyGreen, "clMoneyGreen"},
        {SkyBlue, "clSkyBlue"},
        {Cream, "clCream"},
        {MedGray, "clMedGray"},
        {ActiveBorder, "clActiveBorder"},
        {ActiveCaption, "clActiveCaption"},
        {AppWorkSpace, "clAppWorkSpace"},
        {Background, "clBackground"},
        {BtnFace, "clBtnFace"},
        {BtnHighlight, "clBtnHighlight"},
        {BtnShadow, "clBtnShadow"},
        {BtnText, "clBtnText"},
        {CaptionText, "clCaptionText"},
        {Default, "clDefault"},
        {GradientActiveCaption, "clGradientActiveCaption"},
        {GradientInactiveCaption, "clGradientInactiveCaption"},
        {GrayText, "clGrayText"},
        {Highlight, "clHighlight"},
        {HighlightText, "clHighlightText"},
        {HotLight, "clHotLight"},
        {InactiveBorder, "clInactiveBorder"},
        {InactiveCaption, "clInactiveCaption"},
        {InactiveCaptionText, "clInactiveCaptionText"},
        {InfoBk, "clInfoBk"},
        {InfoText, "clInfoText"},
        {Menu, "clMenu"},
        {MenuBar, "clMenuBar"},
        {MenuHighlight, "clMenuHighlight"},
        {MenuText, "clMenuText"},
        {None, "clNone"},
        {ScrollBar, "clScrollBar"},
        {DarkShadow3D, "cl3DDkShadow"},
        {Light3D, "cl3DLight"},
        {Window, "clWindow"},
        {WindowFrame, "clWindowFrame"},
        {WindowText, "clWindowText"},
    }};
    return table;
}

} // namespace tk::names
