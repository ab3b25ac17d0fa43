#pragma once
// A list of 4-byte cells, each read as a float, a signed or unsigned integer, four bytes
// or two 16-bit words (vertex attributes of mixed types).

#include "engine/core/objects/TypedList.h"

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace engine {

struct FourByteData {
    std::uint32_t bits { 0 };

    static FourByteData fromFloat(float value) { return { std::bit_cast<std::uint32_t>(value) }; }
    static FourByteData fromInt(std::int32_t value) { return { static_cast<std::uint32_t>(value) }; }
    static FourByteData fromUInt(std::uint32_t value) { return { value }; }
    static FourByteData of(float value) { return fromFloat(value); }
    static FourByteData of(std::int32_t value) { return fromInt(value); }
    static FourByteData of(std::uint32_t value) { return fromUInt(value); }

    float asFloat() const { return std::bit_cast<float>(bits); }
    std::int32_t asInt() const { return static_cast<std::int32_t>(bits); }
    std::uint32_t asUInt() const { return bits; }
    // In memory order (little-endian).
    std::array<std::uint8_t, 4> bytes() const { return std::bit_cast<std::array<std::uint8_t, 4>>(bits); }
    std::array<std::uint16_t, 2> words() const { return std::bit_cast<std::array<std::uint16_t, 2>>(bits); }

    bool operator==(const FourByteData&) const = default;
};

template <typename Value>
inline constexpr bool isCellValue = std::is_same_v<Value, float> || std::is_same_v<Value, std::int32_t>
    || std::is_same_v<Value, std::uint32_t>;

class FourByteList : public TypedList<FourByteData> {
public:
    FourByteList() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    using TypedList::add;
    // Grows one item early: when the list is full after the add, not before it.
    void add(float value);
    void add(std::int32_t value) { add(FourByteData::fromInt(value)); }
    void add(std::uint32_t value) { add(FourByteData::fromUInt(value)); }
    // Two to four floats, signed or unsigned integers, appended in order as cells.
    template <typename... Values>
        requires(sizeof...(Values) >= 2 && sizeof...(Values) <= 4 && (isCellValue<Values> && ...))
    void add(Values... values)
    {
        addValues({ FourByteData::of(values)... });
    }
    void add(const FourByteList& other) { addList(other); }
};

} // namespace engine
