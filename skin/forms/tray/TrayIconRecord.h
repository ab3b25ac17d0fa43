#pragma once
// What a tray icon tells the system's notification area, apart from the window and icon
// handles: which parts of the record count, the callback message, the tooltip and the balloon.
// Texts are UTF-16 in fixed fields that end with a zero; a longer text is cut to the field,
// never in the middle of a surrogate pair. Portable: the Windows side copies it into the
// system's record.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace skin {

// In the order of the system's balloon icon numbers 0 to 3.
enum class BalloonIcon { None, Info, Warning, Error };

// At most maxUnits UTF-16 units of text; a surrogate pair that would straddle the cut goes
// whole.
std::u16string_view cutUtf16(std::u16string_view text, std::size_t maxUnits);

struct TrayIconRecord {
    // The flags of the system's record: callback message, icon, tooltip, balloon.
    static constexpr unsigned messageFlag = 0x1;
    static constexpr unsigned iconFlag = 0x2;
    static constexpr unsigned tipFlag = 0x4;
    static constexpr unsigned infoFlag = 0x10;
    static constexpr unsigned standardFlags = messageFlag | iconFlag | tipFlag;
    // The icon's number within its window, and the message its mouse input arrives by.
    static constexpr unsigned iconId = 1;
    static constexpr unsigned callbackMessage = 0x800;

    unsigned flags { standardFlags };
    std::array<char16_t, 128> tip {};
    std::array<char16_t, 256> info {};
    std::array<char16_t, 64> infoTitle {};
    BalloonIcon infoIcon { BalloonIcon::None };

    // The tooltip shows hint when it is not empty and shown, else nothing.
    void setTip(std::u16string_view hint, bool showHint);
    // The next update carries a balloon with this title, text and icon.
    void setBalloon(std::u16string_view title, std::u16string_view text, BalloonIcon icon);
    // The next updates carry an empty balloon text, which takes a shown balloon away.
    void clearBalloon();
    // Updates after a balloon was shown carry no balloon.
    void endBalloon() { flags = standardFlags; }
};

} // namespace skin
