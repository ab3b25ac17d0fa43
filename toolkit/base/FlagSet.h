#pragma once
// A set of the values of an enumeration, one bit per value: bit i stands for the value whose
// number is i. Options, styles, anchors, held keys and engine states all use it, and a
// published set property stores its bits by the names of the values.

#include <cstdint>
#include <initializer_list>

namespace tk {

template <typename Enum>
class FlagSet {
public:
    constexpr FlagSet() = default;
    constexpr FlagSet(Enum value) : m_bits(bit(value)) {}
    constexpr FlagSet(std::initializer_list<Enum> values)
    {
        for (Enum value : values)
            m_bits |= bit(value);
    }
    static constexpr FlagSet fromBits(std::uint64_t bits)
    {
        FlagSet set;
        set.m_bits = bits;
        return set;
    }

    constexpr bool contains(Enum value) const { return (m_bits & bit(value)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr void insert(Enum value) { m_bits |= bit(value); }
    constexpr void erase(Enum value) { m_bits &= ~bit(value); }
    constexpr void clear() { m_bits = 0; }
    constexpr std::uint64_t bits() const { return m_bits; }

    friend constexpr FlagSet operator|(FlagSet a, FlagSet b) { return fromBits(a.m_bits | b.m_bits); }
    friend constexpr FlagSet operator&(FlagSet a, FlagSet b) { return fromBits(a.m_bits & b.m_bits); }
    // The members of a that are not in b.
    friend constexpr FlagSet operator-(FlagSet a, FlagSet b) { return fromBits(a.m_bits & ~b.m_bits); }
    constexpr FlagSet& operator|=(FlagSet other)
    {
        m_bits |= other.m_bits;
        return *this;
    }
    constexpr bool operator==(const FlagSet&) const = default;

    // Calls visit(value) for every member, in the order of their numbers.
    template <typename Visit>
    constexpr void forEach(Visit visit) const
    {
        for (int i = 0; i < 64; ++i) {
            if (m_bits & (std::uint64_t { 1 } << i))
                visit(static_cast<Enum>(i));
        }
    }

private:
    static constexpr std::uint64_t bit(Enum value) { return std::uint64_t { 1 } << static_cast<int>(value); }

    std::uint64_t m_bits { 0 };
};

} // namespace tk
