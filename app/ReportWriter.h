#pragma once
// Writes the calculation report into a word-processor document: the page and font of the
// report's style, then its paragraphs in order with the picture of the 3D view in its place.

#include "app/ReportContent.h"

#include "toolkit/document/Document.h"
#include "toolkit/document/Picture.h"

#include <vector>

namespace app {

// Appends to `document` (a new one holds one empty paragraph). Every paragraph but the last
// ends with a paragraph mark; the picture stands alone in its paragraph.
void writeReport(tk::doc::Document& document, const std::vector<ReportParagraph>& paragraphs, const tk::doc::Picture& picture);

} // namespace app
