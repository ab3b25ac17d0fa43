/*
 * Reads and sets paragraph alignment through the story, which finds the paragraphs for the
 * positions that the extent gives at each call.
 */
#include "toolkit/document/ParagraphFormat.h"

#include "toolkit/document/Story.h"

namespace tk::doc {

Alignment ParagraphFormat::alignment() const
{
    return m_story.paragraphAt(m_extent().first).alignment;
}

void ParagraphFormat::setAlignment(Alignment alignment)
{
    const auto [start, end] = m_extent();
    m_story.changeParagraphs(start, end, [&](ParagraphProperties& paragraph) { paragraph.alignment = alignment; });
}

} // namespace tk::doc
