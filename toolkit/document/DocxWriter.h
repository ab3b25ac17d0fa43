#pragma once

#include "toolkit/document/PageSetup.h"
#include "toolkit/document/Story.h"

#include <cstdint>
#include <vector>

namespace tk::doc {

// The document as an Office Open XML word-processing package (.docx) held in memory.
std::vector<std::uint8_t> writeDocx(const Story& story, const PageSetup& pageSetup);

} // namespace tk::doc
