#pragma once
// The distinct texts an OBJ load names its face groups and materials by, each with a number
// from 0 in the order first met, so that the record of a run of faces holds numbers and no
// text of its own. Equal numbers mean equal texts.

#include "engine/meshes/SharedName.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ObjNameTable {
public:
    // The number of the empty text, met before any other.
    static constexpr int Empty = 0;

    ObjNameTable();

    // The number of `text`, given it when first met.
    int idOf(std::string_view text);
    const std::string& text(int id) const { return name(id).text(); }
    // The text as a name that face groups share.
    const SharedName& name(int id) const { return m_names[static_cast<std::size_t>(id)]; }
    // A number, from 0, shared by the texts of upper-case forms alike (names that differ only
    // in case), found once per text.
    int caseFoldedId(int id) const { return m_caseFolded[static_cast<std::size_t>(id)]; }

private:
    // Each text stays where it is, with the view of it that is its key, as the list grows.
    std::vector<SharedName> m_names;
    std::unordered_map<std::string_view, int> m_ids;
    // By text number, the number of its upper-case form.
    std::vector<int> m_caseFolded;
    std::unordered_map<std::string, int> m_upperCaseIds;
};

} // namespace engine
