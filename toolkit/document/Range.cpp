/*
 * Gives access to a fixed span of a document, passing reads, edits and formatting on to its story.
 */
#include "toolkit/document/Range.h"

#include "toolkit/document/Document.h"

namespace tk::doc {

Range::Range(Document& document, std::size_t start, std::size_t end)
    : m_document(document), m_start(start), m_end(end)
{
    document.m_story.checkRange(start, end);
}

std::wstring Range::text() const
{
    return m_document.m_story.text(m_start, m_end);
}

void Range::insertAfter(std::wstring_view text)
{
    const std::size_t before = m_document.m_story.size();
    m_document.insertText(m_end, text);
    // Growth is measured from the story's size, so the range covers what was really inserted.
    m_end += m_document.m_story.size() - before;
}

void Range::select()
{
    m_document.selection().setRange(m_start, m_end);
}

Font Range::font()
{
    // The positions are captured by value, so the font neither follows later growth nor depends on
    // this range's lifetime.
    return Font(m_document.m_story, [start = m_start, end = m_end] { return std::pair(start, end); });
}

ParagraphFormat Range::paragraphFormat()
{
    return ParagraphFormat(m_document.m_story, [start = m_start, end = m_end] { return std::pair(start, end); });
}

} // namespace tk::doc
