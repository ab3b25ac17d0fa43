#pragma once
// The blend between two looks of a skinned object or menu item while it morphs from its
// normal look to its active one.

#include "skin/data/IniValues.h"

namespace skin {

class Bitmap;

// Blends `from` towards `to` in place by factor (0 keeps from, 1 gives to) with the transition
// of kind, keeping from's alpha. Nothing happens when the sizes differ.
void morphLook(Bitmap& from, const Bitmap& to, double factor, MorphKind kind);

} // namespace skin
