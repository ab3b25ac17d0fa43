#pragma once

#include "toolkit/base/FlagSet.h"

namespace engine {

// The engine's sets of enumeration values are the toolkit's flag sets.
template <typename Enum>
using EnumSet = tk::FlagSet<Enum>;

} // namespace engine
