#pragma once

#include <ctime>

namespace engine {

// The calendar parts of a time in the local time zone (thread-safe, unlike std::localtime).
std::tm localTimeOf(std::time_t time);

} // namespace engine
