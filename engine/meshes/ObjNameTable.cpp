/*
 * Numbers texts by first appearance, with a second number shared by case variants.
 */
#include "engine/meshes/ObjNameTable.h"

#include "toolkit/base/StringUtils.h"

namespace engine {

ObjNameTable::ObjNameTable()
{
    idOf({});
}

int ObjNameTable::idOf(std::string_view text)
{
    if (const auto known = m_ids.find(text); known != m_ids.end())
        return known->second;
    const int id = static_cast<int>(m_names.size());
    m_names.emplace_back(text);
    // The key views the stored copy; the caller's text may not last.
    m_ids.emplace(std::string_view(m_names.back().text()), id);
    // After the empty text, "Red" and "RED" get 1 and 2, both folding to 1.
    const auto folded = m_upperCaseIds.try_emplace(tk::upperCase(text), static_cast<int>(m_upperCaseIds.size()));
    m_caseFolded.push_back(folded.first->second);
    return id;
}

} // namespace engine
