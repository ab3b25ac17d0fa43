/*
 * Builds two sets of number and date conventions, one from the user's settings and one fixed, and
 * hands out references to them. Each is filled at the first call of its accessor and then stays
 * the same until the program ends, so a later change of the locale is not seen.
 */
#include "toolkit/base/FormatSettings.h"

#include "toolkit/base/Unicode.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tk {

namespace {

#ifdef _WIN32
std::string localeText(LCTYPE type, const std::string& fallback)
{
    wchar_t buffer[128] {};
    // The returned length includes the terminating null: 0 is a failure and 1 an empty value, and
    // both take the fallback.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 128) <= 1)
        return fallback;
    return fromWide(buffer);
}

// Separators are single ASCII characters here; a locale whose separator is not keeps the
// default, so numbers stay parseable.
char localeSeparator(LCTYPE type, char fallback)
{
    const std::string text = localeText(type, std::string(1, fallback));
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80)
        return text[0];
    if (text.empty())
        return fallback;
    // The no-break space is two bytes in UTF-8 and so fails the single-byte test above; a plain
    // space stands in for it.
    return text == "\xC2\xA0" ? ' ' : fallback;
}

FormatSettings readUserSettings()
{
    FormatSettings settings;
    settings.decimalSeparator = localeSeparator(LOCALE_SDECIMAL, settings.decimalSeparator);
    settings.thousandSeparator = localeSeparator(LOCALE_STHOUSAND, settings.thousandSeparator);
    settings.dateSeparator = localeSeparator(LOCALE_SDATE, settings.dateSeparator);
    settings.timeSeparator = localeSeparator(LOCALE_STIME, settings.timeSeparator);
    settings.shortDateFormat = localeText(LOCALE_SSHORTDATE, settings.shortDateFormat);
    settings.longTimeFormat = localeText(LOCALE_STIMEFORMAT, settings.longTimeFormat);
    settings.ansiCodePage = static_cast<int>(GetACP());
    return settings;
}
#else
FormatSettings readUserSettings() { return FormatSettings {}; }
#endif

FormatSettings makeInvariantSettings()
{
    FormatSettings settings;
    settings.shortDateFormat = "MM/dd/yyyy";
    settings.longTimeFormat = "HH:mm:ss";
    return settings;
}

} // namespace

const FormatSettings& userFormatSettings()
{
    // A function-local static is initialized once, even when several threads arrive here together.
    static const FormatSettings settings = readUserSettings();
    return settings;
}

const FormatSettings& invariantFormatSettings()
{
    static const FormatSettings settings = makeInvariantSettings();
    return settings;
}

} // namespace tk
