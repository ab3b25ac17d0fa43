#pragma once

namespace skin {

// Registers the classes of the skinned controls that streams may name, once, with the
// skin graphics classes they stand on.
void registerSkinControlsClasses();

} // namespace skin
