#pragma once

#include <functional>

namespace engine {

// A millisecond clock that never returns the same value twice in a row: calls within one
// millisecond return t, t + 0.1, t + 0.2, ... It reads the local time of day, so it jumps with
// changes of the local time and restarts below its start value after midnight.
class MillisecondClock {
public:
    // milliseconds: the current time in milliseconds; the first reading becomes the zero.
    explicit MillisecondClock(std::function<double()> milliseconds);

    double now();

private:
    std::function<double()> m_milliseconds;
    double m_start { 0 };
    double m_last { -1 };
    double m_step { 0.1 };
};

// Milliseconds of the local time of day.
double localMillisecondsOfDay();

// The engine's clock (texture bind times), started at its first use.
double millisecondClock();

} // namespace engine
