#pragma once

#include <string>

namespace tk::doc {

enum class Alignment { Left, Center, Right, Justify };

enum class Orientation { Portrait, Landscape };

enum class Underline { None, Single };

// How the characters of a run look. The defaults are those of a new document.
struct CharacterProperties {
    std::wstring name { L"Times New Roman" };
    double size { 12.0 }; // points
    bool bold { false };
    Underline underline { Underline::None };

    bool operator==(const CharacterProperties&) const = default;
};

// How a paragraph is laid out; held by the mark that ends the paragraph.
struct ParagraphProperties {
    Alignment alignment { Alignment::Left };

    bool operator==(const ParagraphProperties&) const = default;
};

} // namespace tk::doc
