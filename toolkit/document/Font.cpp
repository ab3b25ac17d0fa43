/*
 * Reads and changes character formatting in a story, asking the extent for its positions on each
 * call, so a moving selection is followed. Setters validate first, then pass an edit to change.
 */
#include "toolkit/document/Font.h"

#include "toolkit/base/Exception.h"
#include "toolkit/document/Story.h"

#include <cmath>

namespace tk::doc {

const CharacterProperties& Font::first() const
{
    return m_story.characterAt(m_extent().first);
}

void Font::change(const std::function<void(CharacterProperties&)>& change)
{
    const auto [start, end] = m_extent();
    m_story.changeCharacters(start, end, change);
}

void Font::setName(const std::wstring& name)
{
    if (name.empty())
        throw Exception("A font needs a name");
    change([&](CharacterProperties& font) { font.name = name; });
}

void Font::setSize(double size)
{
    // Written as a negated range test so that NaN is refused as well.
    if (!(size >= 1.0 && size <= 1638.0))
        throw Exception("Font size " + std::to_string(size) + " is outside 1 to 1638 points");
    // The file format stores half points: 10.3 doubles to 20.6, rounds to 21 and gives 10.5.
    const double rounded = std::round(size * 2.0) / 2.0;
    change([&](CharacterProperties& font) { font.size = rounded; });
}

void Font::setBold(bool bold)
{
    change([&](CharacterProperties& font) { font.bold = bold; });
}

void Font::setUnderline(Underline underline)
{
    change([&](CharacterProperties& font) { font.underline = underline; });
}

} // namespace tk::doc
