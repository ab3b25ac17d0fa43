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

// The length of the facet of the usual shape at the start of the text (its last line end
// included), read into `facet`; 0, with `facet` untouched, when the text does not start with
// one. Each number has the value the line reader gives the same field.
std::size_t scanUsualStlFacet(std::string_view text, StlFacet& facet);

} // namespace engine
