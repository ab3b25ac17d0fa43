#pragma once
// Font styles and the horizontal alignment of text: plain values that fonts, controls and
// stored skins share, usable without the drawing layer.

namespace tk {

enum class FontStyle : unsigned { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

// A set of font styles.
class FontStyles {
public:
    constexpr FontStyles() = default;
    constexpr FontStyles(FontStyle style) : m_bits(static_cast<unsigned>(style)) {}
    constexpr bool has(FontStyle style) const { return (m_bits & static_cast<unsigned>(style)) != 0; }
    constexpr FontStyles operator|(FontStyles other) const { return fromBits(m_bits | other.m_bits); }
    constexpr bool operator==(const FontStyles&) const = default;
    constexpr unsigned bits() const { return m_bits; }
    static constexpr FontStyles fromBits(unsigned bits)
    {
        FontStyles styles;
        styles.m_bits = bits & 15;
        return styles;
    }

private:
    unsigned m_bits = 0;
};

constexpr FontStyles operator|(FontStyle a, FontStyle b) { return FontStyles(a) | FontStyles(b); }

// Where a caption sits across its control.
enum class Alignment { Left, Right, Center };

} // namespace tk
