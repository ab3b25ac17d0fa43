#pragma once
// The scene the main window works on until the engine renders one: named objects, meshes
// and arrows that keep what the handlers set, and a camera. The application adds the
// objects of its scene table once, with their stored settings, through the add functions
// (which answer the new object to set up).

#include "app/controls/PlaceholderCamera.h"
#include "app/controls/PlaceholderObject.h"

#include <memory>
#include <vector>

namespace app {

class PlaceholderScene : public Scene {
public:
    // A second object of the same name throws tk::Exception.
    SceneObject& addObject(std::string name);
    MeshObject& addMesh(std::string name);
    ArrowObject& addArrow(std::string name);

    SceneObject& object(std::string_view name) override;
    MeshObject& mesh(std::string_view name) override;
    ArrowObject& arrow(std::string_view name) override;
    PlaceholderCamera& camera() override { return m_camera; }

private:
    template <typename T>
    T& add(std::string name);
    template <typename T>
    T& find(std::string_view name, const char* kind);

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    PlaceholderCamera m_camera;
};

} // namespace app
