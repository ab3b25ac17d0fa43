#pragma once
// A value as the database stores it: nothing (NULL), an integer, a real number or text
// (UTF-8). Dates are stored as ISO text ("2024-03-14").

#include <cstdint>
#include <string>
#include <variant>

namespace tk::data {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool isNull(const Value& value)
{
    return std::holds_alternative<std::monostate>(value);
}

} // namespace tk::data
