/*
 * Keeps strings with their attached objects in one vector and brackets item changes with
 * changing() and changed(), which stay silent while an update is open. Additions go through
 * insertPosition(), which uses the sort flag and the duplicates policy to decide where a string
 * lands or whether it is dropped. Lines, delimited text and the streamed property are first split
 * into a separate vector, then handed to replaceAll(), which adds them inside one update.
 * Searching, sorting and name lookup share compareStrings(), so binary search agrees with the
 * order sort() produced. Text is UTF-8 in memory; m_encoding carries the stored form from a load
 * to the next save.
 */
#include "toolkit/base/StringList.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/CodePage.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/base/Writer.h"

#include <algorithm>
#include <numeric>

namespace tk {

namespace {

// NUL is left out on purpose, since splitDelimited() treats it separately. Bytes of multi-byte
// UTF-8 characters fail one of the two tests whether char is signed or not, so they never count as
// blanks.
bool isBlankOrControl(char c) { return c >= 1 && c <= ' '; }

// Picks the encoding from the leading bytes and drops the mark from the result. Input shorter than
// a mark simply fails to match it, so empty input comes out as Ansi.
std::string decodeText(const std::string& bytes, TextEncoding& encoding)
{
    const auto hasPrefix = [&](std::string_view prefix) { return bytes.compare(0, prefix.size(), prefix) == 0; };
    if (hasPrefix("\xEF\xBB\xBF")) {
        encoding = TextEncoding::Utf8;
        return bytes.substr(3);
    }
    const bool littleEndian = hasPrefix("\xFF\xFE");
    if (littleEndian || hasPrefix("\xFE\xFF")) {
        encoding = littleEndian ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        std::u16string units;
        // Starts after the two mark bytes and takes whole pairs only; an odd last byte is ignored.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and spoil
            // the other half of the unit. Little-endian bytes 41 00 give 0x41 | (0x00 << 8) =
            // 0x0041, the letter A.
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            units.push_back(static_cast<char16_t>(littleEndian ? first | (second << 8) : (first << 8) | second));
        }
        return utf16ToUtf8(units);
    }
    encoding = TextEncoding::Ansi;
    return ansiToUtf8(bytes);
}

// The Unicode forms start with a mark even when the text is empty, so decodeText() recognises them
// again; Ansi has no mark.
std::string encodeText(const std::string& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ansi:
        return utf8ToAnsi(text);
    case TextEncoding::Utf8:
        return "\xEF\xBB\xBF" + text;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool littleEndian = encoding == TextEncoding::Utf16LE;
        std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t unit : utf8ToUtf16(text)) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            bytes += littleEndian ? std::string { low, high } : std::string { high, low };
        }
        return bytes;
    }
    }
    // Reached only if encoding holds a value outside the enumerators.
    return text;
}

} // namespace

const ClassInfo& StringList::staticClassInfo()
{
    static const ClassInfo info("TStringList", &Persistent::staticClassInfo(), {});
    return info;
}

void StringList::checkIndex(int index) const
{
    if (index < 0 || index >= count())
        throw listIndexError(index);
}

void StringList::checkUnsorted() const
{
    if (m_sorted)
        throw ListError("Operation not allowed on sorted list");
}

// Must run before the items are touched, with changed() after, so that handlers see the old state
// and then the new one. Inside an update both do nothing, because beginUpdate() and endUpdate()
// raise the events instead.
void StringList::changing()
{
    if (m_updateCount == 0)
        onChanging(this);
}

void StringList::changed()
{
    if (m_updateCount == 0)
        onChange(this);
}

// The reference points into the vector, so adding or removing items can invalidate it; copy the
// string if it must outlive a change.
const std::string& StringList::at(int index) const
{
    checkIndex(index);
    return m_items[static_cast<size_t>(index)].text;
}

