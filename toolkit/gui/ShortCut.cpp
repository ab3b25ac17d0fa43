/*
 * Packs a key and its modifiers into one number, turns that number into menu text, and finds the
 * accelerator marked in a caption. keyName() decides which keys have a text at all.
 */
#include "toolkit/gui/ShortCut.h"

#include <array>
#include <utility>

namespace tk {

namespace {

std::wstring keyName(WORD key)
{
    // The virtual key codes of letters and digits equal their character codes.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::wstring(1, static_cast<wchar_t>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return L"F" + std::to_wstring(key - VK_F1 + 1);
    static constexpr std::array<std::pair<WORD, const wchar_t*>, 15> names { {
        { VK_BACK, L"BkSp" }, { VK_TAB, L"Tab" }, { VK_RETURN, L"Enter" }, { VK_ESCAPE, L"Esc" }, { VK_SPACE, L"Space" },
        { VK_PRIOR, L"PgUp" }, { VK_NEXT, L"PgDn" }, { VK_END, L"End" }, { VK_HOME, L"Home" }, { VK_LEFT, L"Left" },
        { VK_UP, L"Up" }, { VK_RIGHT, L"Right" }, { VK_DOWN, L"Down" }, { VK_INSERT, L"Ins" }, { VK_DELETE, L"Del" },
    } };
    for (const auto& [code, name] : names)
        if (code == key)
            return name;
    return {};
}

} // namespace

ShortCut makeShortCut(WORD key, ShiftState shift)
{
    // Masked so that the key cannot run into the modifier bits: Ctrl with S (0x53) gives 0x4053.
    ShortCut result = key & 0xFF;
    if (shift.contains(Shift::Shift))
        result |= shortcut::Shift;
    if (shift.contains(Shift::Ctrl))
        result |= shortcut::Ctrl;
    if (shift.contains(Shift::Alt))
        result |= shortcut::Alt;
    return result;
}

std::wstring shortCutToText(ShortCut shortCut)
{
    const std::wstring key = keyName(static_cast<WORD>(shortCut & 0xFF));
    // A key without a name gives no text, not even its modifiers; this also covers 0, no shortcut.
    if (key.empty())
        return {};
    std::wstring text;
    if (shortCut & shortcut::Shift)
        text += L"Shift+";
    if (shortCut & shortcut::Ctrl)
        text += L"Ctrl+";
    if (shortCut & shortcut::Alt)
        text += L"Alt+";
    return text + key;
}

bool isAccel(wchar_t key, const std::wstring& caption)
{
    // Stopping one short keeps caption[i + 1] valid and ignores a trailing '&'.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&')
            continue;
        if (caption[i + 1] == L'&') {
            // Skips the second '&' too, so in "R&&D &Save" the mark found is S, not D.
            ++i;
            continue;
        }
        // CharUpperW works on terminated strings in place, hence the two-character buffers. The
        // first single '&' decides; later ones are not looked at.
        wchar_t marked[2] { caption[i + 1], 0 };
        wchar_t pressed[2] { key, 0 };
        CharUpperW(marked);
        CharUpperW(pressed);
        return marked[0] == pressed[0];
    }
    return false;
}

} // namespace tk
