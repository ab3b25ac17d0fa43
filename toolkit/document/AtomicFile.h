#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tk::doc {

// Writes the bytes to a temporary file beside `fileName` (UTF-8) and renames it over
// `fileName`, so that the name holds either its old content or the whole new one. On failure
// the temporary file is removed and an exception names `fileName` and the reason.
void writeFileAtomically(const std::string& fileName, std::span<const std::uint8_t> bytes);

} // namespace tk::doc