void StringList::set(int index, std::string text)
{
    // Both checks come before changing(), so a rejected call raises no event. A sorted list
    // refuses because new text could break the order find() relies on.
    checkUnsorted();
    checkIndex(index);
    changing();
    m_items[static_cast<size_t>(index)].text = std::move(text);
    changed();
}

const std::any& StringList::object(int index) const
{
    checkIndex(index);
    return m_items[static_cast<size_t>(index)].object;
}

// Allowed on a sorted list, since the order depends on the text alone.
void StringList::setObject(int index, std::any object)
{
    checkIndex(index);
    changing();
    m_items[static_cast<size_t>(index)].object = std::move(object);
    changed();
}

// Returns the index to insert at, or a negative code when the string is to be dropped. The
// duplicates policy applies only to sorted lists; an unsorted one appends. Equality follows
// compareStrings(), so by default strings differing only in case are duplicates.
int StringList::insertPosition(std::string_view text)
{
    if (!m_sorted)
        return count();
    int index = 0;
    if (find(text, index)) {
        if (m_duplicates == Duplicates::Ignore)
            return -1 - index;
        if (m_duplicates == Duplicates::Error)
            throw ListError("String list does not allow duplicates");
    }
    return index;
}

int StringList::add(std::string text)
{
    return addObject(std::move(text), {});
}

int StringList::addObject(std::string text, std::any object)
{
    const int index = insertPosition(text);
    // Undoes the encoding, so -4 gives 3 again. The caller receives the index of the string
    // already there, the new object is discarded and no event fires.
    if (index < 0)
        return -1 - index;
    changing();
    m_items.insert(m_items.begin() + index, Item { std::move(text), std::move(object) });
    changed();
    return index;
}

void StringList::addStrings(const StringList& other)
{
    beginUpdate();
    for (const Item& item : other.m_items)
        addObject(item.text, item.object);
    endUpdate();
}

void StringList::insert(int index, std::string text)
{
    insertObject(index, std::move(text), {});
}

void StringList::insertObject(int index, std::string text, std::any object)
{
    checkUnsorted();
    // Unlike checkIndex(), this accepts index == count(), which appends.
    if (index < 0 || index > count())
        throw listIndexError(index);
    changing();
    m_items.insert(m_items.begin() + index, Item { std::move(text), std::move(object) });
    changed();
}

void StringList::remove(int index)
{
    checkIndex(index);
    changing();
    m_items.erase(m_items.begin() + index);
    changed();
}

void StringList::clear()
{
    if (m_items.empty())
        return;
    changing();
    m_items.clear();
    changed();
}

void StringList::exchange(int first, int second)
{
    checkIndex(first);
    checkIndex(second);
    changing();
    std::swap(m_items[static_cast<size_t>(first)], m_items[static_cast<size_t>(second)]);
    changed();
}

