#include "engine/meshes/VrmlNodes.h"

#include <algorithm>

namespace engine {

VrmlNode::~VrmlNode() = default;

VrmlNode& VrmlNode::add(std::unique_ptr<VrmlNode> node)
{
    node->m_parent = this;
    m_nodes.push_back(std::move(node));
    return *m_nodes.back();
}

void VrmlNode::remove(VrmlNode* node)
{
    const auto found = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const auto& child) { return child.get() == node; });
    if (node && found != m_nodes.end())
        m_nodes.erase(found);
}

void VrmlNode::deleteAt(int index)
{
    if (index >= 0 && index < count())
        m_nodes.erase(m_nodes.begin() + index);
}

} // namespace engine
