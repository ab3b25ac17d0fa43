/*
 * Keeps a document's text as one vector of elements and edits it by position. Paragraphs have no
 * objects of their own: a paragraph's format sits on the mark that ends it, so code that needs it
 * first searches forward for that mark. The final mark is never erased and nothing is inserted
 * behind it, which lets these searches run without a bounds check.
 */
#include "toolkit/document/Story.h"

#include "toolkit/base/Exception.h"

#include <algorithm>

namespace tk::doc {

// A default element is a paragraph mark, so size() is at least 1 and size() - 1 cannot wrap
// around.
Story::Story() : m_elements(1) {}

void Story::checkRange(std::size_t start, std::size_t end) const
{
    if (start > end || end > size())
        throw Exception("Document range " + std::to_string(start) + ".." + std::to_string(end)
                        + " lies outside the document (0.." + std::to_string(size()) + ")");
}

std::size_t Story::insertionPoint(std::size_t position) const
{
    // In "ab\r", with size 3, position 3 becomes 2, just before the final mark.
    return std::min(position, size() - 1);
}

std::size_t Story::paragraphEnd(std::size_t position) const
{
    // The position must be below size(); the final mark then ends the loop at the latest.
    while (!m_elements[position].isParagraphMark())
        ++position;
    return position;
}

Story::Element Story::lookAt(std::size_t position) const
{
    Element element;
    // Inserted text takes the look of the character before it within its paragraph; at the
    // start of a paragraph, of the one it is put in front of. New paragraph marks lay their
    // paragraphs out like the one they split.
    const bool followsCharacter = position > 0 && !m_elements[position - 1].isParagraphMark();
    // Only the font and paragraph format are copied, so text typed after a picture does not carry
    // the picture along.
    element.font = m_elements[followsCharacter ? position - 1 : position].font;
    element.paragraph = m_elements[paragraphEnd(position)].paragraph;
    return element;
}

std::size_t Story::insertText(std::size_t position, std::wstring_view text)
{
    position = insertionPoint(position);
    const Element look = lookAt(position);
    std::vector<Element> inserted;
    inserted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        Element element = look;
        element.code = text[i];
        if (text[i] == L'\n' || text[i] == L'\r') {
            // Skips the line feed of a pair, which would otherwise end a second, empty paragraph.
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            element.code = paragraphMark;
        }
        inserted.push_back(std::move(element));
    }
    // The end is counted in elements, not in characters given: "a\r\nb" has four characters but
    // takes up three positions.
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(position), inserted.begin(), inserted.end());
    return position + inserted.size();
}

std::size_t Story::insertPicture(std::size_t position, std::shared_ptr<const Picture> picture)
{
    position = insertionPoint(position);
    Element element = lookAt(position);
    element.code = pictureMark;
    element.picture = std::move(picture);
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(position), std::move(element));
    return position + 1;
}

void Story::erase(std::size_t start, std::size_t end)
{
    checkRange(start, end);
    // Erasing 0..3 of "ab\r" removes two elements. For 3..3 the end drops to 2, below the start,
    // and the test that follows turns this into no change.
    end = std::min(end, size() - 1);
    if (start < end)
        m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(start),
                         m_elements.begin() + static_cast<std::ptrdiff_t>(end));
}

std::wstring Story::text(std::size_t start, std::size_t end) const
{
    checkRange(start, end);
    std::wstring result;
    result.reserve(end - start);
    for (std::size_t i = start; i < end; ++i)
        result += m_elements[i].code;
    return result;
}

void Story::changeCharacters(std::size_t start, std::size_t end,
                             const std::function<void(CharacterProperties&)>& change)
{
    checkRange(start, end);
    for (std::size_t i = start; i < end; ++i)
        change(m_elements[i].font);
}

void Story::changeParagraphs(std::size_t start, std::size_t end,
                             const std::function<void(ParagraphProperties&)>& change)
{
    checkRange(start, end);
    // The mark of every paragraph from the one holding `start` to the one holding the last
    // position of the range.
    const std::size_t last = std::max(start, end == 0 ? 0 : end - 1);
    // The start may equal size(), where there is no element, so it is pulled back to the final
    // mark.
    std::size_t mark = paragraphEnd(std::min(start, size() - 1));
    // In "one\rtwo\rthree\r" the range 2..6 has its last position at 5: the marks at 3 and 7 are
    // changed, and the loop stops because 7 is past 5. An empty range still changes the one
    // paragraph it lies in.
    while (true) {
        change(m_elements[mark].paragraph);
        if (mark >= last || mark + 1 == size())
            break;
        mark = paragraphEnd(mark + 1);
    }
}

const CharacterProperties& Story::characterAt(std::size_t position) const
{
    // The reference points into the element vector, so it must not be kept across an insertion or
    // erasure.
    return m_elements[insertionPoint(position)].font;
}

const ParagraphProperties& Story::paragraphAt(std::size_t position) const
{
    return m_elements[paragraphEnd(insertionPoint(position))].paragraph;
}

} // namespace tk::doc
