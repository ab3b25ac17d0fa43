#include "engine/meshes/ObjNameTable.h"

namespace engine {

int ObjNameTable::idOf(std::string_view text)
{
    if (const auto known = m_ids.find(text); known != m_ids.end())
        return known->second;
    const int id = static_cast<int>(m_texts.size());
    m_texts.emplace_back(text);
    m_ids.emplace(std::string_view(m_texts.back()), id);
    return id;
}

} // namespace engine
