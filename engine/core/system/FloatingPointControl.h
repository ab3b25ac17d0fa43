#pragma once

#include <cstdint>

namespace engine {

// The x87 control word the engine runs with: all six exceptions masked, extended (64-bit
// mantissa) precision, rounding to nearest. Divisions by zero and invalid operations then give
// infinities and NaNs instead of traps, and long double keeps its full precision.
inline constexpr std::uint16_t engineX87ControlWord = 0x133F;

// Sets that control word on the calling thread and masks every SSE exception without flushing
// denormals to zero. x86-64 Windows starts with SSE exceptions masked already; the x87 word
// matters for long double arithmetic and for drivers that change it when they load.
void setEngineFloatingPointControl();

// The calling thread's x87 control word.
std::uint16_t x87ControlWord();

} // namespace engine
