#pragma once

namespace skin {

// Registers the classes of the skin data that streams may name, with the skin graphics'
// classes they hold, once.
void registerSkinDataClasses();

} // namespace skin
