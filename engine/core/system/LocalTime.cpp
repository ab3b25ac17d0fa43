/*
 * Wraps the reentrant platform calls, which take their two arguments in opposite order.
 */
#include "engine/core/system/LocalTime.h"

namespace engine {

std::tm localTimeOf(std::time_t time)
{
    std::tm parts {};
#ifdef _WIN32
    localtime_s(&parts, &time);
#else
    localtime_r(&time, &parts);
#endif
    return parts;
}

} // namespace engine
