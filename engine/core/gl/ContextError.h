#pragma once

#include "toolkit/base/Exception.h"

#include <string>

namespace engine {

// A rendering context was used against its life cycle (altered while active, created twice,
// activated before creation, deactivated too often).
class ContextError : public tk::Exception {
public:
    using tk::Exception::Exception;
};

// An off-screen buffer (pbuffer) cannot be made, or its colour buffers were asked for out of
// their range.
class PBufferError : public tk::Exception {
public:
    using tk::Exception::Exception;
};

// An off-screen buffer has one to four colour buffers: the front-left buffer and up to three
// auxiliary ones.
inline constexpr int maxPBufferBuffers = 4;

// Throws PBufferError unless count lies in 1..maxPBufferBuffers.
inline void checkPBufferBufferCount(int count)
{
    if (count < 1 || count > maxPBufferBuffers)
        throw PBufferError("Buffer count " + std::to_string(count) + " outside 1.." + std::to_string(maxPBufferBuffers));
}

// Throws PBufferError unless index names one of count buffers (count itself is checked too).
inline void checkPBufferBufferIndex(int index, int count)
{
    checkPBufferBufferCount(count);
    if (index < 0 || index >= count)
        throw PBufferError("Buffer index " + std::to_string(index) + " outside 0.." + std::to_string(count - 1));
}

} // namespace engine
