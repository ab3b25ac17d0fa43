/*
 * Owns the scene's objects in one list and finds them by a linear search on their names. The
 * public functions only choose the type: add() builds a placeholder class, find() asks for an
 * interface.
 */
#include "app/controls/PlaceholderScene.h"

#include "toolkit/base/Exception.h"

namespace app {

template <typename T>
T& PlaceholderScene::add(std::string name)
{
    for (const auto& object : m_objects)
        if (object->name() == name)
            throw tk::Exception("The scene has an object named " + name + " already");
    auto object = std::make_unique<T>(std::move(name));
    // Taken before the pointer is moved away; the object itself stays put on the heap, so the
    // reference holds when the vector grows.
    T& added = *object;
    m_objects.push_back(std::move(object));
    return added;
}

template <typename T>
T& PlaceholderScene::find(std::string_view name, const char* kind)
{
    for (const auto& object : m_objects)
        if (object->name() == name) {
            // Names are unique, so the first match decides. Any object passes as a SceneObject,
            // but arrow() with a mesh's name throws.
            if (auto* found = dynamic_cast<T*>(object.get()))
                return *found;
            throw tk::Exception("The scene object " + std::string(name) + " is not " + kind);
        }
    throw tk::Exception("The scene has no object named " + std::string(name));
}

SceneObject& PlaceholderScene::addObject(std::string name) { return add<PlaceholderObject>(std::move(name)); }
MeshObject& PlaceholderScene::addMesh(std::string name) { return add<PlaceholderMesh>(std::move(name)); }
ArrowObject& PlaceholderScene::addArrow(std::string name) { return add<PlaceholderArrow>(std::move(name)); }

SceneObject& PlaceholderScene::object(std::string_view name) { return find<SceneObject>(name, "an object"); }
MeshObject& PlaceholderScene::mesh(std::string_view name) { return find<MeshObject>(name, "a mesh"); }
ArrowObject& PlaceholderScene::arrow(std::string_view name) { return find<ArrowObject>(name, "an arrow"); }

} // namespace app
