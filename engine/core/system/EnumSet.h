#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// A set of the values of an enumeration with at most 32 members, one bit per value.
template <typename Enum>
class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<Enum> values)
    {
        for (Enum value : values)
            m_bits |= bit(value);
    }

    constexpr bool contains(Enum value) const { return (m_bits & bit(value)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr void insert(Enum value) { m_bits |= bit(value); }
    constexpr void erase(Enum value) { m_bits &= ~bit(value); }
    constexpr void clear() { m_bits = 0; }
    constexpr std::uint32_t bits() const { return m_bits; }
    constexpr bool operator==(const EnumSet&) const = default;

    // Calls visit(value) for every member, in declaration order.
    template <typename Visit>
    constexpr void forEach(Visit visit) const
    {
        for (int i = 0; i < 32; ++i) {
            if (m_bits & (1u << i))
                visit(static_cast<Enum>(i));
        }
    }

private:
    static constexpr std::uint32_t bit(Enum value) { return 1u << static_cast<int>(value); }

    std::uint32_t m_bits { 0 };
};

} // namespace engine
