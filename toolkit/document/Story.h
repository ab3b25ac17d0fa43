#pragma once

#include "toolkit/document/Formatting.h"
#include "toolkit/document/Picture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk::doc {

// The text of a document: a sequence of positions, each a character, a paragraph mark or an
// inline picture. A story always ends with a paragraph mark that nothing can follow, so a new
// story holds one empty paragraph.
class Story {
public:
    static constexpr wchar_t paragraphMark = L'\r';
    // What text() shows at the position of an inline picture.
    static constexpr wchar_t pictureMark = L'\x01';

    struct Element {
        wchar_t code { paragraphMark };
        CharacterProperties font;
        ParagraphProperties paragraph; // meaningful on paragraph marks only
        std::shared_ptr<const Picture> picture;

        bool isParagraphMark() const { return code == paragraphMark; }
        bool isPicture() const { return picture != nullptr; }
    };

    Story();

    std::size_t size() const { return m_elements.size(); }
    const std::vector<Element>& elements() const { return m_elements; }

    // Inserts at a position; a position past the final mark means just before it. A carriage
    // return, a line feed or the pair of them ends a paragraph. Returns where the inserted
    // text ends.
    std::size_t insertText(std::size_t position, std::wstring_view text);
    std::size_t insertPicture(std::size_t position, std::shared_ptr<const Picture> picture);
    // Removes [start, end); the final paragraph mark stays.
    void erase(std::size_t start, std::size_t end);

    std::wstring text(std::size_t start, std::size_t end) const;

    // Applies a change to the characters of [start, end).
    void changeCharacters(std::size_t start, std::size_t end, const std::function<void(CharacterProperties&)>& change);
    // Applies a change to every paragraph that [start, end) touches.
    void changeParagraphs(std::size_t start, std::size_t end, const std::function<void(ParagraphProperties&)>& change);

    const CharacterProperties& characterAt(std::size_t position) const;
    const ParagraphProperties& paragraphAt(std::size_t position) const;

    // Where a range may start and end: 0 to size().
    void checkRange(std::size_t start, std::size_t end) const;

private:
    std::size_t insertionPoint(std::size_t position) const;
    std::size_t paragraphEnd(std::size_t position) const;
    // A paragraph mark formatted as something inserted at the position would be.
    Element lookAt(std::size_t position) const;

    std::vector<Element> m_elements;
};

} // namespace tk::doc
