/*
 * Translates colour numbers to their names and back by walking one shared table in either
 * direction. A number or name without an entry gives an empty optional, leaving the caller to
 * choose another form.
 */
#include "toolkit/gui/ColorProperty.h"

#include "toolkit/base/StringUtils.h"

#include <array>
#include <utility>

namespace tk {

namespace {

using Entry = std::pair<std::int32_t, const char*>;

// The top byte 0xFF marks a system colour and makes the signed value negative: system(15) is
// 0xFF00000F, or -16777201. The low byte is the index GetSysColor takes.
constexpr std::int32_t system(int index) { return static_cast<std::int32_t>(0xFF000000u | static_cast<unsigned>(index)); }

// Plain colours keep red in the lowest byte, so clRed is 0x0000FF and clBlue 0xFF0000. Numbers and
// names are each unique, which lets a colour survive the trip both ways. The array size must grow
// with the table: a size too large would leave entries with null names for the searches to trip
// over.
constexpr std::array<Entry, 50> colorTable { {
    { 0x000000, "clBlack" }, { 0x000080, "clMaroon" }, { 0x008000, "clGreen" }, { 0x008080, "clOlive" },
    { 0x800000, "clNavy" }, { 0x800080, "clPurple" }, { 0x808000, "clTeal" }, { 0x808080, "clGray" },
    { 0xC0C0C0, "clSilver" }, { 0x0000FF, "clRed" }, { 0x00FF00, "clLime" }, { 0x00FFFF, "clYellow" },
    { 0xFF0000, "clBlue" }, { 0xFF00FF, "clFuchsia" }, { 0xFFFF00, "clAqua" }, { 0xFFFFFF, "clWhite" },
    { 0xC0DCC0, "clMoneyGreen" }, { 0xF0CAA6, "clSkyBlue" }, { 0xF0FBFF, "clCream" }, { 0xA4A0A0, "clMedGray" },
    { 0x1FFFFFFF, "clNone" }, { 0x20000000, "clDefault" },
    { system(0), "clScrollBar" }, { system(1), "clBackground" }, { system(2), "clActiveCaption" },
    { system(3), "clInactiveCaption" }, { system(4), "clMenu" }, { system(5), "clWindow" }, { system(6), "clWindowFrame" },
    { system(7), "clMenuText" }, { system(8), "clWindowText" }, { system(9), "clCaptionText" },
    { system(10), "clActiveBorder" }, { system(11), "clInactiveBorder" }, { system(12), "clAppWorkSpace" },
    { system(13), "clHighlight" }, { system(14), "clHighlightText" }, { system(15), "clBtnFace" },
    { system(16), "clBtnShadow" }, { system(17), "clGrayText" }, { system(18), "clBtnText" },
    { system(19), "clInactiveCaptionText" }, { system(20), "clBtnHighlight" }, { system(21), "cl3DDkShadow" },
    { system(22), "cl3DLight" }, { system(23), "clInfoText" }, { system(24), "clInfoBk" }, { system(26), "clHotLight" },
    { system(29), "clMenuHighlight" }, { system(30), "clMenuBar" },
} };

} // namespace

std::optional<std::int32_t> colorFromIdent(std::string_view ident)
{
    for (const Entry& entry : colorTable)
        if (sameText(entry.second, ident))
            return entry.first;
    return std::nullopt;
}

std::optional<std::string> colorIdent(std::int32_t color)
{
    // Only an exact number matches: 0x0000FF gives clRed, 0x0000FE gives nothing, and so does
    // system index 25, which has no entry.
    for (const Entry& entry : colorTable)
        if (entry.first == color)
            return std::string(entry.second);
    return std::nullopt;
}

} // namespace tk
