#pragma once
// Registers the data layer's streamable components, so that layouts can hold them.

namespace tk::data {

// Registers once; later calls do nothing.
void registerDataClasses();

} // namespace tk::data
