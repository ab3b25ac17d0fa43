#pragma once

#include "toolkit/document/PageSetup.h"
#include "toolkit/document/Range.h"
#include "toolkit/document/Selection.h"
#include "toolkit/document/Story.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::doc {

// A word-processor document: text in paragraphs with character and paragraph formatting,
// inline pictures, one page setup, and a selection. It is saved as an Office Open XML
// (.docx) file. A new document holds one empty paragraph.
class Document {
public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The whole document, final paragraph mark included.
    Range content() { return Range(*this, 0, m_story.size()); }
    Range range(std::size_t start, std::size_t end) { return Range(*this, start, end); }
    Selection& selection() { return m_selection; }
    PageSetup& pageSetup() { return m_pageSetup; }
    const PageSetup& pageSetup() const { return m_pageSetup; }
    const Story& story() const { return m_story; }

    // Writes the document under exactly this name (UTF-8). The file appears whole or not at
    // all: it is written beside the target under a temporary name, then renamed. A name that
    // cannot be written raises an exception naming it.
    void saveAs(const std::string& fileName) const;

private:
    friend class Range;
    friend class Selection;

    void insertText(std::size_t position, std::wstring_view text);

    Story m_story;
    PageSetup m_pageSetup;
    Selection m_selection { *this };
};

} // namespace tk::doc
