#pragma once

#include "toolkit/document/Font.h"
#include "toolkit/document/ParagraphFormat.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::doc {

class Document;

// A span [start, end) of a document's positions. Every character, paragraph mark and inline
// picture takes one position; the document ends with a paragraph mark.
class Range {
public:
    Range(Document& document, std::size_t start, std::size_t end);

    std::size_t start() const { return m_start; }
    std::size_t end() const { return m_end; }
    std::wstring text() const;

    // Inserts text at the end of the range and extends the range over it; at the end of the
    // document the text goes before the final paragraph mark. A carriage return ends a
    // paragraph.
    void insertAfter(std::wstring_view text);
    // Makes this range the document's selection.
    void select();

    Font font();
    ParagraphFormat paragraphFormat();

private:
    Document& m_document;
    std::size_t m_start;
    std::size_t m_end;
};

} // namespace tk::doc
