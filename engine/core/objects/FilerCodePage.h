#pragma once
// The code page of the single-byte strings in the engine's object streams.

namespace engine {

// The Windows build uses the user's ANSI code page, as the system's own programs do. Other
// builds use the fixed Western code page 1252, so that stored files read the same on every
// machine whatever its locale.
int filerCodePage();

} // namespace engine
