/*
 * Moves a start and end through the document's story and hands out formatting objects that look
 * this pair up through a callback.
 */
#include "toolkit/document/Selection.h"

#include "toolkit/document/Document.h"

#include <memory>

namespace tk::doc {

void Selection::setRange(std::size_t start, std::size_t end)
{
    m_document.m_story.checkRange(start, end);
    m_start = start;
    m_end = end;
}

Extent Selection::extent() const
{
    // The callback captures this and reads the members when called, so it must not outlive the
    // selection.
    return [this] { return std::pair(m_start, m_end); };
}

Font Selection::font()
{
    return Font(m_document.m_story, extent());
}

ParagraphFormat Selection::paragraphFormat()
{
    return ParagraphFormat(m_document.m_story, extent());
}

void Selection::pastePicture(const Picture& picture)
{
    Story& story = m_document.m_story;
    story.erase(m_start, m_end);
    m_start = m_end = story.insertPicture(m_start, std::make_shared<const Picture>(picture));
}

void Selection::shiftForInsertion(std::size_t position, std::size_t count)
{
    // An insertion exactly at a boundary leaves that boundary in place: with 2..3, two characters
    // put in at 0 give 4..5, but at 2 they give 2..5.
    if (m_start > position)
        m_start += count;
    if (m_end > position)
        m_end += count;
}

} // namespace tk::doc
