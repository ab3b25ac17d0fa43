/*
 * Puts a library's items to use by name and remembers the last one applied, so that
 * unApplyMaterial() can reach it without a name. That pointer does not own the item, so it has to
 * be dropped through forgetAppliedMaterial() before the item dies. The texture folders are kept
 * twice, as the text that was set and as the split list.
 */
#include "engine/textures/AbstractMaterialLibrary.h"

#include "engine/core/WalkHold.h"
#include "engine/textures/LibMaterials.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/StringUtils.h"

namespace engine {

AbstractMaterialLibrary::AbstractMaterialLibrary(tk::Component* owner, std::unique_ptr<AbstractLibMaterials> materials)
    : CadencedComponent(owner)
    , m_materials(std::move(materials))
{
}

// A walk that holds this library for the mesh it draws ends when a handler deletes it.
AbstractMaterialLibrary::~AbstractMaterialLibrary()
{
    WalkHold::noteRemoval(this);
}

const tk::ClassInfo& AbstractMaterialLibrary::staticClassInfo()
{
    static const tk::ClassInfo info("TGLAbstractMaterialLibrary", &CadencedComponent::staticClassInfo(), {});
    return info;
}

AbstractLibMaterial* AbstractMaterialLibrary::findMaterial(std::string_view name) const
{
    return m_materials->getMaterial(name);
}

bool AbstractMaterialLibrary::applyMaterial(std::string_view name, RenderContextInfo& rci)
{
    // Overwritten before the test, so a failed lookup also drops the item applied earlier and a
    // following unApplyMaterial() answers false.
    m_lastAppliedMaterial = m_materials->getMaterial(name);
    if (!m_lastAppliedMaterial)
        return false;
    m_lastAppliedMaterial->apply(rci);
    return true;
}

bool AbstractMaterialLibrary::unApplyMaterial(RenderContextInfo& rci)
{
    if (!m_lastAppliedMaterial)
        return false;
    // While the answer is true the item stays remembered, which lets the next pass call it again.
    const bool again = m_lastAppliedMaterial->unApply(rci);
    if (!again)
        m_lastAppliedMaterial = nullptr;
    return again;
}

void AbstractMaterialLibrary::forgetAppliedMaterial(const AbstractLibMaterial* item)
{
    if (m_lastAppliedMaterial == item)
        m_lastAppliedMaterial = nullptr;
}

void AbstractMaterialLibrary::setTexturePaths(const std::string& value)
{
    m_texturePathList.clear();
    m_texturePaths = value;
    std::string_view rest = value;
    // "a; ;b" gives the pieces "a", "" and "b", of which two are kept. A ';' at the end leaves the
    // rest empty and ends the loop.
    while (!rest.empty()) {
        const std::size_t separator = rest.find(';');
        // Without a separator the count is npos, and substr() takes all that is left.
        const std::string piece = tk::trim(rest.substr(0, separator));
        if (!piece.empty())
            m_texturePathList.push_back(tk::includeTrailingPathDelimiter(piece));
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }
}

void AbstractMaterialLibrary::setNamesToStrings(tk::StringList& strings) const
{
    strings.beginUpdate();
    strings.clear();
    for (int index = 0; index < m_materials->count(); ++index) {
        AbstractLibMaterial* item = m_materials->item(index);
        // The list receives a bare pointer, good for as long as the item lives.
        strings.addObject(item->name(), item);
    }
    strings.endUpdate();
}

void AbstractMaterialLibrary::loaded()
{
    CadencedComponent::loaded();
    m_materials->loaded();
}

} // namespace engine
