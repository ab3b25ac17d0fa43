#pragma once

#include "toolkit/document/Font.h"
#include "toolkit/document/ParagraphFormat.h"
#include "toolkit/document/Picture.h"

#include <cstddef>

namespace tk::doc {

class Document;

// Where a document's insertion point is, or what is selected. Its font and paragraph format
// follow it: they act on wherever the selection is when they are used.
class Selection {
public:
    explicit Selection(Document& document) : m_document(document) {}

    std::size_t start() const { return m_start; }
    std::size_t end() const { return m_end; }
    void setRange(std::size_t start, std::size_t end);

    Font font();
    ParagraphFormat paragraphFormat();

    // Replaces the selected text with the picture, shown inline at its own size; the
    // selection then sits right after it.
    void pastePicture(const Picture& picture);

private:
    friend class Document;

    // Keeps the selection on the same text when text is inserted before it.
    void shiftForInsertion(std::size_t position, std::size_t count);
    Extent extent() const;

    Document& m_document;
    std::size_t m_start { 0 };
    std::size_t m_end { 0 };
};

} // namespace tk::doc
