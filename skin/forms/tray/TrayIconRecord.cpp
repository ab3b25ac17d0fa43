/*
 * Fills the record's fixed text fields and turns on its balloon flag; both setters and
 * clearBalloon() go through fillField, so no remainder of a longer earlier text survives.
 */
#include "skin/forms/tray/TrayIconRecord.h"

#include <algorithm>

namespace skin {

namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Copies text into the field, cut to leave room for the terminating zero, and zeroes the rest.
template <std::size_t N>
void fillField(std::array<char16_t, N>& field, std::u16string_view text)
{
    const std::u16string_view cut = cutUtf16(text, N - 1);
    const auto end = std::copy(cut.begin(), cut.end(), field.begin());
    std::fill(end, field.end(), u'\0');
}

} // namespace

std::u16string_view cutUtf16(std::u16string_view text, std::size_t maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    std::size_t length = maxUnits;
    // Reading text[length] is in range because the text is longer than maxUnits here. With
    // maxUnits 127 and a pair at units 126 and 127, length drops to 126.
    if (length > 0 && isHighSurrogate(text[length - 1]) && isLowSurrogate(text[length]))
        --length;
    return text.substr(0, length);
}

void TrayIconRecord::setTip(std::u16string_view hint, bool showHint)
{
    fillField(tip, showHint ? hint : std::u16string_view {});
}

void TrayIconRecord::setBalloon(std::u16string_view title, std::u16string_view text, BalloonIcon icon)
{
    flags |= infoFlag;
    fillField(info, text);
    fillField(infoTitle, title);
    infoIcon = icon;
}

void TrayIconRecord::clearBalloon()
{
    // The flag must be set for the emptied text to count; title and icon keep their old values.
    flags |= infoFlag;
    fillField(info, {});
}

} // namespace skin
