#pragma once

namespace skin {

// Registers the ribbon's classes that layouts may name, once.
void registerRibbonClasses();

} // namespace skin
