#pragma once

#include <cstddef>
#include <functional>
#include <utility>

namespace tk::doc {

// The span [start, end) of a document that a font or paragraph format acts on, asked for each
// time it is used: a range's span stays put, the selection's follows the selection.
using Extent = std::function<std::pair<std::size_t, std::size_t>()>;

} // namespace tk::doc
