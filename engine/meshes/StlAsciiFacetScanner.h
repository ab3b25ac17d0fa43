#pragma once
// ASCII STL facets of the usual shape, matched and parsed in one pass over text in memory:
//
//     facet normal nx ny nz
//       outer loop
//         vertex x y z      (three times)
//       endloop
//     endfacet
//
// with the keywords in any case of their letters, spaces and tabs around the fields and LF,
// CR LF or CR line ends. The STL reader tries it before reading a facet line by line; a
// facet of any other shape (a comma or another control character between fields, a blank
// line, words after a keyword, text cut short by the end of the block at hand) is not
// matched, and the line reader reads it instead, so the result never depends on which of
// the two read a facet.

#include "engine/core/math/Vector.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

struct StlFacet {
    Vector3f normal;
    std::array<Vector3f, 3> corners;
};

// The lines a facet of the usual shape takes.
constexpr int UsualStlFacetLines = 7;

// Scans the facets of one file. A file's facets are nearly always written alike, the same
// keywords, indents and line ends around numbers that differ, so the text around the numbers
// of the last facet read (its layout) is kept: the next facet is first compared with it a
// whole piece at a time, and read keyword by keyword only when it differs.
class StlAsciiFacetScanner {
public:
    // The length of the facet of the usual shape at the start of the text (its last line end
    // included), read into `facet`; 0, with `facet` untouched, when the text does not start
    // with one. Each number has the value the line reader gives the same field.
    std::size_t scan(std::string_view text, StlFacet& facet);

    // The numbers of a facet, in the order the text holds them.
    static constexpr std::size_t FacetNumbers = 12;
    // The longest piece of text between two numbers that a layout keeps.
    static constexpr std::size_t LongestPiece = 64;

    // The text between two numbers (or before the first, or after the last), without the
    // blanks it starts with and with at most one of those it ends with; an empty piece stands
    // for blanks alone. Zero bytes follow it up to the next 16.
    struct LayoutPiece {
        std::array<char, LongestPiece + 16> text {};
        std::size_t size { 0 };
    };

private:
    std::size_t scanByLayout(std::string_view text, StlFacet& facet) const;
    std::size_t scanByKeywords(std::string_view text, StlFacet& facet);

    std::array<LayoutPiece, FacetNumbers + 1> m_layout;
    bool m_layoutKnown { false };
};

} // namespace engine
