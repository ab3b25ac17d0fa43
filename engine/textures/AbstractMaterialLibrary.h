#pragma once
// The base of material libraries: a collection of named items that materials link to and that
// meshes apply by name, and the folders where the items' texture files are searched.

#include "engine/core/objects/CadencedComponent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tk {
class StringList;
}

namespace engine {

class AbstractLibMaterial;
class AbstractLibMaterials;
struct RenderContextInfo;

class AbstractMaterialLibrary : public CadencedComponent {
public:
    AbstractMaterialLibrary(tk::Component* owner, std::unique_ptr<AbstractLibMaterials> materials);
    ~AbstractMaterialLibrary() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    AbstractLibMaterials& abstractMaterials() const { return *m_materials; }
    // Any item of the library by name; null when there is none.
    AbstractLibMaterial* findMaterial(std::string_view name) const;

    // Applies the item of that name, which becomes the last applied one (none when not
    // found); false when not found. Draw, then call unApplyMaterial() and draw again while it
    // answers true.
    bool applyMaterial(std::string_view name, RenderContextInfo& rci);
    // False when nothing is applied; otherwise the item's unApply(), forgetting the item when
    // that answers false.
    bool unApplyMaterial(RenderContextInfo& rci);
    AbstractLibMaterial* lastAppliedMaterial() const { return m_lastAppliedMaterial; }

    const std::string& texturePaths() const { return m_texturePaths; }
    // Folders separated by ';', each trimmed; empty pieces are dropped, the others get a
    // trailing path delimiter.
    void setTexturePaths(const std::string& value);
    const std::vector<std::string>& texturePathList() const { return m_texturePathList; }

    // Clears the list and adds every item's name with the item as its object.
    void setNamesToStrings(tk::StringList& strings) const;
    // The component's own loaded(), then the items'.
    void loaded() override;
    // Forgets the last applied item when it is this one (an item that goes calls it).
    void forgetAppliedMaterial(const AbstractLibMaterial* item);

private:
    std::unique_ptr<AbstractLibMaterials> m_materials;
    AbstractLibMaterial* m_lastAppliedMaterial { nullptr };
    std::string m_texturePaths;
    std::vector<std::string> m_texturePathList;
};

} // namespace engine