// The target index is the item's final position, counted after it has been taken out. With a, b,
// c, d, move(0, 2) first leaves b, c, d and then inserts at 2, giving b, c, a, d.
void StringList::move(int from, int to)
{
    checkUnsorted();
    checkIndex(from);
    checkIndex(to);
    if (from == to)
        return;
    changing();
    Item item = std::move(m_items[static_cast<size_t>(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
    changed();
}

// Gives -1, 0 or 1 for the case-sensitive comparison, which goes byte by byte. Changing the rule
// here also changes what a sorted list considers ordered, so existing sorted lists would need
// sorting again.
int StringList::compareStrings(std::string_view a, std::string_view b) const
{
    if (m_caseSensitive)
        return a.compare(b) < 0 ? -1 : a.compare(b) > 0;
    return ansiCompareText(a, b);
}

int StringList::indexOf(std::string_view text) const
{
    if (m_sorted) {
        int index = 0;
        return find(text, index) ? index : -1;
    }
    for (int i = 0; i < count(); ++i)
        if (compareStrings(m_items[static_cast<size_t>(i)].text, text) == 0)
            return i;
    return -1;
}

// Needs items already ordered by compareStrings(); otherwise the result means nothing. The index
// is set even on failure and may equal count(): in a, c, e, looking for d returns false with index
// 2.
bool StringList::find(std::string_view text, int& index) const
{
    const auto position = std::lower_bound(m_items.begin(), m_items.end(), text,
        [this](const Item& item, std::string_view value) { return compareStrings(item.text, value) < 0; });
    index = static_cast<int>(position - m_items.begin());
    return position != m_items.end() && compareStrings(position->text, text) == 0;
}

// The caller supplies the test because std::any has no equality comparison.
int StringList::indexOfObject(const std::function<bool(const std::any&)>& match) const
{
    for (int i = 0; i < count(); ++i)
        if (match(m_items[static_cast<size_t>(i)].object))
            return i;
    return -1;
}

// Scans from the start even in a sorted list, because the order is that of whole lines, not names.
// Lines without a separator are skipped, and the first match wins.
int StringList::indexOfName(std::string_view name) const
{
    for (int i = 0; i < count(); ++i) {
        const std::string& text = m_items[static_cast<size_t>(i)].text;
        const size_t separator = text.find(m_nameValueSeparator);
        if (separator != std::string::npos && compareStrings(std::string_view(text).substr(0, separator), name) == 0)
            return i;
    }
    return -1;
}

std::string StringList::name(int index) const
{
    const std::string& text = at(index);
    const size_t separator = text.find(m_nameValueSeparator);
    return separator == std::string::npos ? std::string() : text.substr(0, separator);
}

// Cuts at the first separator, so "a=b=c" has the name "a" and the value "b=c".
std::string StringList::valueFromIndex(int index) const
{
    const std::string& text = at(index);
    const size_t separator = text.find(m_nameValueSeparator);
    return separator == std::string::npos ? std::string() : text.substr(separator + 1);
}

// A missing name and a present but empty value both give an empty string; use indexOfName() to
// tell them apart.
std::string StringList::value(std::string_view name) const
{
    const int index = indexOfName(name);
    return index < 0 ? std::string() : valueFromIndex(index);
}

void StringList::setValue(std::string_view name, std::string_view value)
{
    int index = indexOfName(name);
    if (value.empty()) {
        if (index >= 0)
            remove(index);
        return;
    }
    std::string line = std::string(name) + m_nameValueSeparator + std::string(value);
    if (index < 0) {
        add(std::move(line));
    } else if (m_sorted) {
        // set() throws on a sorted list, and the new line may belong elsewhere, so it is removed
        // and added again.
        remove(index);
        add(std::move(line));
    } else {
        set(index, std::move(line));
    }
}

// The last string gets a line break too, which lets a trailing empty string survive: "a" and ""
// become two breaks after the a, and splitLines() reads two lines back.
std::string StringList::text() const
{
    std::string out;
    for (const Item& item : m_items)
        out += item.text + m_lineBreak;
    return out;
}

// The views point into the given text, which must outlive them. A final break does not start
// another line, and empty text gives no lines.
std::vector<std::string_view> StringList::splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
        // Taking an optional CR and then an optional LF makes CR LF one break, while "a\r\r\nb"
        // gives a, an empty line and b.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

void StringList::setText(std::string_view text)
{
    const std::vector<std::string_view> views = splitLines(text);
    // Copies the lines before the list is cleared, since the text may be a view of one of this
    // list's own strings.
    replaceAll(std::vector<std::string>(views.begin(), views.end()));
}

// Adding through add() keeps a sorted list in order and applies its duplicates policy, while the
// update reduces the events to one pair.
void StringList::replaceAll(std::vector<std::string> strings)
{
    beginUpdate();
    try {
        clear();
        m_items.reserve(strings.size());
        for (std::string& text : strings)
            add(std::move(text));
    } catch (...) {
        // add() can throw, for example on a refused duplicate. Without this the update count would
        // stay raised and later changes would go unannounced; the strings added so far remain.
        endUpdate();
        throw;
    }
    endUpdate();
}

std::string StringList::joinDelimited(char delimiter, char quote, bool strict) const
{
    // A lone empty string would otherwise produce the same output as an empty list. The pair of
    // quotes is split back into one empty item.
    if (m_items.size() == 1 && m_items[0].text.empty())
        return std::string(2, quote);
    std::string out;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const std::string& text = m_items[i].text;
        const bool needsQuotes = std::any_of(text.begin(), text.end(), [&](char c) {
            return c == '\0' || c == quote || c == delimiter || (!strict && isBlankOrControl(c));
        });
        if (i > 0)
            out += delimiter;
        if (!needsQuotes) {
            out += text;
            continue;
        }
        out += quote;
        for (const char c : text) {
            if (c == quote)
                out += quote;
            out += c;
        }
        out += quote;
    }
    return out;
}

// Non-strict splitting also ends a loose item at a blank, so "a b" gives two items. With comma and
// double quote, the text a, "b ""c""", gives a, then b "c", then an empty item for the final
// comma.
std::vector<std::string> StringList::splitDelimited(std::string_view text, char delimiter, char quote, bool strict) const
{
    std::vector<std::string> items;
    size_t pos = 0;
    const auto skipBlanks = [&] {
        if (!strict)
            while (pos < text.size() && isBlankOrControl(text[pos]))
                ++pos;
    };
    // Outside quotes, a NUL that is not the delimiter ends loose text, as it ends a C string
    // (it is neither a blank to skip nor part of an item); inside quotes it is kept.
    const auto atEnd = [&](size_t at) {
        return at >= text.size() || (!strict && delimiter != '\0' && text[at] == '\0');
    };
    skipBlanks();
    while (!atEnd(pos)) {
        std::string item;
        if (text[pos] == quote) {
            // A quoted item ends at a lone quote; a doubled quote stands for one.
            for (++pos; pos < text.size(); ++pos) {
                if (text[pos] == quote) {
                    if (pos + 1 < text.size() && text[pos + 1] == quote) {
                        item += quote;
                        ++pos;
                        continue;
                    }
                    ++pos;
                    break;
                }
                item += text[pos];
            }
        } else {
            const size_t start = pos;
            // The unsigned cast keeps UTF-8 bytes above 0x7F inside the item where char is signed.
            while (pos < text.size() && text[pos] != delimiter && (strict || static_cast<unsigned char>(text[pos]) > ' '))
                ++pos;
            item = std::string(text.substr(start, pos - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (pos < text.size() && text[pos] == delimiter) {
            // The loop stops at the end of the text, so the empty item after a final delimiter has
            // to be added here: "a," yields a and an empty string.
            if (atEnd(pos + 1))
                items.emplace_back();
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

std::string StringList::delimitedText() const
{
    return joinDelimited(m_delimiter, m_quoteChar, m_strictDelimiter);
}

void StringList::setDelimitedText(std::string_view text)
{
    replaceAll(splitDelimited(text, m_delimiter, m_quoteChar, m_strictDelimiter));
}

std::string StringList::commaText() const
{
    return joinDelimited(',', '"', false);
}

void StringList::setCommaText(std::string_view text)
{
    replaceAll(splitDelimited(text, ',', '"', false));
}

void StringList::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    // Existing items are put in order before the flag lets find() search them. Equal strings
    // already present stay, and switching the flag off leaves the order as it is.
    if (sorted)
        sort();
    m_sorted = sorted;
}

void StringList::setCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == m_caseSensitive)
        return;
    // Has to be stored before sorting, because compareStrings() reads it.
    m_caseSensitive = caseSensitive;
    if (m_sorted)
        sort();
}

void StringList::sort()
{
    customSort([](const StringList& list, int a, int b) {
        return list.compareStrings(list.m_items[static_cast<size_t>(a)].text, list.m_items[static_cast<size_t>(b)].text);
    });
}

// Sorts a list of indexes, since the comparison takes positions and needs the items to stay put
// meanwhile. For c, a, b the order becomes 1, 2, 0, and the items are then moved out in that
// sequence. Equal items keep their relative order.
void StringList::customSort(const std::function<int(const StringList&, int, int)>& compare)
{
    std::vector<int> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    // Comes after the comparisons, so if one throws, nothing has moved and no event has fired.
    changing();
    std::vector<Item> sortedItems;
    sortedItems.reserve(m_items.size());
    for (const int index : order)
        sortedItems.push_back(std::move(m_items[static_cast<size_t>(index)]));
    m_items = std::move(sortedItems);
    changed();
}

// Calls nest, and only the outermost pair raises events. Each needs a matching endUpdate(), or the
// list stays silent.
void StringList::beginUpdate()
{
    if (m_updateCount++ == 0)
        onChanging(this);
}

// Fires even if nothing changed in between; a surplus call at count zero does nothing.
void StringList::endUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0)
        onChange(this);
}

// Consumes the stream from its current position to its end.
std::string StringList::readText(Stream& stream, TextEncoding& encoding)
{
    std::string bytes(static_cast<size_t>(stream.remaining()), '\0');
    stream.readBuffer(bytes.data(), bytes.size());
    return decodeText(bytes, encoding);
}

void StringList::loadFromStream(Stream& stream)
{
    setText(readText(stream, m_encoding));
}

void StringList::loadFromFile(const std::string& fileName)
{
    FileStream file(fileName, FileMode::OpenRead);
    loadFromStream(file);
}

void StringList::saveToStream(Stream& stream) const
{
    const std::string bytes = encodeText(text(), m_encoding);
    stream.writeBuffer(bytes.data(), bytes.size());
}

void StringList::saveToFile(const std::string& fileName) const
{
    FileStream file(fileName, FileMode::Create);
    saveToStream(file);
}

// Compares exact text whatever the case setting, and ignores the attached objects. Lists of
// different length are unequal.
bool StringList::equals(const StringList& other) const
{
    return std::equal(m_items.begin(), m_items.end(), other.m_items.begin(), other.m_items.end(),
        [](const Item& a, const Item& b) { return a.text == b.text; });
}

// Copies the strings, their objects and the text-format settings. Sorting, duplicates, case
// sensitivity and encoding stay as the target has them, so a sorted target reorders what it
// receives.
void StringList::assign(const Persistent& source)
{
    const auto* other = dynamic_cast<const StringList*>(&source);
    if (!other) {
        Persistent::assign(source);
        return;
    }
    // Without this, clear() would empty the source before it is copied.
    if (other == this)
        return;
    beginUpdate();
    clear();
    m_delimiter = other->m_delimiter;
    m_quoteChar = other->m_quoteChar;
    m_strictDelimiter = other->m_strictDelimiter;
    m_nameValueSeparator = other->m_nameValueSeparator;
    m_lineBreak = other->m_lineBreak;
    addStrings(*other);
    endUpdate();
}

void StringList::defineProperties(Filer& filer)
{
    const auto* ancestor = dynamic_cast<const StringList*>(filer.ancestor());
    // With an ancestor list the strings are stored only if they differ, so a list emptied against
    // a filled ancestor is still written, as an empty list. Without one, only a non-empty list is
    // stored.
    const bool hasData = ancestor ? !equals(*ancestor) : count() > 0;
    filer.defineProperty(
        "Strings",
        [this](Reader& reader) {
            reader.readListBegin();
            std::vector<std::string> lines;
            while (!reader.endOfList())
                lines.push_back(reader.readString());
            reader.readListEnd();
            // Runs after the whole list has been read, so a read error leaves the present strings
            // untouched. Only text is streamed; attached objects are not.
            replaceAll(std::move(lines));
        },
        [this](Writer& writer) {
            writer.writeListBegin();
            for (const Item& item : m_items)
                writer.writeString(item.text);
            writer.writeListEnd();
        },
        hasData);
}

} // namespace tk
