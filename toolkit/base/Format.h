#pragma once
// printf-like formatting with the toolkit's conventions:
//   %[index:][-][width][.precision]type, where index, width and precision may be '*'
//   d u   integers (precision = minimum digits)      x   upper-case hexadecimal
//   e f g n   floats (exponent, fixed, general, fixed with thousand separators)
//   s   text (precision = maximum characters)        p   pointer     %%  a percent sign
// "%2:s" takes argument 2; the next unindexed one takes argument 3. Floats use the
// settings' decimal separator (the user's by default). A mismatch between a type and its
// argument, or a missing argument, throws ConvertError naming the pattern.
//
//   format("%s: %d", {name, count})

#include "toolkit/base/FormatSettings.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace tk {

class FormatArg {
public:
    struct Int32 {
        std::int32_t value;
    };
    struct Pointer {
        const void* value;
    };
    using Value = std::variant<Int32, std::int64_t, std::uint64_t, long double, std::string_view, std::string, Pointer>;

    FormatArg(int value) : m_value(Int32 { value }) {}
    FormatArg(unsigned value) : m_value(std::int64_t { value }) {}
    FormatArg(long value) : m_value(std::int64_t { value }) {}
    FormatArg(long long value) : m_value(std::int64_t { value }) {}
    FormatArg(unsigned long value) : m_value(std::uint64_t { value }) {}
    FormatArg(unsigned long long value) : m_value(std::uint64_t { value }) {}
    FormatArg(float value) : m_value(static_cast<long double>(value)) {}
    FormatArg(double value) : m_value(static_cast<long double>(value)) {}
    FormatArg(long double value) : m_value(value) {}
    FormatArg(const char* value) : m_value(std::string_view(value)) {}
    FormatArg(std::string_view value) : m_value(value) {}
    FormatArg(const std::string& value) : m_value(std::string_view(value)) {}
    FormatArg(const std::wstring& value);
    FormatArg(const void* value) : m_value(Pointer { value }) {}

    const Value& value() const { return m_value; }

private:
    Value m_value;
};

std::string format(std::string_view pattern, std::initializer_list<FormatArg> args);
std::string format(const FormatSettings& settings, std::string_view pattern, std::initializer_list<FormatArg> args);

} // namespace tk
