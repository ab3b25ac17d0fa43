#pragma once
// Number and date conventions. userFormatSettings() follows the user's locale on Windows
// (read once, at first use) and a fixed en-US default elsewhere; invariantFormatSettings()
// never changes and is what file formats use, so that stored numbers read back anywhere.

#include <string>

namespace tk {

struct FormatSettings {
    char decimalSeparator { '.' };
    char thousandSeparator { ',' };
    char dateSeparator { '/' };
    char timeSeparator { ':' };
    // Date and time patterns in the system notation: d, M, y for dates, H/h, m, s, tt for
    // times ("dd.MM.yyyy", "M/d/yyyy", "h:mm:ss tt").
    std::string shortDateFormat { "M/d/yyyy" };
    std::string longTimeFormat { "h:mm:ss tt" };
    // The ANSI code page of single-byte text (1252 Western, 1251 Cyrillic).
    int ansiCodePage { 1252 };
};

const FormatSettings& userFormatSettings();
const FormatSettings& invariantFormatSettings();

} // namespace tk
