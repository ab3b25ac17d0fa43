// The headers that most library sources include, compiled once per tree and reused by the
// sources of every library (see cmake/PrecompiledHeaders.cmake). In the Windows tree that is
// above all windows.h, which a unity batch would otherwise parse again.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
