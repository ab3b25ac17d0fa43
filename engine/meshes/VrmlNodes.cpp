#include "engine/meshes/VrmlNodes.h"

#include <algorithm>
#include <iterator>

namespace engine {

VrmlNode::~VrmlNode()
{
    // The descendants are taken out level by level into one list, so that each is freed
    // without children and the stack stays flat however deep the tree is.
    std::vector<std::unique_ptr<VrmlNode>> pending = std::move(m_nodes);
    while (!pending.empty()) {
        const std::unique_ptr<VrmlNode> node = std::move(pending.back());
        pending.pop_back();
        std::move(node->m_nodes.begin(), node->m_nodes.end(), std::back_inserter(pending));
        node->m_nodes.clear();
    }
}

VrmlNode* VrmlNode::add(std::unique_ptr<VrmlNode> node)
{
    if (!node)
        return nullptr;
    node->m_parent = this;
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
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
