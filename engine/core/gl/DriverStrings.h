#pragma once

#include <string_view>

namespace engine {

// A GL version number read from the driver's version text.
struct GlVersionNumber {
    int major = 0;
    int minor = 0;

    // True when this version is needMajor.needMinor or later.
    bool atLeast(int needMajor, int needMinor) const
    {
        return major > needMajor || (major == needMajor && minor >= needMinor);
    }
};

// Reads "major.minor" from the first dot of a version text ("4.6.0 Mesa 22.3" gives 4.6,
// "OpenGL ES 3.2 build" gives 3.2). A text without a dotted number gives 0.0.
GlVersionNumber parseGlVersion(std::string_view text);

// True when name appears in the space-separated list as a whole name. An empty name, or one
// holding a space, is never found.
bool containsExtension(std::string_view list, std::string_view name);

} // namespace engine
