#pragma once

#include "toolkit/base/Exception.h"

namespace engine {

// A rendering context was used against its life cycle (altered while active, created twice,
// activated before creation, deactivated too often).
class ContextError : public tk::Exception {
public:
    using tk::Exception::Exception;
};

} // namespace engine
