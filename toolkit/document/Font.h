#pragma once

#include "toolkit/document/Extent.h"
#include "toolkit/document/Formatting.h"

#include <string>

namespace tk::doc {

class Story;

// The character formatting of a part of a document. Reading gives the look of its first
// character; setting changes every character of it.
class Font {
public:
    Font(Story& story, Extent extent) : m_story(story), m_extent(std::move(extent)) {}

    std::wstring name() const { return first().name; }
    void setName(const std::wstring& name);
    double size() const { return first().size; }
    // Points, from 1 to 1638, rounded to half a point.
    void setSize(double size);
    bool bold() const { return first().bold; }
    void setBold(bool bold);
    Underline underline() const { return first().underline; }
    void setUnderline(Underline underline);

private:
    const CharacterProperties& first() const;
    void change(const std::function<void(CharacterProperties&)>& change);

    Story& m_story;
    Extent m_extent;
};

} // namespace tk::doc
