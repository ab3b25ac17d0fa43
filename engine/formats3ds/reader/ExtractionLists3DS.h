#pragma once
// The materials and the named objects of a 3DS database, extracted on first access and kept
// by the File3DS that owns the lists until it loads again or ends. Records handed out are
// the lists' own: callers may change them.

#include "engine/formats3ds/reader/LazyRecordList3DS.h"
#include "engine/formats3ds/reader/Light3DS.h"
#include "engine/formats3ds/reader/Material3DS.h"
#include "engine/formats3ds/reader/Mesh3DS.h"

#include <string_view>

namespace engine {

class File3DS;

class MaterialList3DS {
public:
    explicit MaterialList3DS(File3DS& owner);

    void clearList() { m_materials.clear(); }
    int count() { return m_materials.count(); }
    // Null when there is none; an index outside the count raises the list index error.
    Material3DS* material(int index) { return m_materials.at(index); }
    // The first material whose name equals the name ignoring letter case (of any alphabet);
    // null when none.
    Material3DS* materialByName(std::string_view name);

private:
    LazyRecordList3DS<Material3DS> m_materials;
};

class ObjectList3DS {
public:
    explicit ObjectList3DS(File3DS& owner);

    void clearLists();
    int meshCount() { return m_meshes.count(); }
    int omniLightCount() { return m_omniLights.count(); }
    int spotLightCount() { return m_spotLights.count(); }
    int cameraCount() { return m_cameras.count(); }
    // Null when there is none of the kind; an index outside the count raises the list index
    // error.
    Mesh3DS* mesh(int index) { return m_meshes.at(index); }
    Light3DS* omniLight(int index) { return m_omniLights.at(index); }
    Light3DS* spotLight(int index) { return m_spotLights.at(index); }
    Camera3DS* camera(int index) { return m_cameras.at(index); }

private:
    LazyRecordList3DS<Mesh3DS> m_meshes;
    LazyRecordList3DS<Light3DS> m_omniLights;
    LazyRecordList3DS<Light3DS> m_spotLights;
    LazyRecordList3DS<Camera3DS> m_cameras;
};

} // namespace engine
