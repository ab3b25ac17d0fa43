#pragma once
// The blend between two looks of a skinned object or menu item while it morphs from its
// normal look to its active one, and the look a skin gives an inactive frame by an effect.

#include "skin/data/IniValues.h"

namespace skin {

class Bitmap;

// Blends `from` towards `to` in place by factor (0 keeps from, 1 gives to) with the transition
// of kind, keeping from's alpha. Nothing happens when the sizes differ.
void morphLook(Bitmap& from, const Bitmap& to, double factor, MorphKind kind);
// Turns a look into its inactive one by the skin's effect: brighter, darker, grey, noisy,
// blurred or inverted; keeps the alpha.
void applyInactiveLook(Bitmap& look, InactiveEffect effect);

} // namespace skin
