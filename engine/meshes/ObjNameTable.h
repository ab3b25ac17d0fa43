#pragma once
// The distinct texts an OBJ load names its face groups and materials by, each with a number
// from 0 in the order first met, so that the record of a run of faces holds numbers and no
// text of its own. Equal numbers mean equal texts.

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class ObjNameTable {
public:
    // The number of `text`, given it when first met.
    int idOf(std::string_view text);
    const std::string& text(int id) const { return m_texts[static_cast<std::size_t>(id)]; }

private:
    // A deque, so that a text (and the view of it that is its key) stays where it is.
    std::deque<std::string> m_texts;
    std::unordered_map<std::string_view, int> m_ids;
};

} // namespace engine
