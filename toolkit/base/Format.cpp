/*
 * Expands a pattern into text in one pass from left to right. run() copies the plain text and
 * hands each '%' to specifier(), which reads index, alignment, width and precision, lets convert()
 * turn the argument into text, and pads the result. Two cursors carry the state: m_pos in the
 * pattern and m_next in the arguments. A '*' moves m_next too, so arguments must come in the order
 * the specifier uses them: width, precision, value.
 */
#include "toolkit/base/Format.h"

#include "toolkit/base/Conversions.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Unicode.h"

#include <algorithm>
#include <vector>

namespace tk {

FormatArg::FormatArg(const std::wstring& value)
    : m_value(fromWide(value))
{
}

namespace {

size_t codePointCount(std::string_view text)
{
    // Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx: "é" is C3 A9 and
    // counts once.
    size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Byte length of the first `count` code points.
size_t prefixBytes(std::string_view text, size_t count)
{
    // Steps over whole code points, so that cutting the text here does not split a multi-byte
    // character. A count larger than the text holds stops at its end.
    size_t pos = 0;
    for (; pos < text.size() && count > 0; --count)
        decodeUtf8(text, pos);
    return pos;
}

class Formatter {
public:
    Formatter(const FormatSettings& settings, std::string_view pattern, std::initializer_list<FormatArg> args)
        : m_settings(settings)
        , m_pattern(pattern)
        , m_args(args.begin(), args.end())
    {
    }

    std::string run()
    {
        std::string out;
        for (m_pos = 0; m_pos < m_pattern.size();) {
            const size_t percent = m_pattern.find('%', m_pos);
            // With no '%' left, percent is npos and substr() cuts the oversized count down to the
            // rest of the pattern.
            out.append(m_pattern.substr(m_pos, percent - m_pos));
            if (percent == std::string_view::npos)
                break;
            m_pos = percent + 1;
            out += specifier();
        }
        return out;
    }

private:
    [[noreturn]] void invalid() const
    {
        throw ConvertError("Format '" + std::string(m_pattern) + "' invalid or incompatible with argument");
    }

    // Gives '\0' past the end, so the parsing code can look ahead without a bounds check.
    // specifier() refuses it as a type, which catches a pattern that stops in the middle of a
    // specifier.
    char peek() const { return m_pos < m_pattern.size() ? m_pattern[m_pos] : '\0'; }

    const FormatArg::Value& nextArg()
    {
        if (m_next >= m_args.size())
            throw ConvertError("No argument for format '" + std::string(m_pattern) + "'");
        return m_args[m_next++].value();
    }

    // A number written in the specifier, or '*' for one taken from the arguments; -1 if none.
    int number()
    {
        if (peek() == '*') {
            ++m_pos;
            // A '*' takes only an argument held as Int32, such as an int; a 64-bit one is refused.
            const auto* value = std::get_if<FormatArg::Int32>(&nextArg());
            if (!value)
                invalid();
            return value->value;
        }
        int value = -1;
        while (peek() >= '0' && peek() <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (peek() - '0');
            // Tested at every digit, so value is at most 1000000 before the next multiplication by
            // ten and int cannot overflow.
            if (value > 1000000)
                invalid();
            ++m_pos;
        }
        return value;
    }

    std::string specifier()
    {
        if (peek() == '%') {
            ++m_pos;
            return "%";
        }
        // The first number may be an index or a width; the character after it decides. In "%2:5d"
        // the 2 is followed by ':' and becomes the index, then 5 is read as the width. In "%5d"
        // the 5 is the width at once.
        int first = number();
        if (peek() == ':') {
            ++m_pos;
            if (first < 0)
                first = 0;
            // Indexes count from zero and move the cursor for good: with {a, b, c}, "%1:s %s"
            // gives b and then c. A missing index, as in "%:s", means 0.
            m_next = static_cast<size_t>(first);
            first = number();
        }
        bool leftAlign = false;
        if (peek() == '-') {
            leftAlign = true;
            ++m_pos;
            first = number();
        }
        const int width = first;
        // A negative precision means that none was given, and convert() then uses the default of
        // the type. A '.' without digits has the same effect.
        int precision = -1;
        if (peek() == '.') {
            ++m_pos;
            precision = number();
        }
        const char type = peek();
        if (type == '\0')
            invalid();
        ++m_pos;
        std::string text = convert(type, precision, nextArg());
        // Width is measured in code points, not bytes: "é" with width 3 gets two spaces although
        // it holds two bytes. Text longer than the width is left whole.
        const auto length = static_cast<int>(codePointCount(text));
        if (width > length)
            text.insert(leftAlign ? text.size() : 0, static_cast<size_t>(width - length), ' ');
        return text;
    }

    static std::string withMinimumDigits(std::string digits, int precision)
    {
        // The minus sign is not a digit and stays in front of the zeros: -5 with precision 3
        // becomes -005.
        const bool negative = !digits.empty() && digits[0] == '-';
        const size_t count = digits.size() - negative;
        if (precision > 0 && count < static_cast<size_t>(precision))
            digits.insert(negative, static_cast<size_t>(precision) - count, '0');
        return digits;
    }

    std::string convert(char type, int precision, const FormatArg::Value& arg)
    {
        const auto* int32 = std::get_if<FormatArg::Int32>(&arg);
        const auto* int64 = std::get_if<std::int64_t>(&arg);
        const auto* uint64 = std::get_if<std::uint64_t>(&arg);
        const auto* floating = std::get_if<long double>(&arg);
        // Setting bit 0x20 turns an upper-case ASCII letter into lower case, so %D works like %d.
        switch (type | 0x20) {
        case 'd':
            if (int32)
                return withMinimumDigits(std::to_string(int32->value), precision);
            if (int64)
                return withMinimumDigits(std::to_string(*int64), precision);
            if (uint64)
                return withMinimumDigits(std::to_string(*uint64), precision);
            break;
        case 'u':
            // The sign is dropped at the argument's own width: an int of -1 prints as 4294967295,
            // a 64-bit -1 as 18446744073709551615. This and the 'x' case depend on FormatArg
            // keeping Int32 apart from std::int64_t.
            if (int32)
                return withMinimumDigits(std::to_string(static_cast<std::uint32_t>(int32->value)), precision);
            if (int64)
                return withMinimumDigits(std::to_string(static_cast<std::uint64_t>(*int64)), precision);
            if (uint64)
                return withMinimumDigits(std::to_string(*uint64), precision);
            break;
        case 'x':
            if (int32)
                return intToHex(static_cast<std::uint32_t>(int32->value), precision);
            if (int64)
                return intToHex(static_cast<std::uint64_t>(*int64), precision);
            if (uint64)
                return intToHex(*uint64, precision);
            break;
        case 'e':
            if (floating)
                return floatToStrExponent(*floating, precision < 0 ? 15 : std::min(precision, 18), m_settings);
            break;
        case 'f':
            if (floating)
                return floatToStrFixed(*floating, precision < 0 ? 2 : std::min(precision, 18), m_settings);
            break;
        case 'g':
            // The general format needs at least one digit, so a precision of 0 is raised to 1.
            if (floating)
                return floatToStrGeneral(*floating, precision < 0 ? 15 : std::clamp(precision, 1, 18), m_settings);
            break;
        case 'n':
            if (floating)
                return floatToStrNumber(*floating, precision < 0 ? 2 : std::min(precision, 18), m_settings);
            break;
        case 's':
            if (const auto* view = std::get_if<std::string_view>(&arg))
                return std::string(precision < 0 ? *view : view->substr(0, prefixBytes(*view, static_cast<size_t>(precision))));
            if (const auto* text = std::get_if<std::string>(&arg))
                return precision < 0 ? *text : text->substr(0, prefixBytes(*text, static_cast<size_t>(precision)));
            break;
        case 'p':
            // Asks for two digits per byte, which is 16 in a 64-bit program.
            if (const auto* pointer = std::get_if<FormatArg::Pointer>(&arg))
                return intToHex(reinterpret_cast<std::uintptr_t>(pointer->value), sizeof(void*) * 2);
            break;
        default:
            break;
        }
        // Reached when the type letter is unknown or the argument is of another kind, such as %d
        // with text or %f with an int: numbers are not converted between integer and floating
        // here.
        invalid();
    }

    const FormatSettings& m_settings;
    // A view of the caller's pattern, just as text arguments may be views of the caller's strings,
    // so a Formatter must not outlive the format() call that makes it.
    std::string_view m_pattern;
    std::vector<FormatArg> m_args;
    size_t m_pos { 0 };
    size_t m_next { 0 };
};

} // namespace

std::string format(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    return Formatter(userFormatSettings(), pattern, args).run();
}

std::string format(const FormatSettings& settings, std::string_view pattern, std::initializer_list<FormatArg> args)
{
    return Formatter(settings, pattern, args).run();
}

} // namespace tk
