#pragma once
// The toolkit's one list of the classes a layout may create. A program, or a test program,
// registers it at start-up, before it reads a layout; the layout reader registers nothing.

namespace tk {

// Registers once; later calls do nothing.
void registerGuiClasses();

} // namespace tk
