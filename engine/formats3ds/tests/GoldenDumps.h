#pragma once
// Dumps of the fixtures as they must read, byte for byte (lines ended by '\n').

#include <string_view>

namespace engine::test {

extern const std::string_view SceneMaximumDump;

} // namespace engine::test
