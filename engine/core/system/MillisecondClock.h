#pragma once

#include <functional>

namespace engine {

// A millisecond clock that never returns the same value twice in a row: calls within one
// millisecond return t, t + 0.1, t + 0.2, ... It passes on whatever its source reports, a
// source that steps back included.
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

// Whole milliseconds of a monotonic counter (one that no change of the wall clock, time zone
// or date moves), from an arbitrary origin.
double monotonicMilliseconds();

// The engine's clock (texture bind times), started at its first use. It reads the monotonic
// counter, so it is cheap enough for every bind and never steps back.
double millisecondClock();

} // namespace engine
