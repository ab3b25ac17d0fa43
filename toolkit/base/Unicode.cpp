/*
 * Converts text between UTF-8, UTF-16 and wide strings one code point at a time. A decoder reads a
 * code point and advances the position, then an appender writes it in the target form. Malformed
 * input is not reported: it turns into U+FFFD and decoding goes on.
 */
#include "toolkit/base/Unicode.h"

namespace tk {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isScalarValue(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

template <typename Char>
void appendUtf16(std::basic_string<Char>& out, char32_t c)
{
    // Expects a scalar value. Above 0xFFFF a surrogate pair is written: U+1F600 less 0x10000 is
    // 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
    if (c < 0x10000) {
        out.push_back(static_cast<Char>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<Char>(0xD800 + (c >> 10)));
        out.push_back(static_cast<Char>(0xDC00 + (c & 0x3FF)));
    }
}

// An unpaired surrogate gives U+FFFD and only that unit is consumed, so whatever follows it is
// read on its own.
template <typename Char>
char32_t decodeUtf16(std::basic_string_view<Char> text, size_t& pos)
{
    const char32_t first = static_cast<char16_t>(text[pos++]);
    if (first < 0xD800 || first > 0xDFFF)
        return first;
    if (first <= 0xDBFF && pos < text.size()) {
        const char32_t second = static_cast<char16_t>(text[pos]);
        if (second >= 0xDC00 && second <= 0xDFFF) {
            ++pos;
            return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
        }
    }
    return replacementCharacter;
}

} // namespace

// Surrogates and values from 0x110000 up are replaced first, so the bytes added are well-formed
// UTF-8 for any c. U+20AC, for example, becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (!isScalarValue(c))
        c = replacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// pos must be below text.size(). A valid sequence moves it past the whole character, a malformed
// one by a single byte, so loops over a text make progress.
char32_t decodeUtf8(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    // Smallest value that needs this length. C0 80 decodes to 0, which is below 0x80, so it is
    // refused.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return replacementCharacter;
    }
    // A sequence cut off by the end of the text gives U+FFFD for each of its bytes: E2 82 gives
    // two.
    if (pos + length > text.size()) {
        ++pos;
        return replacementCharacter;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) {
            ++pos;
            return replacementCharacter;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms and encoded surrogates are rejected as a whole lead byte.
    if (value < minimum || !isScalarValue(value)) {
        ++pos;
        return replacementCharacter;
    }
    pos += length;
    return value;
}

namespace {

// Code units of 16 bits hold UTF-16; wider ones (wchar_t outside Windows) whole code points.
template <typename Char>
std::basic_string<Char> fromUtf8(std::string_view text)
{
    std::basic_string<Char> out;
    // Enough for the whole result, as no UTF-8 sequence gives more code units than it has bytes.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = decodeUtf8(text, pos);
        if constexpr (sizeof(Char) == 2)
            appendUtf16(out, c);
        else
            out.push_back(static_cast<Char>(c));
    }
    return out;
}

template <typename Char>
std::string toUtf8(std::basic_string_view<Char> text)
{
    std::string out;
    // Only a first estimate: a single 16-bit unit can need three bytes, and the string then grows.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        if constexpr (sizeof(Char) == 2)
            appendUtf8(out, decodeUtf16(text, pos));
        else
            appendUtf8(out, static_cast<char32_t>(text[pos++]));
    }
    return out;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view text)
{
    return fromUtf8<char16_t>(text);
}

std::string utf16ToUtf8(std::u16string_view text)
{
    return toUtf8<char16_t>(text);
}

std::wstring toWide(std::string_view text)
{
    return fromUtf8<wchar_t>(text);
}

std::string fromWide(std::wstring_view text)
{
    return toUtf8<wchar_t>(text);
}

} // namespace tk
