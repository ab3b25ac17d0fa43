/*
 * Turns the text of ini keys into typed skin values and back. Readers of points, rectangles, font
 * styles and enumerations fetch the text with a default that is itself text, then pass it to the
 * public parser of that kind, so a missing key and a present one take the same path. Enumerations
 * and font styles go through tables of keywords in which a value's number is its index. Lists
 * first collect the numbered keys of the section and then read their texts. Nothing is kept
 * between calls: the state is in the ini object passed in.
 */
#include "skin/data/IniValues.h"

#include "skin/data/SkinNames.h"
#include "toolkit/base/Conversions.h"

#include <algorithm>
#include <array>
#include <limits>

namespace skin {

namespace {

// Splits the text at its commas into count pieces of digits, each with the minus sign that
// came before its first digit, and converts them. Pieces beyond count are ignored.
template <size_t count>
std::array<int, count> parsePieces(std::string_view text)
{
    // A piece the text has no characters for stays empty and still goes to tk::strToInt below,
    // which is how a missing number comes to raise instead of reading as 0.
    std::array<std::string, count> pieces;
    size_t piece = 0;
    for (const char c : text) {
        if (c == ',') {
            // The comma that ends the last wanted piece stops the loop, which also keeps
            // pieces[piece] inside the array: with a count of 2, "1,2,3" ends at the second comma.
            if (++piece == count)
                break;
            continue;
        }
        // Other characters are skipped, not treated as an end, so " 1a0" gives "10". A minus
        // counts only while the piece is empty: "x-5" gives "-5" and "5-3" gives "53".
        std::string& current = pieces[piece];
        if (c >= '0' && c <= '9')
            current += c;
        else if (c == '-' && current.empty())
            current += c;
    }
    std::array<int, count> values {};
    for (size_t i = 0; i < count; ++i)
        values[i] = tk::strToInt(pieces[i]);
    return values;
}

// The reverse of keywordIndex. The value is used as an index without a check, so the table must
// list its words in the order of the enumeration and have one for each value passed in.
template <size_t size>
std::string_view keyword(const std::array<std::string_view, size>& words, auto value)
{
    return words[static_cast<size_t>(value)];
}

// The index of the keyword the text is, or -1.
template <size_t size>
int keywordIndex(const std::array<std::string_view, size>& words, std::string_view text)
{
    // The whole text must equal the word: case, blanks and extra characters all count.
    const auto found = std::find(words.begin(), words.end(), text);
    return found == words.end() ? -1 : static_cast<int>(found - words.begin());
}

// The number a list entry's key stands for as the writer writes it, or -1 for any other key.
int entryNumber(std::string_view key)
{
    // The largest int, 2147483647, has ten digits. Longer keys are refused before the loop, so the
    // sum stays below 10^10 and cannot overflow a long long.
    constexpr std::size_t maxDigits = 10;
    // "0" is a number but "07" is not. An accepted key is therefore exactly what std::to_string
    // gives for its number, which lets readIniStrings rebuild the key from the number.
    if (key.empty() || key.size() > maxDigits || (key.size() > 1 && key.front() == '0'))
        return -1;
    long long number = 0;
    for (const char c : key) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    // Ten digits can still exceed an int: "2147483648" gives -1.
    return number > std::numeric_limits<int>::max() ? -1 : static_cast<int>(number);
}

// Returns a string of its own. The parsers take a view of it, which stays valid because the
// temporary lives until the calling expression ends.
std::string readText(const tk::MemIniFile& ini, std::string_view section, std::string_view key, std::string_view fallback)
{
    return ini.readString(section, key, fallback);
}

} // namespace

tk::Point parsePointValue(std::string_view text)
{
    const auto values = parsePieces<2>(text);
    return { values[0], values[1] };
}

tk::Rect parseRectValue(std::string_view text)
{
    const auto values = parsePieces<4>(text);
    return { values[0], values[1], values[2], values[3] };
}

// The default has to be "0,0", as an empty text would make parsePointValue raise.
tk::Point readIniPoint(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    return parsePointValue(readText(ini, section, key, "0,0"));
}

// Writes plain decimals that parsePointValue reads back unchanged: the point -3, 12 becomes
// "-3,12".
void writeIniPoint(tk::MemIniFile& ini, std::string_view section, std::string_view key, tk::Point point)
{
    ini.writeString(section, key, std::to_string(point.x) + "," + std::to_string(point.y));
}

tk::Rect readIniRect(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    return parseRectValue(readText(ini, section, key, "0,0,0,0"));
}

void writeIniRect(tk::MemIniFile& ini, std::string_view section, std::string_view key, const tk::Rect& rect)
{
    ini.writeString(section, key,
        std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + ","
            + std::to_string(rect.bottom));
}

bool readIniBoolean(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    return ini.readInteger(section, key, 0) == 1;
}

void writeIniBoolean(tk::MemIniFile& ini, std::string_view section, std::string_view key, bool value)
{
    ini.writeInteger(section, key, value ? 1 : 0);
}

tk::FontStyles parseFontStyles(std::string_view text)
{
    tk::FontStyles styles;
    // The index serves both as the position in names::fontStyles and as the tk::FontStyle value,
    // so the two must keep the same order. Since the text is only searched, the order of the words
    // and what separates them do not matter.
    for (size_t i = 0; i < names::fontStyles.size(); ++i)
        if (text.find(names::fontStyles[i]) != std::string_view::npos)
            styles.insert(static_cast<tk::FontStyle>(i));
    return styles;
}

// The keywords come out in the order of the table, so equal sets give equal text.
std::string fontStylesText(tk::FontStyles styles)
{
    std::string text;
    for (size_t i = 0; i < names::fontStyles.size(); ++i) {
        if (!styles.contains(static_cast<tk::FontStyle>(i)))
            continue;
        if (!text.empty())
            text += ',';
        text += names::fontStyles[i];
    }
    return text;
}

tk::FontStyles readIniFontStyles(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    return parseFontStyles(readText(ini, section, key, ""));
}

void writeIniFontStyles(tk::MemIniFile& ini, std::string_view section, std::string_view key, tk::FontStyles styles)
{
    ini.writeString(section, key, fontStylesText(styles));
}

tk::Alignment parseAlignment(std::string_view text)
{
    const int index = keywordIndex(names::alignments, text);
    // Only the first two alignments are tested. An index of -1 for an unknown word matches neither
    // and ends at Right together with the word for Right itself.
    return index == static_cast<int>(tk::Alignment::Left) || index == static_cast<int>(tk::Alignment::Center)
        ? static_cast<tk::Alignment>(index)
        : tk::Alignment::Right;
}

StretchType parseStretchType(std::string_view text)
{
    const int index = keywordIndex(names::stretchTypes, text);
    return index == static_cast<int>(StretchType::Full) || index == static_cast<int>(StretchType::Vert)
        ? static_cast<StretchType>(index)
        : StretchType::Horz;
}

MorphKind parseMorphKind(std::string_view text)
{
    // Any index found is cast as it is, so names::morphKinds must not hold more words than
    // MorphKind has values.
    const int index = keywordIndex(names::morphKinds, text);
    return index < 0 ? MorphKind::Default : static_cast<MorphKind>(index);
}

InactiveEffect parseInactiveEffect(std::string_view text)
{
    const int index = keywordIndex(names::inactiveEffects, text);
    return index < 0 ? InactiveEffect::GrayScale : static_cast<InactiveEffect>(index);
}

StdCommand parseCommand(std::string_view text)
{
    const int index = keywordIndex(names::commands, text);
    return index < 0 ? StdCommand::MinimizeToTray : static_cast<StdCommand>(index);
}

tk::Alignment readIniAlignment(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    // A missing key and an unknown word part ways here: the first supplies the word for Center and
    // parses to it, the second ends at Right in parseAlignment.
    return parseAlignment(readText(ini, section, key, keyword(names::alignments, tk::Alignment::Center)));
}

void writeIniAlignment(tk::MemIniFile& ini, std::string_view section, std::string_view key, tk::Alignment value)
{
    ini.writeString(section, key, keyword(names::alignments, value));
}

StretchType readIniStretchType(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    return parseStretchType(readText(ini, section, key, keyword(names::stretchTypes, StretchType::Full)));
}

void writeIniStretchType(tk::MemIniFile& ini, std::string_view section, std::string_view key, StretchType value)
{
    ini.writeString(section, key, keyword(names::stretchTypes, value));
}

MorphKind readIniMorphKind(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    return parseMorphKind(readText(ini, section, key, keyword(names::morphKinds, MorphKind::Default)));
}

void writeIniMorphKind(tk::MemIniFile& ini, std::string_view section, std::string_view key, MorphKind value)
{
    ini.writeString(section, key, keyword(names::morphKinds, value));
}

InactiveEffect readIniInactiveEffect(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    return parseInactiveEffect(
        readText(ini, section, key, keyword(names::inactiveEffects, InactiveEffect::Brightness)));
}

void writeIniInactiveEffect(tk::MemIniFile& ini, std::string_view section, std::string_view key, InactiveEffect value)
{
    ini.writeString(section, key, keyword(names::inactiveEffects, value));
}

StdCommand readIniCommand(const tk::MemIniFile& ini, std::string_view section, std::string_view key)
{
    // A missing key gives Default, while a word not in the table gives MinimizeToTray.
    return parseCommand(readText(ini, section, key, keyword(names::commands, StdCommand::Default)));
}

void writeIniCommand(tk::MemIniFile& ini, std::string_view section, std::string_view key, StdCommand value)
{
    ini.writeString(section, key, keyword(names::commands, value));
}

std::vector<int> iniListEntries(const tk::MemIniFile& ini, std::string_view section, std::string_view name)
{
    // Without a count key the count is 0 and no entry passes the test below; a negative count has
    // the same effect.
    const int count = ini.readInteger(section, std::string(name) + std::string(names::listCountSuffix), 0);
    tk::StringList keys;
    // Goes through the keys the section holds, not through the numbers up to the count, so the
    // work depends on the size of the section. With a count of 3, the keys "2", "0", "07" and "5"
    // give 0 and 2.
    ini.readSection(section, keys);
    std::vector<int> entries;
    for (int i = 0; i < keys.count(); ++i)
        if (const int number = entryNumber(keys[i]); number >= 0 && number < count)
            entries.push_back(number);
    // The keys may stand in any order in the section. Sorting puts 2 before 10 and brings equal
    // numbers together, which std::unique needs to drop them.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

void readIniStrings(const tk::MemIniFile& ini, std::string_view section, std::string_view name, tk::StringList& lines)
{
    std::vector<std::string> entries;
    for (const int number : iniListEntries(ini, section, name)) {
        // The numbers ascend, so the first one at the limit ends the reading; 65535 is the last
        // that can be read.
        if (number >= maxIniListLength)
            break;
        // Growing to the number's own position fills a gap with empty strings: entries 0 and 3
        // give four lines, of which 1 and 2 are empty.
        entries.resize(static_cast<std::size_t>(number) + 1);
        entries.back() = ini.readString(section, std::to_string(number), "");
    }
    for (const std::string& entry : entries)
        lines.add(entry);
}

// Only the count key carries the name; the entries are plain numbers, so two lists in one section
// would share them. Numbered keys left from a longer list are not removed here, but the new count
// makes iniListEntries pass over them.
void writeIniStrings(tk::MemIniFile& ini, std::string_view section, std::string_view name, const tk::StringList& lines)
{
    ini.writeInteger(section, std::string(name) + std::string(names::listCountSuffix), lines.count());
    for (int i = 0; i < lines.count(); ++i)
        ini.writeString(section, std::to_string(i), lines[i]);
}

SkinEntry splitSkinEntry(std::string_view entry)
{
    const size_t colon = entry.find(names::skinEntrySeparator);
    if (colon == std::string_view::npos)
        return {};
    // Only the first separator splits, so "a:b:c" gives "a" and "b:c". The + 1 relies on a
    // separator of one character; when it ends the text, kind is empty.
    return { std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1)) };
}

} // namespace skin
