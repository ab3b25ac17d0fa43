/*
 * Inserts text while keeping the selection in step, and saves the story as a .docx file.
 */
#include "toolkit/document/Document.h"

#include "toolkit/document/AtomicFile.h"
#include "toolkit/document/DocxWriter.h"

#include <algorithm>

namespace tk::doc {

void Document::insertText(std::size_t position, std::wstring_view text)
{
    // Taken before the insertion changes the size: with size 6, position 6 becomes 5, before the
    // final mark.
    const std::size_t point = std::min(position, m_story.size() - 1);
    const std::size_t end = m_story.insertText(position, text);
    m_selection.shiftForInsertion(point, end - point);
}

void Document::saveAs(const std::string& fileName) const
{
    writeFileAtomically(fileName, writeDocx(m_story, m_pageSetup));
}

} // namespace tk::doc
