#pragma once
// The type tags of values in a binary component stream. The numbers are the stored format.

#include <cstdint>

namespace tk {

enum class ValueType : std::uint8_t {
    Null = 0,
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12,
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,
    Date = 17,
    WString = 18,
    Int64 = 19,
    Utf8String = 20,
    Double = 21,
};

constexpr std::uint8_t lastValueType = 21;

// Flags of a child component in a stream, stored as 0xF0 | flags before its class name.
enum class FilerFlag : std::uint8_t { Inherited = 1, ChildPos = 2, Inline = 4 };

// Fixed-point money with four decimals, stored as the value times 10000.
struct Currency {
    std::int64_t scaled { 0 };
    bool operator==(const Currency&) const = default;
};

// Days since 30 December 1899; the fraction is the time of day.
struct DateTime {
    double days { 0 };
    bool operator==(const DateTime&) const = default;
};

} // namespace tk
