#pragma once

#include "toolkit/document/Extent.h"
#include "toolkit/document/Formatting.h"

namespace tk::doc {

class Story;

// The layout of the paragraphs in a part of a document. Reading gives that of the first one;
// setting changes every paragraph the part touches.
class ParagraphFormat {
public:
    ParagraphFormat(Story& story, Extent extent) : m_story(story), m_extent(std::move(extent)) {}

    Alignment alignment() const;
    void setAlignment(Alignment alignment);

private:
    Story& m_story;
    Extent m_extent;
};

} // namespace tk::doc
