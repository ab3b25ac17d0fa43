/*
 * Refines a coarse time source: while its value stands still, repeated readings grow by 0.1, and
 * when it moves the reading returns to the source's own time.
 */
#include "engine/core/system/MillisecondClock.h"

#include <chrono>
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
    // With the source held at 5, successive calls give 5, 5.1 and 5.2.
    const double result = time + m_step;
    m_step += 0.1;
    return result;
}

double monotonicMilliseconds()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double millisecondClock()
{
    // Created by the first call, which sets the zero point.
    static MillisecondClock clock(&monotonicMilliseconds);
    return clock.now();
}

} // namespace engine
