#pragma once
// The data-bound controls' one list of the classes a layout may create: the grid, its
// columns and the navigator, after the toolkit's controls and the data source.

namespace tk::data {

// Registers once, the toolkit's and the data layer's classes first; later calls do nothing.
void registerDataControlClasses();

} // namespace tk::data
