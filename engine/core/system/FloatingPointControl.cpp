/*
 * Sets and reads floating-point control state that belongs to the calling thread, so a thread that
 * needs these settings has to make the call itself.
 */
#include "engine/core/system/FloatingPointControl.h"

#include <xmmintrin.h>

namespace engine {

namespace {

constexpr unsigned int sseExceptionMasks = 0x1F80;
constexpr unsigned int sseFlushToZero = 0x8000;
constexpr unsigned int sseDenormalsAreZero = 0x0040;

} // namespace

void setEngineFloatingPointControl()
{
    const std::uint16_t word = engineX87ControlWord;
    asm volatile("fldcw %0" : : "m"(word));
    // Rounding bits stay as they were: 0x9FC0 becomes 0x1F80.
    _mm_setcsr((_mm_getcsr() | sseExceptionMasks) & ~(sseFlushToZero | sseDenormalsAreZero));
}

std::uint16_t x87ControlWord()
{
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

} // namespace engine
