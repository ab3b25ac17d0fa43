#pragma once

#include "toolkit/graphics/Color.h"

#include <span>
#include <string_view>

// The words this library stores in layouts and files, kept in one place: the identifiers
// of named colours. Class names are defined beside their classes.
namespace tk::names {

struct ColorName {
    Color color;
    std::string_view ident;
};

std::span<const ColorName> colorNames();

} // namespace tk::names
