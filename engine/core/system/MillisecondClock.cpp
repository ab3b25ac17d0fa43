#include "engine/core/system/MillisecondClock.h"

#include "engine/core/system/LocalTime.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace engine {

MillisecondClock::MillisecondClock(std::function<double()> milliseconds)
    : m_milliseconds(std::move(milliseconds)), m_start(m_milliseconds())
{
}

double MillisecondClock::now()
{
    const double time = m_milliseconds() - m_start;
    if (time != m_last) {
        m_last = time;
        m_step = 0.1;
        return time;
    }
    const double result = time + m_step;
    m_step += 0.1;
    return result;
}

double localMillisecondsOfDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const std::tm parts = localTimeOf(seconds);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return parts.tm_hour * 3600000.0 + parts.tm_min * 60000.0 + parts.tm_sec * 1000.0 + static_cast<double>(milliseconds);
}

double millisecondClock()
{
    static MillisecondClock clock(&localMillisecondsOfDay);
    return clock.now();
}

} // namespace engine
