#pragma once
// A published colour: stored as its name (clRed, clBtnFace) when it has one, else as a
// number.

#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Color.h"

#include <string>

namespace tk {

template <typename C, typename G, typename S>
auto colorProperty(std::string name, G getter, S setter)
{
    return identIntegerProperty<C>(std::move(name), getter, setter, colorToIdent, identToColor);
}

} // namespace tk
