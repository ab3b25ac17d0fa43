#pragma once
// Test helper: writes the calculation report the way the application does, step by step
// through the document's ranges and selection.

#include "toolkit/document/Document.h"

#include <string>
#include <vector>

namespace tk::doc::test {

// The report's paragraphs, in order; the picture's paragraph is empty text.
std::vector<std::wstring> reportParagraphs();
// The index (from 0) of the paragraph that holds the picture.
constexpr std::size_t reportPictureParagraph = 3;

void writeReport(Document& document, const Picture& picture);

} // namespace tk::doc::test
