#pragma once
// The value kinds of skin ini files and their text forms: integers and colours (signed
// decimal, "0x" or "$" hexadecimal when read), flags ("1"/"0"), points and rectangles
// (comma-separated numbers), font styles, alignments, four enumerations and string lists.
// Readers never fail on a missing key: they give the key's default. Points and rectangles
// are the only values that raise on malformed text (tk::ConvertError); every other kind
// falls back to a default.

#include "skin/graphics/NinePart.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/Rect.h"
#include "toolkit/base/StringList.h"
#include "toolkit/graphics/TextStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace skin {

// The transition between two state images.
enum class MorphKind { Default, Gradient, LeftGradient, RightGradient, LeftSlide, RightSlide, Push };
// How an inactive form is drawn.
enum class InactiveEffect { Brightness, Darkness, GrayScale, Noise, SplitBlur, Invert };
// What a caption button does.
enum class StdCommand { Close, Maximize, Minimize, SysMenu, Default, RollUp, MinimizeToTray };

// A point "X,Y" and a rectangle "Left,Top,Right,Bottom". Each piece is the text between
// commas, of which only the decimal digits count, with one minus sign before the first digit
// (blanks, letters and other signs are dropped). A piece without digits, a number beyond the
// 32-bit range or a missing piece raises tk::ConvertError; surplus pieces are ignored.
tk::Point parsePointValue(std::string_view text);
tk::Rect parseRectValue(std::string_view text);

tk::Point readIniPoint(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniPoint(tk::MemIniFile& ini, std::string_view section, std::string_view key, tk::Point point);
tk::Rect readIniRect(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniRect(tk::MemIniFile& ini, std::string_view section, std::string_view key, const tk::Rect& rect);

// True only for the integer 1.
bool readIniBoolean(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniBoolean(tk::MemIniFile& ini, std::string_view section, std::string_view key, bool value);

// Each style whose keyword occurs anywhere in the text, case-sensitively; written as the
// keywords joined by commas (the empty set as an empty value).
tk::FontStyles parseFontStyles(std::string_view text);
std::string fontStylesText(tk::FontStyles styles);
tk::FontStyles readIniFontStyles(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniFontStyles(tk::MemIniFile& ini, std::string_view section, std::string_view key, tk::FontStyles styles);

// The enumerations. A missing key gives the first value named below; text that is no keyword
// (keywords compare case-sensitively) falls back as stored skins expect: an alignment to
// Right, a stretch type to Horz, a morph kind to Default, an inactive effect to GrayScale
// (a missing one is Brightness) and a command to MinimizeToTray (whose own keyword reads so
// as well).
tk::Alignment parseAlignment(std::string_view text);
StretchType parseStretchType(std::string_view text);
MorphKind parseMorphKind(std::string_view text);
InactiveEffect parseInactiveEffect(std::string_view text);
StdCommand parseCommand(std::string_view text);

tk::Alignment readIniAlignment(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniAlignment(tk::MemIniFile& ini, std::string_view section, std::string_view key, tk::Alignment value);
StretchType readIniStretchType(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniStretchType(tk::MemIniFile& ini, std::string_view section, std::string_view key, StretchType value);
MorphKind readIniMorphKind(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniMorphKind(tk::MemIniFile& ini, std::string_view section, std::string_view key, MorphKind value);
InactiveEffect readIniInactiveEffect(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniInactiveEffect(tk::MemIniFile& ini, std::string_view section, std::string_view key, InactiveEffect value);
StdCommand readIniCommand(const tk::MemIniFile& ini, std::string_view section, std::string_view key);
void writeIniCommand(tk::MemIniFile& ini, std::string_view section, std::string_view key, StdCommand value);

// A list called name: the key name + "count" and the entries under "0", "1", ... of the same
// section. The numbers of the entries the section holds: its keys that are decimal numbers
// below the count, without sign or leading zero, in numeric order.
std::vector<int> iniListEntries(const tk::MemIniFile& ini, std::string_view section, std::string_view name);
// Appends the entries up to the last one present to lines (a missing entry adds an empty
// string), so a huge count in a small section costs nothing. A list holds at most
// maxIniListLength entries: entries numbered beyond are not read.
inline constexpr int maxIniListLength = 1 << 16;
void readIniStrings(const tk::MemIniFile& ini, std::string_view section, std::string_view name, tk::StringList& lines);
void writeIniStrings(tk::MemIniFile& ini, std::string_view section, std::string_view name, const tk::StringList& lines);

// A skin list entry "IDName:kind", split at its first colon; without a colon both are empty.
struct SkinEntry {
    std::string idName;
    std::string kind;
    bool operator==(const SkinEntry&) const = default;
};
SkinEntry splitSkinEntry(std::string_view entry);

} // namespace skin
